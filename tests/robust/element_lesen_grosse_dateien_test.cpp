// Files far larger than any real one.

#include "robusthilfe.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define MIT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIT_ASAN 1
#endif
#endif

namespace robust {
namespace {

using testhilfe::RohSchreiben;
using Uhr = std::chrono::steady_clock;

class ElementLesenGrosseDateien : public testhilfe::Arbeitsordner {};

// Not a multiple of any buffer size.
constexpr std::size_t megabytes = 6 * 1024 * 1024 + 7;

// Bytes 0x21 to 0xFF without ',' and '"', tabs between; no line end.
std::string LangesStueck()
{
    std::string s(megabytes, '\0');
    unsigned b = 0x21;
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = i % 97 == 96 ? '\t' : static_cast<char>(b);
        do
            b = b == 0xFF ? 0x21 : b + 1;
        while (b == ',' || b == '"');
    }
    return s;
}

// Far past the bound: the item is read to its real end and comes back
// empty; what follows it is read as before.
TEST_F(ElementLesenGrosseDateien, EineZeileVonMegabytesIstEinElement)
{
    const std::string stueck = LangesStueck();
    struct Fall {
        const char* was;
        std::string datei;
        std::vector<Text> elemente;
    };
    const Fall faelle[] = {
        {"ohne Anfuehrungszeichen", stueck + "\r\nnach", {U"", U"nach"}},
        // Commas and line ends inside the quotes.
        {"in Anfuehrungszeichen", "\"" + stueck + ",\r\n" + stueck + "\",nach", {U"", U"nach"}},
        // The quote never closes: all the rest is the one item.
        {"offenes Anfuehrungszeichen", "\"" + stueck + ",\r\n" + stueck, {U""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const std::vector<Text> elemente = Elemente(f.datei);
        ASSERT_EQ(elemente.size(), f.elemente.size());
        for (std::size_t i = 0; i < elemente.size(); ++i)
            EXPECT_TRUE(elemente[i] == f.elemente[i])
                << "item " << i << " holds " << elemente[i].size() << " characters";
    }
}

TEST_F(ElementLesenGrosseDateien, RegisterzeileVonMegabytes)
{
    const std::string stueck = LangesStueck();
    const std::string datei = "r;8';Lang;" + stueck + "\r\nr;4';Kurz;Kurz 4'\r\n";
    const RegEintrag kurz{U"r", U"4'", U"Kurz", U"Kurz 4'"};
    RohSchreiben("08F.txt", datei);
    KatalogPruefen(KatalogLesen(U"08F.txt"), {kurz});
    RohSchreiben("Vorgabe.txt", datei);
    VorgabePruefen(VorgabeLesen(), {{1, kurz}});
}

// The bound holds for the callers too: a line of one byte more takes no row
// and leaves its tab empty.
TEST_F(ElementLesenGrosseDateien, RegisterzeileAnDerGrenze)
{
    constexpr std::size_t g = element_hoechstlaenge;
    const RegEintrag kurz{U"r", U"4'", U"Kurz", U"Kurz 4'"};
    for (const bool quote : {false, true}) {
        SCOPED_TRACE(quote ? "in Anfuehrungszeichen" : "ohne Anfuehrungszeichen");
        const std::string q = quote ? "\"" : "";
        const std::string genau = LangeZeile(g);
        const RegEintrag lang{U"r", U"8'", U"Lang", Dekodieren1252(genau.substr(10))};
        const std::string datei =
            q + genau + q + "\r\n" + q + LangeZeile(g + 1) + q + "\r\nr;4';Kurz;Kurz 4'\r\n";
        RohSchreiben("08F.txt", datei);
        KatalogPruefen(KatalogLesen(U"08F.txt"), {lang, kurz});
        RohSchreiben("Vorgabe.txt", datei);
        VorgabePruefen(VorgabeLesen(), {{0, lang}, {2, kurz}});
    }
}

// vorn, then a hole of loch bytes (zeros that take no disk), then hinten.
void DuennAnlegen(const std::string& name, const std::string& vorn, std::uintmax_t loch,
                  const std::string& hinten)
{
    RohSchreiben(name, vorn);
    std::filesystem::resize_file(name, vorn.size() + loch);
    std::ofstream aus(name, std::ios::binary | std::ios::app);
    aus.write(hinten.data(), static_cast<std::streamsize>(hinten.size()));
    ASSERT_TRUE(aus.good());
}

// A gibibyte with no comma, CR or LF, as `truncate -s 1G` makes it, read
// under an address-space limit of a quarter of its size: the item is passed
// over and the lines behind it are read.
TEST_F(ElementLesenGrosseDateien, GibibyteOhneTrennerUnterAdressraumgrenze)
{
#ifdef MIT_ASAN
    GTEST_SKIP() << "AddressSanitizer reserves terabytes of address space, so RLIMIT_AS "
                    "would stop it before the first read";
#endif
    constexpr std::uintmax_t gib = std::uintmax_t{1} << 30;
    constexpr rlim_t grenze = rlim_t{256} << 20;
    const std::string gute = "r;4';A;A 4'\r\nNicht belegt\r\nr;2';B;B 2'";
    const RegEintrag a{U"r", U"4'", U"A", U"A 4'"};
    const RegEintrag b{U"r", U"2'", U"B", U"B 2'"};
    struct Fall {
        const char* was;
        std::string vorn;
        std::string hinten;
    };
    const Fall faelle[] = {
        {"ohne Anfuehrungszeichen", "r;8';Lang;", "\r\n"},
        {"in Anfuehrungszeichen", "\"r;8';Lang;", "\"\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        DuennAnlegen("08F.txt", f.vorn, gib, f.hinten + gute);
        std::filesystem::remove("Vorgabe.txt");
        std::filesystem::create_hard_link("08F.txt", "Vorgabe.txt");
        // 0: all read as it must be; 125: std::bad_alloc; 128 + 14: the
        // alarm ended a reading that took too long.
        const int status = testhilfe::ImKind(
            [&] {
                const rlimit r{grenze, grenze};
                if (::setrlimit(RLIMIT_AS, &r) != 0)
                    return 100;
                int fehler = 0;
                const Katalog k = KatalogLesen(U"08F.txt");
                if (k.anzahl != 2 || k.auswahl[0] != a || k.auswahl[1] != b)
                    fehler |= 1;
                const Vorgabe v = VorgabeLesen();
                Belegung soll = testhilfe::Vorbelegt<wippen>();
                soll[1] = a;
                soll[3] = b;
                if (v.belegung != soll || v.aufrufe != std::vector<Aufruf>{{1, a}, {3, b}})
                    fehler |= 2;
                return fehler;
            },
            60);
        EXPECT_EQ(status, 0) << "1: catalogue, 2: Vorgabe.txt read wrongly";
    }
}

// A load reads its items and stops; the rest of the file is never read, so
// reading it takes no time at all. rchar counts every byte read.
template <class Laden>
void LiestNurDenAnfang(const Text& name, const Laden& laden)
{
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

TEST_F(ElementLesenGrosseDateien, KatalogEinerMillionZeilen)
{
    std::string datei;
    datei.reserve(40'000'000);
    // Rejected items first: they take no row, so reading goes on past them.
    for (int i = 0; i < 10; ++i)
        datei += "kaputt\r\n";
    for (int i = 0; i < 1'000'000; ++i) {
        GutAnhaengen(datei, i);
        datei += "\r\n";
    }
    RohSchreiben("08F.txt", datei);

    std::vector<RegEintrag> soll;
    for (int i = 0; i < auswahl_zeilen; ++i)
        soll.push_back(GutEintrag(i));
    Katalog k;
    LiestNurDenAnfang(U"08F.txt", [&] { k = KatalogLesen(U"08F.txt"); });
    KatalogPruefen(k, soll);
}

TEST_F(ElementLesenGrosseDateien, VorgabeEinerMillionElemente)
{
    std::vector<std::pair<int, RegEintrag>> soll;
    for (int i = 0; i < wippen; ++i)
        if (i % 3 != 1)
            soll.emplace_back(i, GutEintrag(i));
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
                GutAnhaengen(datei, i, i < wippen ? "Reg" : "Zuviel");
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
