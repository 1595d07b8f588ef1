// Odd bytes and line ends in data files.

#include "robusthilfe.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace robust {
namespace {

using testhilfe::RohSchreiben;

// Checks how items come back from files that hold NULs, bytes above 0x7F, unclosed quotes and
// mixed line ends. Single items go through Elemente, which writes the bytes to daten.txt and
// collects items up to the end of the file. Whole entries are written once under a catalogue name
// and once as Vorgabe.txt, so both readers must split the same bytes alike. A file has to be
// written before its reader runs, and each pass of a loop replaces the file of the pass before.
class ElementLesenSonderbytes : public testhilfe::Arbeitsordner {};

// The bytes of a literal, NULs included.
template <std::size_t N>
std::string B(const char (&s)[N])
{
    // The length is passed because construction from a bare pointer would stop at the first NUL. N
    // counts the terminator too: B("\0") has N = 2 and gives one byte.
    return std::string(s, N - 1);
}

// Expected values follow Windows-1252: 0x80 becomes U+20AC and 0x9F U+0178, while bytes without an
// assigned character, such as 0x81, keep their value. A quote opens a quoted item only at its
// start; behind 0x80 it is an ordinary character.
TEST_F(ElementLesenSonderbytes, NulUndHoheBytesSindGewoehnlicheZeichen)
{
    struct Fall {
        std::string bytes;
        std::vector<Text> elemente;
    };
    const Fall faelle[] = {
        {B("\0"), {Text{U'\0'}}},
        {B("\0\x80,\xFF\0"), {Text{U'\0', U'\u20AC'}, Text{U'\u00FF', U'\0'}}},
        {"\x81\x8D\x8F\x90\x9D\x9F",
         {Text{U'\u0081', U'\u008D', U'\u008F', U'\u0090', U'\u009D', U'\u0178'}}},
        // NUL is no blank: only the spaces around it go.
        {B("  \0 \0  \r\n\0"), {Text{U'\0', U' ', U'\0'}, Text{U'\0'}}},
        // Nor is the no-break space.
        {"\xA0 ,\xA0", {Text{U'\u00A0'}, Text{U'\u00A0'}}},
        {B("\"\0,\r\n\x80\""), {Text{U'\0', U',', U'\r', U'\n', U'\u20AC'}}},
        {B("\x80\"\0\""), {Text{U'\u20AC', U'"', U'\0', U'"'}}},
        {B("\0\r\0\n\0\r\n\0"), {Text{U'\0'}, Text{U'\0'}, Text{U'\0'}, Text{U'\0'}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.bytes));
        EXPECT_EQ(Elemente(f.bytes), f.elemente);
    }
}

TEST_F(ElementLesenSonderbytes, NulUndHoheBytesInJedemFeld)
{
    const std::string zeilen = B("\0;\x80\0;\xFF;\x81\0\x9D\r\n"
                                 // The separator behind the marker is never looked at, a NUL too.
                                 "\x80\0\x9F;;\0;\r\n"
                                 "\xFF\xFF\xFF;\xFE;\xFD\r\n");
    // In the second row the marker is the one byte 0x80, the NUL behind it is skipped, 0x9F runs
    // up to the first ';', the third field is empty, and the fourth takes all that is left, its
    // ';' included.
    const std::vector<RegEintrag> eintraege = {
        {Text{U'\0'}, Text{U'\u20AC', U'\0'}, Text{U'\u00FF'}, Text{U'\u0081', U'\0', U'\u009D'}},
        {Text{U'\u20AC'}, Text{U'\u0178'}, Text{}, Text{U'\0', U';'}},
        {Text{U'\u00FF'}, Text{U'\u00FF'}, Text{U'\u00FE'}, Text{U'\u00FD'}},
    };
    RohSchreiben("MI.txt", zeilen);
    KatalogPruefen(KatalogLesen(U"MI.txt"), eintraege);
    RohSchreiben("Vorgabe.txt", zeilen);
    VorgabePruefen(VorgabeLesen(), {{0, eintraege[0]}, {1, eintraege[1]}, {2, eintraege[2]}});
}

// Far more than one buffer of bytes, none of them a blank, a quote or a
// separator, between commas and line ends of every kind: each item comes
// back with one character per byte.
TEST_F(ElementLesenSonderbytes, VieleElementeAusNulUndHohenBytes)
{
    // A fixed seed gives the same bytes on each run, so a failing element can be reproduced.
    std::uint32_t zufall = 12345;
    const auto naechste = [&] {
        zufall = zufall * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a few steps, which would show in the % 4
        // below.
        return zufall >> 8;
    };
    const char* const trenner[] = {",", "\r\n", "\r", "\n"};
    std::string bytes;
    std::vector<std::string> soll;
    while (bytes.size() < 300'000) {
        // At least one byte, so a "\r" is never followed directly by a "\n" from the next round;
        // the two would count as one line end.
        std::string stueck(1 + naechste() % 3000, '\0');
        for (char& c : stueck) {
            const unsigned wahl = naechste() % 129;
            // 0 to 127 give 0x80 to 0xFF, and 128 gives NUL.
            c = static_cast<char>(wahl == 128 ? 0 : 0x80 + wahl);
        }
        bytes += stueck;
        bytes += trenner[naechste() % 4];
        soll.push_back(std::move(stueck));
    }
    // The last item has no separator behind it and ends with the file.
    soll.push_back(B("\x80\0\xFF"));
    bytes += soll.back();

    const std::vector<Text> elemente = Elemente(bytes);
    // Must stop the test on a mismatch, since the loop indexes both vectors by the size of soll.
    ASSERT_EQ(elemente.size(), soll.size());
    for (std::size_t i = 0; i < soll.size(); ++i) {
        ASSERT_EQ(elemente[i].size(), soll[i].size()) << "Element " << i;
        for (std::size_t k = 0; k < soll[i].size(); ++k)
            ASSERT_EQ(elemente[i][k], Zeichen1252(static_cast<unsigned char>(soll[i][k])))
                << "Element " << i << ", Zeichen " << k;
    }
}

// An unclosed quote takes everything up to the end of the file. A closing quote ends its item even
// without a separator, so "a"b"c gives a and then b"c.
TEST_F(ElementLesenSonderbytes, OffenesAnfuehrungszeichenAmEnde)
{
    struct Fall {
        std::string bytes;
        std::vector<Text> elemente;
    };
    const Fall faelle[] = {
        {"\"", {U""}},
        {"a,\"", {U"a", U""}},
        {"a\r\n  \"", {U"a", U""}},
        {"\"abc", {U"abc"}},
        // Blanks inside the quote are kept, even at the end of the file.
        {"  \"x  ", {U"x  "}},
        {"a\r\n\"b;c;d,e\r\nf\r\n", {U"a", U"b;c;d,e\r\nf\r\n"}},
        {"\"a\"b\"c", {U"a", U"b\"c"}},
        {"\"\"\"", {U"", U""}},
        {"\"a\",\"b", {U"a", U"b"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.bytes));
        EXPECT_EQ(Elemente(f.bytes), f.elemente);
    }

    // The rest of the file is one last entry.
    const std::string datei = "r;8';A;A 8'\r\n\"x;4';B;B 4', offen\r\nund mehr";
    const RegEintrag a{U"r", U"8'", U"A", U"A 8'"};
    // The opening quote keeps the comma and the line end in the last field; unquoted, the item
    // would stop at that comma.
    const RegEintrag b{U"x", U"4'", U"B", U"B 4', offen\r\nund mehr"};
    RohSchreiben("08F.txt", datei);
    KatalogPruefen(KatalogLesen(U"08F.txt"), {a, b});
    RohSchreiben("Vorgabe.txt", datei);
    VorgabePruefen(VorgabeLesen(), {{0, a}, {1, b}});
}

// "\r\n" is one line end, a lone "\r" or "\n" is one too, and pairs are matched from the left:
// "\r\r\n" is "\r" and then "\r\n". A line end closes an item, so one at the end of the file adds
// no further item.
TEST_F(ElementLesenSonderbytes, ZeilenendenAllerArt)
{
    struct Fall {
        std::string bytes;
        std::vector<Text> elemente;
    };
    const Fall faelle[] = {
        {"\r", {U""}},
        {"\n", {U""}},
        {"\r\r\n", {U"", U""}},
        {"\n\r", {U"", U""}},
        {"a\rb\r", {U"a", U"b"}},
        {"a\nb\n", {U"a", U"b"}},
        {"a\r\r\nb\r\r\n", {U"a", U"", U"b", U""}},
        {"a\r\r\r\nb", {U"a", U"", U"", U"b"}},
        {"a \r b \n c", {U"a", U"b", U"c"}},
        {"\"a\"\r", {U"a"}},
        {"\"a\"\r\r\n", {U"a", U""}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.bytes));
        EXPECT_EQ(Elemente(f.bytes), f.elemente);
    }
}

