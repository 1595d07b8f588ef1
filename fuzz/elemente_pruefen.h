#pragma once

#include "datendatei.h"
#include "fuzzhilfe.h"
#include "reg_eintrag.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace fuzzhilfe {

inline void ZerlegenPruefen(const disposition::Text& z)
{
    using disposition::Text;
    const std::optional<disposition::RegEintrag> e = disposition::ZeileZerlegen(z);
    const auto semikolons = z.size() > 2 ? std::count(z.begin() + 2, z.end(), U';') : 0;
    PRUEFEN(e.has_value() == (semikolons >= 2));
    if (!e)
        return;
    PRUEFEN(e->kennung.size() == 1 && e->kennung[0] == z[0]);
    PRUEFEN(e->fuss_text.find(U';') == Text::npos);
    PRUEFEN(e->reg_text.find(U';') == Text::npos);
    // Only the separator behind the marker is lost.
    PRUEFEN(e->kennung + z[1] + e->fuss_text + U';' + e->reg_text + U';' + e->listen_text == z);
    PRUEFEN(disposition::ZeileZerlegen(disposition::ZeileBilden(*e)) == e);
}

// Reads the file to its end and compares each item with soll. Callers stop
// at DateiEnde; the result of ElementLesen must tell the same.
inline void ElementePruefen(const char* name, std::size_t dateigroesse,
                            const std::vector<std::string>& soll, bool bis_dateiende)
{
    using disposition::Text;
    disposition::Datendatei d;
    PRUEFEN(d.ZumLesenOeffnen(disposition::Dekodieren1252(name)));
    std::size_t n = 0;
    Text z;
    for (;;) {
        z = U"alt";
        if (bis_dateiende) {
            if (d.DateiEnde())
                break;
            PRUEFEN(d.ElementLesen(z));
        } else if (!d.ElementLesen(z)) {
            PRUEFEN(z.empty());
            PRUEFEN(d.DateiEnde());
            break;
        }
        ++n;
        // Each item takes at least one byte, so reading always ends.
        PRUEFEN(n <= dateigroesse);
        PRUEFEN(n <= soll.size());
        PRUEFEN(z == disposition::Dekodieren1252(soll[n - 1]));
        ZerlegenPruefen(z);
    }
    PRUEFEN(n == soll.size());
    for (int i = 0; i < 2; ++i) {
        z = U"alt";
        PRUEFEN(!d.ElementLesen(z));
        PRUEFEN(z.empty());
        PRUEFEN(d.DateiEnde());
    }
    PRUEFEN(d.Fehler() == 0);
    PRUEFEN(d.Schliessen());
}

}  // namespace fuzzhilfe
