/*
 * Checks which rows of the table a file fills and which calls the load makes. Each case writes raw
 * bytes, loads them over a table of distinct rows and compares calls and table with one expected
 * list, so a row touched by mistake shows. Two more tests put a directory and a FIFO under the
 * name, and there the table must stay as it was. The relative file names rely on the fixture
 * having made its own folder the current one.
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

using testhilfe::Aufruf;
using testhilfe::Gut;
using testhilfe::GutEintrag;
using testhilfe::GuteZeilen;
using testhilfe::VorgabeLesen;
using testhilfe::VorgabePruefen;

Belegung Vorbelegt()
{
    return testhilfe::Vorbelegt<wippen>();
}

std::vector<std::string> NichtBelegt(int anzahl)
{
    return std::vector<std::string>(anzahl, "Nicht belegt");
}

// Item i belongs to tab i, so each expected call carries the number its entry was made from. The
// case with sixty items expects only the first wippen of them.
std::vector<Aufruf> GuteAufrufe(int anzahl)
{
    std::vector<Aufruf> a;
    for (int i = 0; i < anzahl; ++i)
        a.emplace_back(i, GutEintrag(i));
    return a;
}

class VorgabeTest : public testhilfe::Arbeitsordner {};

TEST_F(VorgabeTest, Faelle)
{
    struct Fall {
        const char* was;
        std::optional<std::string> inhalt;  // no file when empty
        std::vector<Aufruf> gefuellt;       // also the calls, in this order
        Text name = vorgabe_datei;
    };

    std::vector<std::string> nur20 = NichtBelegt(wippen);
    nur20[20] = "r;8';Trompete;Trompete 8'";

    // Row 7 is split like any line: "N" is the first field, the "i" after it is dropped, and the
    // two semicolons cut the rest into "cht belegt", "a" and "b".
    std::vector<std::string> klein = NichtBelegt(wippen);
    klein[3] = "nicht belegt";
    klein[4] = Gut(4);
    // Only the exact item is the mark; this one is an entry.
    klein[7] = "Nicht belegt;a;b";
    // Reading drops blanks around an item, so this is the mark again.
    klein[9] = "  Nicht belegt  ";
    klein[10] = "\"Nicht belegt\"";

    std::vector<std::string> kaputt5 = GuteZeilen(10);
    kaputt5[5] = "kaputt";
    std::vector<Aufruf> ohne5 = GuteAufrufe(10);
    // Calls 0 to 4 and 6 to 9 remain: the rejected item still uses up its tab, so item 6 stays
    // with tab 6.
    ohne5.erase(ohne5.begin() + 5);

    const Fall faelle[] = {
        {"keine Datei", std::nullopt, {}},
        {"alle nicht belegt", Zeilen(NichtBelegt(wippen)), {}},
        {"nur Wippe 20", Zeilen(nur20), {{20, {U"r", U"8'", U"Trompete", U"Trompete 8'"}}}},
        {"Markierung nur genau",
         Zeilen(klein),
         {{4, GutEintrag(4)}, {7, {U"N", U"cht belegt", U"a", U"b"}}}},
        {"drei Elemente",
         Zeilen({Gut(0), Gut(1), "y;;;"}),
         {{0, GutEintrag(0)}, {1, GutEintrag(1)}, {2, {U"y", U"", U"", U""}}}},
        {"sechzig Elemente", Zeilen(GuteZeilen(60)), GuteAufrufe(wippen)},
        {"abgewiesenes Element verschiebt nichts", Zeilen(kaputt5), ohne5},
        {"Elemente ohne Zeilenenden",
         "r;8';A;A 8',x;4';B;B 4'",
         {{0, {U"r", U"8'", U"A", U"A 8'"}}, {1, {U"x", U"4'", U"B", U"B 4'"}}}},
        {"leere Datei", "", {}},
        {"anderer Name", Zeilen({Gut(0)}), {{0, GutEintrag(0)}}, U"Eigene.txt"},
    };

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        std::error_code fehler;
        // The cases share one folder, so a file left under the same name by the case before must
        // go first. The error code form keeps a failed removal from throwing.
        fs::remove(fs::path(f.name), fehler);
        if (f.inhalt)
            RohSchreiben(fs::path(f.name), *f.inhalt);

        VorgabePruefen(VorgabeLesen(f.name), f.gefuellt);
    }
}

TEST_F(VorgabeTest, VerzeichnisAlsVorgabeAendertNichts)
{
    fs::create_directory("Vorgabe.txt");
    // With no expected calls, the check compares the whole table with its start values.
    VorgabePruefen(VorgabeLesen(), {});
}

TEST_F(VorgabeTest, FifoAlsVorgabeKehrtSofortZurueck)
{
    // Nothing has the FIFO open for writing, so a plain blocking open would wait until the alarm,
    // and ImKind would return 128 + 14 = 142.
    ASSERT_EQ(::mkfifo("Vorgabe.txt", 0600), 0);
    // 0: nothing changed and no call; 1: something did; killed: it blocked.
    EXPECT_EQ(ImKind([] {
                  Belegung b = Vorbelegt();
                  int aufrufe = 0;
                  VorgabeLaden(b, [&](int, const RegEintrag&) { ++aufrufe; });
                  return aufrufe == 0 && b == Vorbelegt() ? 0 : 1;
              }),
              0);
}

}  // namespace
}  // namespace disposition
