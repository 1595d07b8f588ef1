// KatalogLaden on an arbitrary catalogue.

#include "auswahl.h"
#include "eintraege.h"
#include "fuzzhilfe.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace disposition;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzhilfe::ImOrdner ordner;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fuzzhilfe::DateiSchreiben("08F.txt", bytes);

    // Rejected items take no row; only the first 100 entries count.
    static const Auswahl vorbelegt = testhilfe::Vorbelegt<auswahl_zeilen>();
    // Expected and actual rows start from the same preset, so a row written by mistake shows in
    // the final comparison.
    Auswahl soll = vorbelegt;
    int soll_n = 0;
    for (const std::string& element : fuzzhilfe::ModellElemente(bytes)) {
        if (soll_n == auswahl_zeilen)
            break;
        // A rejected item leaves soll_n as it is, so the next accepted one takes that row.
        if (const auto e = fuzzhilfe::ModellZerlegen(Dekodieren1252(element)))
            soll[soll_n++] = *e;
    }

    Auswahl a = vorbelegt;
    std::vector<std::pair<int, Text>> liste;
    // Counted before the load and again after it, so the comparison shows a descriptor left open.
    const int offen = fuzzhilfe::OffeneDateien();
    // The callback checks during the load that indices run 0, 1, 2 without gaps and that the row
    // is already filled when it is reported.
    const int n = KatalogLaden(U"08F.txt", a, [&](int index, const Text& text) {
        PRUEFEN(index == static_cast<int>(liste.size()));
        PRUEFEN(index < auswahl_zeilen);
        PRUEFEN(a[index] == soll[index]);
        liste.emplace_back(index, text);
    });
    PRUEFEN(fuzzhilfe::OffeneDateien() == offen);
    PRUEFEN(n == soll_n);
    PRUEFEN(static_cast<int>(liste.size()) == n);
    for (int k = 0; k < n; ++k)
        PRUEFEN(liste[k].second == a[k].listen_text);
    // Rows past n keep the sentinel.
    PRUEFEN(a == soll);
    return 0;
}
