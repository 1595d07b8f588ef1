// Items of an arbitrary input that lies across a refill of the reader's
// buffer: an item, a quote, a run of blanks or a CR LF is cut in two there.
// A target of its own, as crossing 64 KiB makes every run slow.

#include "elemente_pruefen.h"
#include "fuzzhilfe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Of datendatei.cpp; were it to change, the refill would merely fall
// elsewhere in the input.
constexpr std::size_t puffergroesse = 1 << 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size / 2 >= puffergroesse)
        return -1;
    fuzzhilfe::ImOrdner ordner;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Blanks before an item are passed over cheaply, and they change no item
    // of a non-empty input.
    std::string datei(puffergroesse - size / 2, ' ');
    datei += bytes;
    fuzzhilfe::DateiSchreiben("f.txt", datei);
    auto soll = fuzzhilfe::ModellElemente(bytes);
    if (soll.empty())
        soll.emplace_back();
    // Either way of finding the end; the input picks one.
    fuzzhilfe::ElementePruefen("f.txt", datei.size(), soll, size % 2 == 0);
    return 0;
}
