#pragma once

// What every test of the program shares: a folder of its own, raw files,
// a child process for calls that may block or run out of memory, and the
// loads of a catalogue and of Vorgabe.txt with the checks of what they left.

#include "eintraege.h"

#include "auswahl.h"
#include "belegung.h"
#include "reg_eintrag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace disposition {

// Readable failure messages instead of raw object bytes.
void PrintTo(const RegEintrag& e, std::ostream* os);
void PrintTo(const Speicherfehler& f, std::ostream* os);

}  // namespace disposition

namespace testhilfe {

// The program only takes bare names, so every test works inside its own
// fresh folder; parallel test processes never share one.
class Arbeitsordner : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::filesystem::path ordner_;
    std::filesystem::path zurueck_;
};

// Names in the folder, sorted, to spot stray files.
std::vector<std::string> Inhalt(const std::filesystem::path& ordner = ".");

void RohSchreiben(const std::filesystem::path& name, const std::string& bytes);
std::string RohLesen(const std::filesystem::path& name);

// Items as lines, each ended with CR LF, as the program writes them.
std::string Zeilen(const std::vector<std::string>& zeilen);

inline void Schreiben(const std::filesystem::path& name, const std::vector<std::string>& zeilen)
{
    RohSchreiben(name, Zeilen(zeilen));
}

// Runs the work in a child process and returns its exit code, or 128 plus
// the signal that ended it (125 for an exception). The alarm turns a call
// that blocks (e.g. on a FIFO) into a failure instead of a hung test run;
// resource limits set in the child stay there.
int ImKind(const std::function<int()>& arbeit, unsigned sekunden = 10);

using Listeneintrag = std::pair<int, disposition::Text>;

// What KatalogLaden left: its count, the table and the items added to the list.
struct Katalog {
    int anzahl = 0;
    disposition::Auswahl auswahl;
    std::vector<Listeneintrag> liste;
};

Katalog KatalogLesen(const disposition::Text& name,
                     const disposition::Auswahl& vorher = Vorbelegt<disposition::auswahl_zeilen>());

// The entries read replace the first rows, the others keep what they had,
// and list item k shows the list text of row k.
void KatalogPruefen(const Katalog& k, const std::vector<disposition::RegEintrag>& neu,
                    const disposition::Auswahl& vorher = Vorbelegt<disposition::auswahl_zeilen>());

using Aufruf = std::pair<int, disposition::RegEintrag>;

// What VorgabeLaden left: the table and each tab it showed, with the entry.
struct Vorgabe {
    disposition::Belegung belegung;
    std::vector<Aufruf> aufrufe;
};

Vorgabe VorgabeLesen(const disposition::Text& name = disposition::vorgabe_datei,
                     const disposition::Belegung& vorher = Vorbelegt<disposition::wippen>());

// The tabs of neu filled and shown once each in that order, with their
// entries; every other row as it was.
void VorgabePruefen(const Vorgabe& v, const std::vector<Aufruf>& neu,
                    const disposition::Belegung& vorher = Vorbelegt<disposition::wippen>());

}  // namespace testhilfe
