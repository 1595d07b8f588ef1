/*
 * Checks how KatalogLaden reads a catalogue file into the rows of an Auswahl and reports each
 * accepted row through a callback. Laden runs it on a copy of prefilled rows and collects the
 * count, the rows and the callback calls in an Ergebnis, which Pruefen compares with the expected
 * entries. Gut and GutEintrag build the same entry as file bytes and as a struct, so the expected
 * rows do not come from the parser under test.
 */
#include "auswahl.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace disposition {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;
using testhilfe::RohSchreiben;
using testhilfe::Zeilen;

using Listeneintrag = std::pair<int, Text>;

Auswahl Vorbelegt() {
    return testhilfe::Vorbelegt<auswahl_zeilen>();
}

// Entry i of a catalogue, as a line and as the entry it must give.
std::string Gut(int i, const std::string& art = "Reg") {
    // Gut(3) gives "r;3';Reg3;Reg 3'", whose four parts are the fields of GutEintrag(3). Both
    // functions must change together.
    const std::string n = std::to_string(i);
    return "r;" + n + "';" + art + n + ";" + art + " " + n + "'";
}
RegEintrag GutEintrag(int i, const Text& art = U"Reg") {
    const Text n = Dekodieren1252(std::to_string(i));
    return {U"r", n + U"'", art + n, art + U" " + n + U"'"};
}

std::vector<std::string> GuteZeilen(int anzahl, const std::string& art = "Reg") {
    std::vector<std::string> z;
    for (int i = 0; i < anzahl; ++i) z.push_back(Gut(i, art));
    return z;
}
std::vector<RegEintrag> GuteEintraege(int anzahl, const Text& art = U"Reg") {
    std::vector<RegEintrag> e;
    for (int i = 0; i < anzahl; ++i) e.push_back(GutEintrag(i, art));
    return e;
}

struct Ergebnis {
    int anzahl;
    Auswahl auswahl;
    std::vector<Listeneintrag> liste;
};

class KatalogTest : public testhilfe::Arbeitsordner {
protected:
    static Ergebnis Laden(const Text& name, Auswahl vorher = Vorbelegt()) {
        // The rows start as a copy of vorher, so the caller's rows stay as they were and can serve
        // as the reference in Pruefen. The function is static so that the captureless lambda run
        // in a child can call it.
        Ergebnis erg{0, vorher, {}};
        erg.anzahl = KatalogLaden(name, erg.auswahl,
                                  [&](int index, const Text& listen_text) {
                                      erg.liste.emplace_back(index, listen_text);
                                  });
        return erg;
    }

    // The rows read replace the first ones, the others keep what they had,
    // and list item k shows the list text of row k.
    static void Pruefen(const Ergebnis& erg, const std::vector<RegEintrag>& neu,
                        const Auswahl& vorher = Vorbelegt()) {
        EXPECT_EQ(erg.anzahl, static_cast<int>(neu.size()));
        std::vector<Listeneintrag> liste;
        for (std::size_t k = 0; k < neu.size(); ++k)
            liste.emplace_back(static_cast<int>(k), neu[k].listen_text);
        EXPECT_EQ(erg.liste, liste);
        for (std::size_t k = 0; k < erg.liste.size(); ++k) {
            const int index = erg.liste[k].first;
            EXPECT_EQ(index, static_cast<int>(k));
            // A failed EXPECT does not stop the test, so a wrong index has to be kept away from
            // the array here.
            if (index >= 0 && index < auswahl_zeilen) {
                EXPECT_EQ(erg.liste[k].second, erg.auswahl[index].listen_text);
            }
        }
        for (int i = 0; i < auswahl_zeilen; ++i) {
            // With 30 new entries, rows 0 to 29 must equal them and every row from 30 on must
            // equal vorher. A loader that clears the rest or writes one row too many fails here.
            const RegEintrag& soll =
                i < static_cast<int>(neu.size()) ? neu[i] : vorher[i];
            EXPECT_EQ(erg.auswahl[i], soll) << "Zeile " << i;
        }
    }
};

// The two parts and ".txt" are simply joined. An empty second part adds nothing, and "Nicht
// belegt" gets no special treatment.
TEST(KatalogName, FussUndKlangfarbe) {
    EXPECT_EQ(KatalogName(U"08", U"F"), U"08F.txt");
    EXPECT_EQ(KatalogName(U"MI", U""), U"MI.txt");
    EXPECT_EQ(KatalogName(U"Nicht belegt", U"F"), U"Nicht belegtF.txt");
    EXPECT_EQ(KatalogName(U"16", U"Zö"), U"16Zö.txt");
}

