#include "belegung.h"

#include "datendatei.h"

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace disposition {

void VorgabeLaden(Belegung& belegung, const WippeZeigen& zeigen, const Text& name)
{
    if (!DateiVorhanden(name))
        return;
    Datendatei datei;
    if (!datei.ZumLesenOeffnen(name))
        return;
    Text zeile;
    for (int i = 0; i < wippen; ++i) {
        // A short file leaves the remaining tabs empty.
        if (!datei.ElementLesen(zeile))
            break;
        if (zeile == nicht_belegt)
            continue;
        // An item that is no register line leaves its tab empty; the next
        // item still belongs to the next tab.
        if (!ZeileZerlegen(zeile, belegung[i]))
            continue;
        if (zeigen)
            zeigen(i, belegung[i]);
    }
    datei.Schliessen();
}

Text DateinameBilden(int jahr, int monat, int tag, int stunde, int minute, int sekunde)
{
    const std::string s = "Disposition" + std::to_string(jahr) + "-" + std::to_string(monat) + "-"
                          + std::to_string(tag) + "-" + std::to_string(stunde) + "-"
                          + std::to_string(minute) + "-" + std::to_string(sekunde) + ".txt";
    return Text(s.begin(), s.end());
}

namespace {

Text Hex(unsigned long long n)
{
    static constexpr char32_t ziffern[] = U"0123456789abcdef";
    Text t;
    do {
        t.insert(t.begin(), ziffern[n & 15]);
        n >>= 4;
    } while (n);
    return t;
}

}  // namespace

std::optional<Speicherfehler> DispositionSchreiben(const Text& name, const Belegung& belegung,
                                                   const RegTexte& reg_texte)
{
    // The lines go to a hidden file beside the target, which is renamed onto
    // the name only once every byte is written and on the disk: a full disk
    // or a power cut never leaves a half or empty disposition, nor destroys
    // an older file of that name.
    std::random_device zufall;
    Datendatei datei;
    Text vorlaeufig;
    bool offen = false;
    for (int versuch = 0; versuch < 16 && !offen; ++versuch) {
        vorlaeufig = U"." + name + U"." + Hex(zufall()) + U".tmp";
        offen = datei.NeuZumSchreibenOeffnen(vorlaeufig);
        if (!offen && datei.Fehler() != EEXIST)
            break;
    }
    if (!offen)
        return Speicherfehler{name, datei.Fehler()};

    Text zeile;
    bool gut = true;
    for (int i = 0; i < wippen && gut; ++i) {
        zeile = reg_texte[i].empty() ? nicht_belegt : ZeileBilden(belegung[i]);
        gut = datei.ZeileSchreiben(zeile);
    }
    gut = datei.Schliessen() && gut;
    std::error_code fehler;
    if (gut) {
        std::filesystem::rename(std::filesystem::path(vorlaeufig), std::filesystem::path(name),
                                fehler);
        if (!fehler) {
            // The new file stands complete under its name by now; still, a
            // rename the disk may forget is no save to end the program on.
            if (const int nummer = OrdnerFestschreiben())
                return Speicherfehler{name, nummer};
            return std::nullopt;
        }
    }
    const int nummer = gut ? fehler.value() : datei.Fehler();
    std::error_code egal;
    std::filesystem::remove(std::filesystem::path(vorlaeufig), egal);
    return Speicherfehler{name, nummer};
}

}  // namespace disposition
