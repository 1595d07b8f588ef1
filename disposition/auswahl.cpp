#include "auswahl.h"

#include "datendatei.h"

namespace disposition {

Text KatalogName(const Text& fl, const Text& kf)
{
    return fl + kf + U".txt";
}

int KatalogLaden(const Text& name, Auswahl& auswahl, const ListeneintragHinzufuegen& hinzufuegen)
{
    Datendatei datei;
    if (!datei.ZumLesenOeffnen(name))
        return 0;
    int n = 0;
    Text zeile;
    // Past 100 entries there is no row; the rest of the file is not read.
    while (n < auswahl_zeilen && !datei.DateiEnde()) {
        datei.ElementLesen(zeile);
        // A rejected item takes no row, so item k and row k stay paired.
        if (!ZeileZerlegen(zeile, auswahl[n]))
            continue;
        if (hinzufuegen)
            hinzufuegen(n, auswahl[n].listen_text);
        ++n;
    }
    datei.Schliessen();
    return n;
}

}  // namespace disposition