// An empty item takes no row in a catalogue, but it is an item for a tab.
TEST_F(ElementLesenSonderbytes, ZeilenendenInKatalogUndVorgabe)
{
    const std::vector<RegEintrag> eintraege = {
        {U"r", U"8'", U"A", U"A 8'"}, {U"-", U"4'", U"B", U"B 4'"}, {U"x", U"2'", U"C", U"C"}};
    struct Fall {
        std::string ende;
        // Tab index expected for each of the three entries. With "\r\r\n" an empty item follows
        // each entry, which moves them from 0, 1, 2 to 0, 2, 4.
        std::vector<int> wippen;
    };
    const Fall faelle[] = {
        {"\r\n", {0, 1, 2}},   {"\r", {0, 1, 2}},   {"\n", {0, 1, 2}},
        {"\r\r\n", {0, 2, 4}}, {"\n\r", {0, 2, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.ende));
        std::string datei;
        for (const RegEintrag& e : eintraege)
            datei += Kodieren1252(ZeileBilden(e)) + f.ende;
        RohSchreiben("MI.txt", datei);
        KatalogPruefen(KatalogLesen(U"MI.txt"), eintraege);
        RohSchreiben("Vorgabe.txt", datei);
        VorgabePruefen(VorgabeLesen(), {{f.wippen[0], eintraege[0]},
                                        {f.wippen[1], eintraege[1]},
                                        {f.wippen[2], eintraege[2]}});
    }
}

}  // namespace
}  // namespace robust