TEST_F(KatalogTest, Faelle) {
    struct Fall {
        const char* was;
        std::string inhalt;
        std::vector<RegEintrag> neu;
    };

    std::vector<std::string> rueckwaerts;
    std::vector<RegEintrag> rueckwaerts_eintraege;
    // Row 0 must receive entry 9 and row 9 entry 0, which would fail if the rows were sorted.
    for (int i = 9; i >= 0; --i) {
        rueckwaerts.push_back(Gut(i));
        rueckwaerts_eintraege.push_back(GutEintrag(i));
    }

    // Each position counts the lines already inserted, so the file holds entry 0, "Nicht belegt",
    // entry 1, "kaputt", an empty line and entry 2. The three good entries must still land in rows
    // 0 to 2 without gaps.
    std::vector<std::string> mit_kaputten = GuteZeilen(3);
    mit_kaputten.insert(mit_kaputten.begin() + 1, "Nicht belegt");
    mit_kaputten.insert(mit_kaputten.begin() + 3, "kaputt");
    mit_kaputten.insert(mit_kaputten.begin() + 4, "");

    // Loading stops at a hundred accepted entries, not a hundred lines: behind two rejected lines,
    // entries 0 to 99 are still all taken and entry 100 is not. A line with too few semicolons,
    // such as "r;a", is rejected without using up a row.
    const Fall faelle[] = {
        {"leer", "", {}},
        {"genau hundert", Zeilen(GuteZeilen(100)), GuteEintraege(100)},
        {"hunderteins", Zeilen(GuteZeilen(101)), GuteEintraege(100)},
        {"fuenftausend", Zeilen(GuteZeilen(5000)), GuteEintraege(100)},
        {"Reihenfolge der Datei", Zeilen(rueckwaerts), rueckwaerts_eintraege},
        // The comma splits the line, and " still" holds no ";".
        {"Komma im Listentext", Zeilen({"x;8';Gedackt;Gedackt 8', still"}),
         {{U"x", U"8'", U"Gedackt", U"Gedackt 8'"}}},
        {"Abgewiesenes wird uebergangen", Zeilen(mit_kaputten), GuteEintraege(3)},
        {"nur Abgewiesenes", Zeilen({"Nicht belegt", "kaputt", "r;a"}), {}},
        {"Umlaute und ohne letztes Zeilenende", "\xF6;8';Fl\xF6te;Fl\xF6te 8'",
         {{U"ö", U"8'", U"Flöte", U"Flöte 8'"}}},
        {"hundert gute hinter Abgewiesenen",
         Zeilen({"kaputt", "kaputt"}) + Zeilen(GuteZeilen(101)),
         GuteEintraege(100)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        RohSchreiben("08F.txt", f.inhalt);
        Pruefen(Laden(U"08F.txt"), f.neu);
    }
}

TEST_F(KatalogTest, KuerzererKatalogUeberschreibtNurDenAnfang) {
    RohSchreiben("lang.txt", Zeilen(GuteZeilen(80, "Lang")));
    RohSchreiben("kurz.txt", Zeilen(GuteZeilen(30, "Kurz")));
    const Ergebnis lang = Laden(U"lang.txt");
    Pruefen(lang, GuteEintraege(80, U"Lang"));
    // The second load starts from the rows of the first. Rows 0 to 29 become "Kurz", rows 30 to 79
    // stay "Lang" and the rest keep the prefilled values, while the callback reports only the 30
    // new ones.
    const Ergebnis kurz = Laden(U"kurz.txt", lang.auswahl);
    Pruefen(kurz, GuteEintraege(30, U"Kurz"), lang.auswahl);
}

TEST_F(KatalogTest, ZweimalGeladenGleich) {
    std::vector<std::string> z = GuteZeilen(40);
    // The rejected line makes the run depend on skipping as well; a count or row position carried
    // over from the first load would make the second differ.
    z.insert(z.begin() + 7, "kaputt");
    RohSchreiben("08F.txt", Zeilen(z));
    const Ergebnis erst = Laden(U"08F.txt");
    const Ergebnis dann = Laden(U"08F.txt");
    Pruefen(erst, GuteEintraege(40));
    EXPECT_EQ(dann.anzahl, erst.anzahl);
    EXPECT_EQ(dann.auswahl, erst.auswahl);
    EXPECT_EQ(dann.liste, erst.liste);
}

TEST_F(KatalogTest, VerzeichnisOderFifoGibtNichts) {
    fs::create_directory("08F.txt");
    Pruefen(Laden(U"08F.txt"), {});
    Pruefen(Laden(U"fehlt.txt"), {});

    // Without the FIFO the load would find no file and also return 0, so a failed mkfifo must end
    // the test.
    ASSERT_EQ(::mkfifo("MI.txt", 0600), 0);
    // 0: nothing read; 1: something was; killed: it blocked.
    EXPECT_EQ(ImKind([] {
                  const Ergebnis erg = Laden(U"MI.txt");
                  return erg.anzahl == 0 && erg.liste.empty() &&
                                 erg.auswahl == Vorbelegt()
                             ? 0
                             : 1;
              }),
              0);
}

TEST_F(KatalogTest, MillionZeilen) {
    std::string inhalt;
    // Reserving only saves reallocations; the string may grow past this size.
    inhalt.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i) inhalt += Gut(i) + "\r\n";
    RohSchreiben("08F.txt", inhalt);
    const Ergebnis erg = Laden(U"08F.txt");
    EXPECT_EQ(erg.anzahl, 100);
    EXPECT_EQ(erg.auswahl[0], GutEintrag(0));
    EXPECT_EQ(erg.auswahl[99], GutEintrag(99));
    // back() on an empty vector is undefined, so a wrong size has to end the test before the next
    // line.
    ASSERT_EQ(erg.liste.size(), 100u);
    EXPECT_EQ(erg.liste.back(), Listeneintrag(99, GutEintrag(99).listen_text));
}

}  // namespace
}  // namespace disposition
