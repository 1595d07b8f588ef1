/*
 * Checks how a catalogue file is turned into rows of an Auswahl and a list of display texts. Most
 * tests write a file with RohSchreiben, load it with KatalogLesen and compare count, rows and list
 * with the expected entries. At most 100 accepted lines are taken, in file order. Lines that are
 * no valid entry are skipped and use up none of the 100, and rows beyond the loaded ones keep what
 * they held before.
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

using testhilfe::Gut;
using testhilfe::GuteEintraege;
using testhilfe::GutEintrag;
using testhilfe::GuteZeilen;
using testhilfe::Katalog;
using testhilfe::KatalogLesen;
using testhilfe::KatalogPruefen;
using testhilfe::Listeneintrag;

// Fixes the row count of the shared helper to that of Auswahl. Its rows are all distinct and
// non-empty, so a row that a load should have left alone shows when it changes.
Auswahl Vorbelegt()
{
    return testhilfe::Vorbelegt<auswahl_zeilen>();
}

class KatalogTest : public testhilfe::Arbeitsordner {};

// The name is the two parts joined as they are plus .txt. Nothing is checked or replaced, so even
// "Nicht belegt" ends up in a file name.
TEST(KatalogName, FussUndKlangfarbe)
{
    EXPECT_EQ(KatalogName(U"08", U"F"), U"08F.txt");
    EXPECT_EQ(KatalogName(U"MI", U""), U"MI.txt");
    EXPECT_EQ(KatalogName(U"Nicht belegt", U"F"), U"Nicht belegtF.txt");
    EXPECT_EQ(KatalogName(U"16", U"Zö"), U"16Zö.txt");
}

TEST_F(KatalogTest, Faelle)
{
    struct Fall {
        const char* was;
        std::string inhalt;
        std::vector<RegEintrag> neu;
    };

    // Entries 9 down to 0 would come out differently if the loader sorted them.
    std::vector<std::string> rueckwaerts;
    std::vector<RegEintrag> rueckwaerts_eintraege;
    for (int i = 9; i >= 0; --i) {
        rueckwaerts.push_back(Gut(i));
        rueckwaerts_eintraege.push_back(GutEintrag(i));
    }

    std::vector<std::string> mit_kaputten = GuteZeilen(3);
    mit_kaputten.insert(mit_kaputten.begin() + 1, "Nicht belegt");
    mit_kaputten.insert(mit_kaputten.begin() + 3, "kaputt");
    mit_kaputten.insert(mit_kaputten.begin() + 4, "");

    const Fall faelle[] = {
        {"leer", "", {}},
        {"genau hundert", Zeilen(GuteZeilen(100)), GuteEintraege(100)},
        {"hunderteins", Zeilen(GuteZeilen(101)), GuteEintraege(100)},
        {"fuenftausend", Zeilen(GuteZeilen(5000)), GuteEintraege(100)},
        {"Reihenfolge der Datei", Zeilen(rueckwaerts), rueckwaerts_eintraege},
        // The comma splits the line, and " still" holds no ";".
        {"Komma im Listentext",
         Zeilen({"x;8';Gedackt;Gedackt 8', still"}),
         {{U"x", U"8'", U"Gedackt", U"Gedackt 8'"}}},
        {"Abgewiesenes wird uebergangen", Zeilen(mit_kaputten), GuteEintraege(3)},
        {"nur Abgewiesenes", Zeilen({"Nicht belegt", "kaputt", "r;a"}), {}},
        {"Umlaute und ohne letztes Zeilenende",
         "\xF6;8';Fl\xF6te;Fl\xF6te 8'",
         {{U"ö", U"8'", U"Flöte", U"Flöte 8'"}}},
        {"hundert gute hinter Abgewiesenen", Zeilen({"kaputt", "kaputt"}) + Zeilen(GuteZeilen(101)),
         GuteEintraege(100)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        RohSchreiben("08F.txt", f.inhalt);
        KatalogPruefen(KatalogLesen(U"08F.txt"), f.neu);
    }
}

// The second load starts from the rows the first one left. Rows 0 to 29 then hold the short
// catalogue, while rows 30 to 79 still hold the long one, and count and list cover just the 30 new
// entries.
TEST_F(KatalogTest, KuerzererKatalogUeberschreibtNurDenAnfang)
{
    RohSchreiben("lang.txt", Zeilen(GuteZeilen(80, "Lang")));
    RohSchreiben("kurz.txt", Zeilen(GuteZeilen(30, "Kurz")));
    const Katalog lang = KatalogLesen(U"lang.txt");
    KatalogPruefen(lang, GuteEintraege(80, "Lang"));
    const Katalog kurz = KatalogLesen(U"kurz.txt", lang.auswahl);
    KatalogPruefen(kurz, GuteEintraege(30, "Kurz"), lang.auswahl);
}

TEST_F(KatalogTest, ZweimalGeladenGleich)
{
    std::vector<std::string> z = GuteZeilen(40);
    // A rejected line in the middle makes sure that skipping gives the same result on both loads
    // too.
    z.insert(z.begin() + 7, "kaputt");
    RohSchreiben("08F.txt", Zeilen(z));
    const Katalog erst = KatalogLesen(U"08F.txt");
    const Katalog dann = KatalogLesen(U"08F.txt");
    KatalogPruefen(erst, GuteEintraege(40));
    EXPECT_EQ(dann.anzahl, erst.anzahl);
    EXPECT_EQ(dann.auswahl, erst.auswahl);
    EXPECT_EQ(dann.liste, erst.liste);
}

TEST_F(KatalogTest, VerzeichnisOderFifoGibtNichts)
{
    // A directory under a catalogue name and a missing file are both treated like an empty
    // catalogue: no entries, and no row changed.
    fs::create_directory("08F.txt");
    KatalogPruefen(KatalogLesen(U"08F.txt"), {});
    KatalogPruefen(KatalogLesen(U"fehlt.txt"), {});

    ASSERT_EQ(::mkfifo("MI.txt", 0600), 0);
    // 0: nothing read; 1: something was; killed: it blocked.
    EXPECT_EQ(ImKind([] {
                  // The whole comparison runs in the child, because only the exit code gets back
                  // to the parent.
                  const Katalog erg = KatalogLesen(U"MI.txt");
                  return erg.anzahl == 0 && erg.liste.empty() && erg.auswahl == Vorbelegt() ? 0 : 1;
              }),
              0);
}

// A huge file must give the same as its first 100 lines, with rows and list staying within their
// limit.
TEST_F(KatalogTest, MillionZeilen)
{
    std::string inhalt;
    inhalt.reserve(20'000'000);
    for (int i = 0; i < 1'000'000; ++i)
        inhalt += Gut(i) + "\r\n";
    RohSchreiben("08F.txt", inhalt);
    const Katalog erg = KatalogLesen(U"08F.txt");
    EXPECT_EQ(erg.anzahl, 100);
    // The first and last rows and the last list entry are enough to show that the rows come from
    // the start of the file.
    EXPECT_EQ(erg.auswahl[0], GutEintrag(0));
    EXPECT_EQ(erg.auswahl[99], GutEintrag(99));
    ASSERT_EQ(erg.liste.size(), 100u);
    EXPECT_EQ(erg.liste.back(), Listeneintrag(99, GutEintrag(99).listen_text));
}

}  // namespace
}  // namespace disposition
