// Items of an arbitrary file, and how each splits into a register entry.

#include "elemente_pruefen.h"
#include "fuzzhilfe.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzhilfe::ImOrdner ordner;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzhilfe::DateiSchreiben("f.txt", bytes);
    const auto soll = fuzzhilfe::ModellElemente(bytes);
    fuzzhilfe::ElementePruefen("f.txt", size, soll, true);
    fuzzhilfe::ElementePruefen("f.txt", size, soll, false);
    return 0;
}
