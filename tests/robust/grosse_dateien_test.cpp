// Files far larger than any real one.

#include "robusthilfe.h"

#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace robust {
namespace {

using testhilfe::RohSchreiben;
using Uhr = std::chrono::steady_clock;

class GrosseDateienTest : public testhilfe::Arbeitsordner {};

// Not a multiple of any buffer size.
constexpr std::size_t megabytes = 6 * 1024 * 1024 + 7;

// Bytes 0x21 to 0xFF without ',' and '"', tabs between; no line end.
std::string LangesStueck() {
    std::string s(megabytes, '\0');
    unsigned b = 0x21;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = i % 97 == 96 ? '\t' : static_cast<char>(b);
        do b = b == 0xFF ? 0x21 : b + 1;
        while (b == ',' || b == '"');
    }
    return s;
}

TEST_F(GrosseDateienTest, EineZeileVonMegabytesIstEinElement) {
    const std::string stueck = LangesStueck();
    struct Fall {
        const char* was;
        std::string datei;
        std::string element;
    };
    const Fall faelle[] = {
        {"ohne Anfuehrungszeichen", stueck, stueck},
        // Commas and line ends inside, and the quote never closes.
        {"offenes Anfuehrungszeichen", "\"" + stueck + ",\r\n" + stueck,
         stueck + ",\r\n" + stueck},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::vector<Text> elemente = Elemente(f.datei);
        ASSERT_EQ(elemente.size(), 1u);
        EXPECT_EQ(elemente[0].size(), f.element.size());
        EXPECT_TRUE(elemente[0] == Dekodieren1252(f.element));
    }
}

TEST_F(GrosseDateienTest, RegisterzeileVonMegabytes) {
    const std::string stueck = LangesStueck();
    const std::string datei = "r;8';Lang;" + stueck;
    const RegEintrag lang{U"r", U"8'", U"Lang", Dekodieren1252(stueck)};
    RohSchreiben("08F.txt", datei);
    KatalogPruefen(KatalogLesen(U"08F.txt"), {lang});
    RohSchreiben("Vorgabe.txt", datei);
    VorgabePruefen(VorgabeLesen(), {{0, lang}});
}

// Appends entry i without temporaries: a million of them are made.
void GutAnhaengen(std::string& s, const char* art, int i) {
    char n[16];
    const std::size_t l = static_cast<std::size_t>(std::to_chars(n, n + sizeof n, i).ptr - n);
    s += "r;";
    s.append(n, l);
    s += "';";
    s += art;
    s.append(n, l);
    s += ';';
    s += art;
    s += ' ';
    s.append(n, l);
}
RegEintrag GutEintrag(const Text& art, int i) {
    const Text n = Dekodieren1252(std::to_string(i));
    return {U"r", n + U"'", art + n, art + U" " + n};
}

// A load reads its items and stops; the rest of the file is never read, so
// reading it takes no time at all. rchar counts every byte read.
template <class Laden>
void LiestNurDenAnfang(const Text& name, const Laden& laden) {
    const auto groesse = std::filesystem::file_size(std::filesystem::path(name));
    const auto vorher = GeleseneBytes();
    const Uhr::time_point anfang = Uhr::now();
    laden();
    EXPECT_LT(Uhr::now() - anfang, std::chrono::seconds(2));
    const auto nachher = GeleseneBytes();
    if (vorher && nachher) {
        EXPECT_LT(*nachher - *vorher, 1024 * 1024) << "of " << groesse << " bytes";
    }
}

TEST_F(GrosseDateienTest, KatalogEinerMillionZeilen) {
    std::string datei;
    datei.reserve(40'000'000);
    // Rejected items first: they take no row, so reading goes on past them.
    for (int i = 0; i < 10; ++i) datei += "kaputt\r\n";
    for (int i = 0; i < 1'000'000; ++i) {
        GutAnhaengen(datei, "Reg", i);
        datei += "\r\n";
    }
    RohSchreiben("08F.txt", datei);

    std::vector<RegEintrag> soll;
    for (int i = 0; i < auswahl_zeilen; ++i) soll.push_back(GutEintrag(U"Reg", i));
    Katalog k;
    LiestNurDenAnfang(U"08F.txt", [&] { k = KatalogLesen(U"08F.txt"); });
    KatalogPruefen(k, soll);
}

TEST_F(GrosseDateienTest, VorgabeEinerMillionElemente) {
    std::vector<std::pair<int, RegEintrag>> soll;
    for (int i = 0; i < wippen; ++i)
        if (i % 3 != 1) soll.emplace_back(i, GutEintrag(U"Reg", i));
    for (const char* trenner : {"\r\n", ","}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(trenner)));
        std::string datei;
        datei.reserve(40'000'000);
        for (int i = 0; i < 1'000'000; ++i) {
            // Every third tab "Nicht belegt"; those past the last tab must
            // fill nothing.
            if (i % 3 == 1)
                datei += "Nicht belegt";
            else
                GutAnhaengen(datei, i < wippen ? "Reg" : "Zuviel", i);
            datei += trenner;
        }
        RohSchreiben("Vorgabe.txt", datei);
        Vorgabe v;
        LiestNurDenAnfang(U"Vorgabe.txt", [&] { v = VorgabeLesen(); });
        VorgabePruefen(v, soll);
    }
}

}  // namespace
}  // namespace robust
