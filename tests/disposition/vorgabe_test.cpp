/*
 * Loads preset files into prefilled rows and checks both the callbacks made and the rows left
 * behind. A case writes its file, runs the load through the fixture's recording callback, then
 * compares with a list of row and entry pairs that serves as the expected calls and as the
 * expected changes. An item's position decides its row, so marks and rejected items use up a row
 * without changing it. The last two tests put a directory and a FIFO where the file should be.
 */
#include "belegung.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace disposition {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;
using testhilfe::RohSchreiben;
using testhilfe::Zeilen;

using Aufruf = std::pair<int, RegEintrag>;

Belegung Vorbelegt() {
    return testhilfe::Vorbelegt<wippen>();
}

std::vector<std::string> NichtBelegt(int anzahl) {
    return std::vector<std::string>(anzahl, "Nicht belegt");
}

// Item i as a line and as the entry it must give.
std::string Gut(int i) {
    // Item 3 is "r;3';Reg3;Reg 3'". The number makes each item different, so one that lands in the
    // wrong row is noticed.
    const std::string n = std::to_string(i);
    return "r;" + n + "';Reg" + n + ";Reg " + n + "'";
}
RegEintrag GutEintrag(int i) {
    const Text n = Dekodieren1252(std::to_string(i));
    return {U"r", n + U"'", U"Reg" + n, U"Reg " + n + U"'"};
}

std::vector<std::string> GuteZeilen(int anzahl) {
    std::vector<std::string> z;
    for (int i = 0; i < anzahl; ++i) z.push_back(Gut(i));
    return z;
}
std::vector<Aufruf> GuteAufrufe(int anzahl) {
    std::vector<Aufruf> a;
    for (int i = 0; i < anzahl; ++i) a.emplace_back(i, GutEintrag(i));
    return a;
}

class VorgabeTest : public testhilfe::Arbeitsordner {
protected:
    // The calls made; each must show the row as it then stood.
    std::vector<Aufruf> Laden(Belegung& b, const Text& name = vorgabe_datei) {
        std::vector<Aufruf> aufrufe;
        VorgabeLaden(
            b,
            [&](int wippe, const RegEintrag& e) {
                EXPECT_GE(wippe, 0);
                EXPECT_LT(wippe, wippen);
                // A failed EXPECT does not leave the callback, so the range is tested again before
                // it is used as an index. The comparison inside requires the row to be stored
                // before the callback runs.
                if (wippe >= 0 && wippe < wippen) {
                    EXPECT_EQ(e, b[wippe]);
                }
                aufrufe.emplace_back(wippe, e);
            },
            name);
        return aufrufe;
    }
};

TEST_F(VorgabeTest, Faelle) {
    struct Fall {
        const char* was;
        std::optional<std::string> inhalt;  // no file when empty
        std::vector<Aufruf> gefuellt;       // also the calls, in this order
        Text name = vorgabe_datei;
    };

    std::vector<std::string> nur20 = NichtBelegt(wippen);
    // Twenty marks come first, so the entry reaches row 20 only if each mark uses up one row.
    nur20[20] = "r;8';Trompete;Trompete 8'";

    std::vector<std::string> klein = NichtBelegt(wippen);
    // Differs from the mark in case and has no semicolon, so it is rejected as an entry and the
    // row stays as it was.
    klein[3] = "nicht belegt";
    klein[4] = Gut(4);
    // Only the exact item is the mark; this one is an entry.
    klein[7] = "Nicht belegt;a;b";
    // Reading drops blanks around an item, so this is the mark again.
    klein[9] = "  Nicht belegt  ";
    // Reading strips the enclosing quotes, which leaves the plain mark.
    klein[10] = "\"Nicht belegt\"";

    std::vector<std::string> kaputt5 = GuteZeilen(10);
    kaputt5[5] = "kaputt";
    std::vector<Aufruf> ohne5 = GuteAufrufe(10);
    // Each pair carries its own row number, so after the erase item 6 is still expected in row 6:
    // the rejected item must not pull later ones forward.
    ohne5.erase(ohne5.begin() + 5);

    // In "y;;;" the first semicolon is the skipped second character and the other two separate
    // three empty fields. Of the sixty items, those from position wippen on must cause no call. A
    // comma ends an item just as a line end does.
    const Fall faelle[] = {
        {"keine Datei", std::nullopt, {}},
        {"alle nicht belegt", Zeilen(NichtBelegt(wippen)), {}},
        {"nur Wippe 20", Zeilen(nur20),
         {{20, {U"r", U"8'", U"Trompete", U"Trompete 8'"}}}},
        {"Markierung nur genau", Zeilen(klein),
         {{4, GutEintrag(4)}, {7, {U"N", U"cht belegt", U"a", U"b"}}}},
        {"drei Elemente", Zeilen({Gut(0), Gut(1), "y;;;"}),
         {{0, GutEintrag(0)}, {1, GutEintrag(1)}, {2, {U"y", U"", U"", U""}}}},
        {"sechzig Elemente", Zeilen(GuteZeilen(60)), GuteAufrufe(wippen)},
        {"abgewiesenes Element verschiebt nichts", Zeilen(kaputt5), ohne5},
        {"Elemente ohne Zeilenenden", "r;8';A;A 8',x;4';B;B 4'",
         {{0, {U"r", U"8'", U"A", U"A 8'"}}, {1, {U"x", U"4'", U"B", U"B 4'"}}}},
        {"leere Datei", "", {}},
        {"anderer Name", Zeilen({Gut(0)}), {{0, GutEintrag(0)}}, U"Eigene.txt"},
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::error_code fehler;
        // The cases share one folder, so a file left by an earlier case could be read by a later
        // one.
        fs::remove(fs::path(f.name), fehler);
        if (f.inhalt) RohSchreiben(fs::path(f.name), *f.inhalt);

        Belegung b = Vorbelegt();
        const std::vector<Aufruf> aufrufe = Laden(b, f.name);
        EXPECT_EQ(aufrufe, f.gefuellt);

        // Starts from the same prefilled rows and overlays the expected entries, so a change to a
        // row not listed fails too.
        Belegung erwartet = Vorbelegt();
        for (const auto& [i, e] : f.gefuellt) erwartet[i] = e;
        for (int i = 0; i < wippen; ++i) EXPECT_EQ(b[i], erwartet[i]) << i;
    }
}

TEST_F(VorgabeTest, VerzeichnisAlsVorgabeAendertNichts) {
    fs::create_directory("Vorgabe.txt");
    Belegung b = Vorbelegt();
    EXPECT_EQ(Laden(b), std::vector<Aufruf>{});
    EXPECT_EQ(b, Vorbelegt());
}

TEST_F(VorgabeTest, FifoAlsVorgabeKehrtSofortZurueck) {
    // An ordinary open for reading waits on a FIFO until a writer appears, and here none does. The
    // load therefore runs in a child process.
    ASSERT_EQ(::mkfifo("Vorgabe.txt", 0600), 0);
    // 0: nothing changed and no call; 1: something did; killed: it blocked.
    EXPECT_EQ(ImKind([] {
                  Belegung b = Vorbelegt();
                  int aufrufe = 0;
                  // Counts calls instead of using the fixture's callback: a failed EXPECT in the
                  // child would not reach the parent, only the returned number does.
                  VorgabeLaden(b, [&](int, const RegEintrag&) { ++aufrufe; });
                  return aufrufe == 0 && b == Vorbelegt() ? 0 : 1;
              }),
              0);
}

}  // namespace
}  // namespace disposition
