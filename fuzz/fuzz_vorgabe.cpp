// VorgabeLaden on an arbitrary "Vorgabe.txt".

#include "belegung.h"
#include "eintraege.h"
#include "fuzzhilfe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace disposition;

// Tab k takes item k; a tab whose item is no register line keeps what it had.
void Laden(std::string_view bytes, const Belegung& vorher)
{
    const std::vector<std::string> elemente = fuzzhilfe::ModellElemente(bytes);
    Belegung soll = vorher;
    std::vector<int> soll_gezeigt;
    for (std::size_t i = 0; i < elemente.size() && i < wippen; ++i) {
        const Text z = Dekodieren1252(elemente[i]);
        if (z == nicht_belegt)
            continue;
        if (const auto e = fuzzhilfe::ModellZerlegen(z)) {
            soll[i] = *e;
            soll_gezeigt.push_back(static_cast<int>(i));
        }
    }

    Belegung b = vorher;
    std::vector<int> gezeigt;
    const int offen = fuzzhilfe::OffeneDateien();
    VorgabeLaden(b, [&](int wippe, const RegEintrag& e) {
        PRUEFEN(wippe >= 0 && wippe < wippen);
        // Shown right after the row was filled, with what it now holds.
        PRUEFEN(e == b[wippe]);
        PRUEFEN(e == soll[wippe]);
        gezeigt.push_back(wippe);
    });
    PRUEFEN(fuzzhilfe::OffeneDateien() == offen);
    PRUEFEN(gezeigt == soll_gezeigt);
    PRUEFEN(b == soll);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzhilfe::ImOrdner ordner;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzhilfe::DateiSchreiben("Vorgabe.txt", bytes);

    // As at start: every tab not filled stays empty.
    Laden(bytes, Belegung{});
    static const Belegung vorbelegt = testhilfe::Vorbelegt<wippen>(U"\u20AC");
    Laden(bytes, vorbelegt);
    return 0;
}
