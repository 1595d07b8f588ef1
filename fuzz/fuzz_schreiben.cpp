// A register line written and read back. The input holds the four fields:
// byte 0 gives the length of the marker (0 to 3), bytes 1 and 2 those of the
// foot label and the register name, the rest is the list text.

#include "datendatei.h"
#include "fuzzhilfe.h"
#include "reg_eintrag.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace disposition;

bool Enthaelt(const Text& t, char32_t c)
{
    return t.find(c) != Text::npos;
}

// When a line reads back as the entry it was made of.
bool KommtZurueck(const RegEintrag& e)
{
    // Blanks and tabs before an item are passed over, and a quote in front
    // begins a quoted item.
    const char32_t k = e.kennung.empty() ? 0 : e.kennung[0];
    if (e.kennung.size() != 1 || k == U' ' || k == U'\t' || k == U'"')
        return false;
    if (Enthaelt(e.fuss_text, U';') || Enthaelt(e.reg_text, U';'))
        return false;
    for (int i = 0; i < RegEintrag::felder; ++i)
        for (char32_t c : {U',', U'\r', U'\n'})
            if (Enthaelt(e[i], c))
                return false;
    // Spaces at the end of an item are dropped; the list text ends the line.
    return e.listen_text.empty() || e.listen_text.back() != U' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzhilfe::ImOrdner ordner;
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::size_t laengen[3] = {1, 0, 0};
    for (std::size_t& l : laengen) {
        if (rest.empty())
            break;
        l = static_cast<unsigned char>(rest[0]);
        rest.remove_prefix(1);
    }
    laengen[0] %= 4;
    std::string roh[RegEintrag::felder];
    for (int i = 0; i < 3; ++i) {
        const std::size_t l = std::min(laengen[i], rest.size());
        roh[i] = rest.substr(0, l);
        rest.remove_prefix(l);
    }
    roh[3] = rest;

    RegEintrag e;
    for (int i = 0; i < RegEintrag::felder; ++i)
        e[i] = Dekodieren1252(roh[i]);
    const Text zeile = ZeileBilden(e);

    {
        Datendatei d;
        PRUEFEN(d.ZumSchreibenOeffnen(U"f.txt"));
        PRUEFEN(d.ZeileSchreiben(zeile));
        PRUEFEN(d.Schliessen());
        PRUEFEN(d.Fehler() == 0);
    }
    const std::string datei = fuzzhilfe::DateiLesen("f.txt");
    PRUEFEN(datei == Kodieren1252(zeile) + "\r\n");
    // Every byte goes out as it came in.
    PRUEFEN(datei == roh[0] + ";" + roh[1] + ";" + roh[2] + ";" + roh[3] + "\r\n");

    Datendatei d;
    PRUEFEN(d.ZumLesenOeffnen(U"f.txt"));
    Text element;
    PRUEFEN(d.ElementLesen(element));
    PRUEFEN(element == Dekodieren1252(fuzzhilfe::ModellElemente(datei).at(0)));
    const std::optional<RegEintrag> zurueck = ZeileZerlegen(element);
    const bool gleich = zurueck && *zurueck == e;
    // The conditions are exact: any entry outside them comes back changed.
    PRUEFEN(gleich == KommtZurueck(e));
    if (gleich)
        PRUEFEN(d.DateiEnde());
    PRUEFEN(d.Schliessen());
    return 0;
}
