/*
 * Pins down how Datendatei splits bytes into text items, writes text as lines, and which names it
 * agrees to open. Reading tests mostly hand raw bytes to the fixture's Elemente, which stores them
 * in daten.txt, reads them back with two loop styles and returns the items for comparison. Writing
 * tests go the other way: open, ZeileSchreiben, Schliessen, and then a raw read of the bytes on
 * disk. The fixture gives each test a fresh working directory, so bare relative names are enough.
 * Opens that could hang on a FIFO run in a child process with a time limit.
 */
#include "datendatei.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace disposition {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;
using testhilfe::LangeZeile;
using testhilfe::RohLesen;
using testhilfe::RohSchreiben;

// Elemente uses a separate Datendatei for each pass, so nothing left over from the first can
// influence the second.
class DatendateiTest : public testhilfe::Arbeitsordner {
protected:
    // Reads the bytes twice, once driven by DateiEnde as the callers do and
    // once by the result of ElementLesen; both must see the same items.
    std::vector<Text> Elemente(const std::string& bytes)
    {
        RohSchreiben("daten.txt", bytes);
        std::vector<Text> nach_ende;
        {
            Datendatei d;
            EXPECT_TRUE(d.ZumLesenOeffnen(U"daten.txt"));
            // The cap of 100 ends the loop if DateiEnde never turns true. In that case the checks
            // below fail instead of the test hanging, so no case may hold more than 100 items.
            while (!d.DateiEnde() && nach_ende.size() < 100) {
                Text z;
                EXPECT_TRUE(d.ElementLesen(z));
                nach_ende.push_back(z);
            }
            // The old content makes it visible that a read at the end of the file not only returns
            // false but also empties its argument.
            Text z = U"alt";
            EXPECT_FALSE(d.ElementLesen(z));
            EXPECT_EQ(z, U"");
            EXPECT_TRUE(d.DateiEnde());
            EXPECT_TRUE(d.Schliessen());
        }
        std::vector<Text> nach_ergebnis;
        {
            Datendatei d;
            EXPECT_TRUE(d.ZumLesenOeffnen(U"daten.txt"));
            Text z;
            // The read comes first in the condition, so an item is stored only after ElementLesen
            // has reported success.
            while (d.ElementLesen(z) && nach_ergebnis.size() < 100)
                nach_ergebnis.push_back(z);
            EXPECT_TRUE(d.DateiEnde());
        }
        EXPECT_EQ(nach_ende, nach_ergebnis);
        return nach_ende;
    }
};

TEST_F(DatendateiTest, Elemente)
{
    // One input and the complete list of items it must give, so surplus and missing items both
    // fail.
    struct Fall {
        std::string bytes;
        std::vector<Text> elemente;
    };
    // A line end is CR LF, a lone CR or a lone LF, and each one closes an item. So a CR CR LF b is
    // a, then an empty item between the first CR and the CR LF, then b. A separator at the very
    // end opens no further item: "a," gives just a, and a lone CR LF gives one empty item, while
    // an empty file gives none. In the last case the explicit length 5 is needed because the
    // literal would otherwise stop at its first NUL.
    const Fall faelle[] = {
        {"a,b\r\nc", {U"a", U"b", U"c"}},
        {" \t a", {U"a"}},
        {"a  ,b", {U"a", U"b"}},
        {"a b  \r\nc", {U"a b", U"c"}},
        // Tabs at the end of an item belong to it, only spaces are dropped.
        {"a\t,b", {U"a\t", U"b"}},
        {"a \t  \r\nb", {U"a \t", U"b"}},
        {"a\"b\"c,d", {U"a\"b\"c", U"d"}},
        {"a\rb\nc\r\nd", {U"a", U"b", U"c", U"d"}},
        {"a\r\r\nb", {U"a", U"", U"b"}},
        {"a\n\rb", {U"a", U"", U"b"}},
        {"a\r\n\r\nb", {U"a", U"", U"b"}},
        {"a\r\n   \r\nb", {U"a", U"", U"b"}},
        {",a", {U"", U"a"}},
        {"a,", {U"a"}},
        {"\r\n", {U""}},
        {"", {}},
        {"\"a,b\r\nc\"", {U"a,b\r\nc"}},
        {"\"ab\"cd,e", {U"ab", U"cd", U"e"}},
        {"\"\"x", {U"", U"x"}},
        {"\"ab\"  \t,c", {U"ab", U"c"}},
        {"\"ab\" \r\nc", {U"ab", U"c"}},
        // Only one comma or line end goes with the closing quote.
        {"\"ab\",,c", {U"ab", U"", U"c"}},
        {"\"ab\"\r\n\r\nc", {U"ab", U"", U"c"}},
        {"\"ab\"\r\r\nc", {U"ab", U"", U"c"}},
        {"  \"a\",b", {U"a", U"b"}},
        {"\" a \",b", {U" a ", U"b"}},
        {"\"abc,\r\ndef", {U"abc,\r\ndef"}},
        {"r;F1;R1;L1,L2\r\n", {U"r;F1;R1;L1", U"L2"}},
        {"\"r;F1;R1;L1,L2\"\r\n", {U"r;F1;R1;L1,L2"}},
        {"  r;F1;R1;L1\r\n", {U"r;F1;R1;L1"}},
        {"Fl\xF6te,\xF6x", {U"Flöte", U"öx"}},
        {std::string("a\0b,\0", 5), {Text(U"a\0b", 3), Text(1, U'\0')}},
    };
    // The same daten.txt is rewritten for each case, and the trace prints the input with its
    // control characters escaped.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.bytes));
        EXPECT_EQ(Elemente(f.bytes), f.elemente);
    }
}

// Of datendatei.cpp: the reader refills a buffer of this size.
constexpr std::size_t puffer = 1 << 16;

// An item of up to element_hoechstlaenge characters comes back whole. One character more and it
// comes back as an empty item, still counted as an item, and reading goes on correctly behind its
// separator.
TEST_F(DatendateiTest, ElementLaengeAnDerGrenze)
{
    // The lengths are built from the constant itself, so the cases follow if the limit changes.
    constexpr std::size_t g = element_hoechstlaenge;
    // A few items before, so the long one starts well inside a buffer and
    // ends in the next.
    const std::string davor = "a,b\r\n" + std::string(puffer - 1000, 'v') + "\r\n";
    // The items that davor must give. With a buffer of 65536 bytes, davor takes 5 + 64536 + 2 =
    // 64543 bytes, so what follows it starts 993 bytes before the first refill.
    const std::vector<Text> vorn = {U"a", U"b", Dekodieren1252(std::string(puffer - 1000, 'v'))};
    // vorher and danach are raw bytes around the long item. With quote set, an opening quote is
    // put in front of it, and danach has to bring the closing one if there is to be one.
    struct Fall {
        const char* was;
        std::string vorher;
        std::size_t laenge;
        bool quote;
        const char* danach;
    };
    // Each position is tried at the limit g or one above it, or both. The text "nach" behind the
    // item proves that the reader found the right place to continue after keeping or dropping it.
    const Fall faelle[] = {
        // From the first byte: an item of exactly a buffer ends at its edge.
        {"am Anfang", "", g, false, "\r\nnach"},
        {"am Anfang", "", g + 1, false, "\r\nnach"},
        {"am Anfang", "", g, true, "\",nach"},
        {"am Anfang", "", g + 1, true, "\",nach"},
        {"ueber den Nachschub", davor, g, false, ",nach"},
        {"ueber den Nachschub", davor, g + 1, false, ",nach"},
        {"ueber den Nachschub", davor, g, true, "\"\r\nnach"},
        {"ueber den Nachschub", davor, g + 1, true, "\"\r\nnach"},
        // Blanks before the item do not count, nor does the quote.
        {"hinter Blanks", "  \t ", g, false, "\nnach"},
        {"hinter Blanks", "  \t ", g, true, "\"\nnach"},
        {"hinter Blanks", "  \t ", g + 1, true, "\"\nnach"},
        // The quote never closes: the item runs to the end of the file.
        {"bis zum Dateiende", davor, g, true, ""},
        {"bis zum Dateiende", davor, g + 1, true, ""},
        {"bis zum Dateiende", davor, g + 1, false, ""},
    };
    for (const Fall& f : faelle) {
        // The lengths are unsigned, so the difference printed here makes sense only while no case
        // is shorter than g.
        SCOPED_TRACE(::testing::Message() << f.was << ", " << f.laenge - g << " ueber der Grenze"
                                          << (f.quote ? ", in Anfuehrungszeichen" : ""));
        const std::string lang = LangeZeile(f.laenge);
        // Only davor contributes items of its own. The blanks of the other prefix are skipped and
        // must leave no trace in the result.
        std::vector<Text> soll = f.vorher == davor ? vorn : std::vector<Text>{};
        // The limit itself is still allowed: g gives the full text, g + 1 an empty one.
        soll.push_back(f.laenge <= g ? Dekodieren1252(lang) : Text());
        // An empty danach means that the long item runs to the end of the file and nothing may
        // follow it.
        if (*f.danach)
            soll.push_back(U"nach");
        const std::vector<Text> ist = Elemente(f.vorher + (f.quote ? "\"" : "") + lang + f.danach);
        // The sizes must agree before the loop indexes both vectors, hence the assertion that
        // stops the test.
        ASSERT_EQ(ist.size(), soll.size());
        // Comparing inside EXPECT_TRUE keeps a failure readable: it reports the two sizes instead
        // of printing both very long texts.
        for (std::size_t i = 0; i < soll.size(); ++i)
            EXPECT_TRUE(ist[i] == soll[i])
                << "Element " << i << ": " << ist[i].size() << " Zeichen statt " << soll[i].size();
    }
}

// Spaces at the end of an unquoted item are counted, though dropped.
TEST_F(DatendateiTest, BlanksAmEndeZaehlenZurLaenge)
{
    constexpr std::size_t g = element_hoechstlaenge;
    // With two spaces the item counts g - 2 + 2 = g characters and is kept without them. With
    // three it counts g + 1 and comes back empty, although the text left after trimming would fit.
    const std::string kurz = LangeZeile(g - 2);
    EXPECT_EQ(Elemente(kurz + "  \r\nnach"), (std::vector<Text>{Dekodieren1252(kurz), U"nach"}));
    EXPECT_EQ(Elemente(kurz + "   \r\nnach"), (std::vector<Text>{U"", U"nach"}));
}

// Items longer than any buffer one after the other: each is passed over on
// its own, and the one between them is kept.
TEST_F(DatendateiTest, ZuLangeElementeHintereinander)
{
    // 3 * 65536 + 5 = 196613 characters, so passing over one item takes several refills and does
    // not end on a buffer edge.
    const std::string lang = LangeZeile(3 * puffer + 5);
    // The overlong items end in different ways: at a comma, at CR LF, at a closing quote followed
    // by CR, and at the end of the file.
    const std::string datei = lang + "," + lang + "\r\nmitte\n\"" + lang + "\"\r" + lang;
    EXPECT_EQ(Elemente(datei), (std::vector<Text>{U"", U"", U"mitte", U"", U""}));
}

// A line end after the last line closes that line and does not start an empty one, so files with
// and without it read the same, whichever kind of line end they use.
TEST_F(DatendateiTest, LetzteZeileMitOderOhneZeilenende)
{
    const std::string faelle[] = {
        "r;F1;R1;L1\r\nx;F2;R2;L2\r\n",
        "r;F1;R1;L1\r\nx;F2;R2;L2",
        "r;F1;R1;L1\rx;F2;R2;L2\r",
        "r;F1;R1;L1\nx;F2;R2;L2\n",
    };
    const std::vector<Text> erwartet = {U"r;F1;R1;L1", U"x;F2;R2;L2"};
    for (const std::string& bytes : faelle) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        EXPECT_EQ(Elemente(bytes), erwartet);
    }
}

// The 253 bytes form a single item. It starts with NUL and ends with 0xFF, so no blanks are
// stripped at either edge, and the quote inside is an ordinary character because it is not the
// first.
TEST_F(DatendateiTest, JedesByteAusserTrennernKommtAlsZeichen)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != ',')
            bytes += static_cast<char>(b);
    EXPECT_EQ(Elemente(bytes), std::vector<Text>{Dekodieren1252(bytes)});
}

// DateiEnde must be true right after opening an empty file, because callers ask it before their
// first read and would otherwise take an item that is not there.
TEST_F(DatendateiTest, LeereDateiIstVorDemLesenAmEnde)
{
    RohSchreiben("leer.txt", "");
    Datendatei d;
    ASSERT_TRUE(d.ZumLesenOeffnen(U"leer.txt"));
    EXPECT_TRUE(d.Offen());
    EXPECT_TRUE(d.DateiEnde());
    Text z = U"alt";
    EXPECT_FALSE(d.ElementLesen(z));
    EXPECT_EQ(z, U"");
    EXPECT_TRUE(d.Schliessen());
    EXPECT_FALSE(d.Offen());

    // An object that was never opened behaves like one at its end: the read fails and the argument
    // is emptied.
    Datendatei nichts_offen;
    z = U"alt";
    EXPECT_FALSE(nichts_offen.ElementLesen(z));
    EXPECT_EQ(z, U"");
}

// A name is accepted only if it is bare, without any directory part, and belongs to something
// readable as a file.
TEST_F(DatendateiTest, LesenNurVonEinfachenNamen)
{
    RohSchreiben("x.txt", "a\r\n");
    fs::create_directory("a");
    RohSchreiben("a/b.txt", "a\r\n");
    // The absolute path leads to the same x.txt that opens below under its bare name, so its
    // refusal is due to the form of the name.
    const Text absolut = (fs::current_path() / "x.txt").u32string();

    Datendatei d;
    EXPECT_TRUE(d.ZumLesenOeffnen(U"x.txt"));
    EXPECT_TRUE(d.Schliessen());

    // The first name is missing and the second is a directory. The other three lead to existing
    // files and are refused for their path part.
    const Text faelle[] = {U"fehlt.txt", U"a", U"a/b.txt", U"./x.txt", absolut};
    for (const Text& name : faelle) {
        SCOPED_TRACE(::testing::PrintToString(name));
        Datendatei f;
        EXPECT_FALSE(f.ZumLesenOeffnen(name));
        EXPECT_FALSE(f.Offen());
    }

    // From inside a the path ../x.txt does lead to a file, so a failure here cannot come from a
    // missing one. TearDown changes back to the starting directory.
    fs::current_path("a");
    Datendatei oben;
    EXPECT_FALSE(oben.ZumLesenOeffnen(U"../x.txt"));
}

// A plain open of a FIFO for reading waits until a writer appears. Should that happen, the alarm
// in ImKind ends the child and the result is 128 plus the signal number instead of 0.
TEST_F(DatendateiTest, FifoBlockiertNicht)
{
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    EXPECT_EQ(ImKind([] {
                  Datendatei d;
                  return d.ZumLesenOeffnen(U"fifo.txt") ? 1 : 0;
              }),
              0);
}

TEST_F(DatendateiTest, DateiVorhandenNurFuerLesbareEinfacheDateien)
{
    RohSchreiben("da.txt", "a\r\n");
    // A link counts as what it points to: this one leads to a regular file and is accepted, while
    // the links to nothing and to a device below are not.
    fs::create_symlink("da.txt", "verweis.txt");
    fs::create_directory("ordner.txt");
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    // Creating a link does not require its target, so tot.txt exists as a name but leads nowhere.
    fs::create_symlink("fehlt.txt", "tot.txt");
    fs::create_symlink("/dev/null", "geraet.txt");

    struct Fall {
        Text name;
        bool vorhanden;
    };
    const Fall faelle[] = {
        {U"da.txt", true},      {U"verweis.txt", true}, {U"fehlt.txt", false},
        {U"ordner.txt", false}, {U"fifo.txt", false},   {U"tot.txt", false},
        {U"geraet.txt", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.name));
        // In a child so that a check that blocks on the FIFO fails.
        EXPECT_EQ(ImKind([&] { return DateiVorhanden(f.name) ? 1 : 0; }), f.vorhanden ? 1 : 0);
    }
}

// Text goes out as one byte per character in code page 1252, followed by CR LF. The euro sign
// becomes 0x80, and a character the code page lacks becomes a question mark instead of making the
// write fail.
TEST_F(DatendateiTest, ZeileSchreibenIn1252MitCrLf)
{
    struct Fall {
        Text zeile;
        std::string bytes;
    };
    const Fall faelle[] = {
        {U"", "\r\n"},
        {U"Nicht belegt", "Nicht belegt\r\n"},
        {U"ö", "\xF6\r\n"},
        {U"r;8';Fl\u00F6te;Fl\u00F6te 8' \u20AC", "r;8';Fl\xF6te;Fl\xF6te 8' \x80\r\n"},
        {U"a\u4E2Db", "a?b\r\n"},
        // Written as they are; nothing is quoted or escaped.
        {U"a,\"b\"\tc ", "a,\"b\"\tc \r\n"},
        {U"a\rb\nc", "a\rb\nc\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.zeile));
        Datendatei d;
        ASSERT_TRUE(d.ZumSchreibenOeffnen(U"aus.txt"));
        EXPECT_TRUE(d.ZeileSchreiben(f.zeile));
        EXPECT_TRUE(d.Schliessen());
        // Fehler is asked after closing, so it also covers errors that show only when buffered
        // bytes are written out.
        EXPECT_EQ(d.Fehler(), 0);
        EXPECT_FALSE(d.Offen());
        EXPECT_EQ(RohLesen("aus.txt"), f.bytes);
    }
}

TEST_F(DatendateiTest, MehrereZeilenInDerReihenfolge)
{
    Datendatei d;
    ASSERT_TRUE(d.ZumSchreibenOeffnen(U"aus.txt"));
    EXPECT_TRUE(d.ZeileSchreiben(U"a"));
    // An empty text still writes its line end, which gives the two CR LF in a row below.
    EXPECT_TRUE(d.ZeileSchreiben(U""));
    EXPECT_TRUE(d.ZeileSchreiben(U"ß"));
    EXPECT_TRUE(d.Schliessen());
    EXPECT_EQ(RohLesen("aus.txt"), "a\r\n\r\n\xDF\r\n");
}

// Decoding and the writer's encoding must undo each other for all 254 bytes, including those that
// code page 1252 leaves unassigned, such as 0x81.
TEST_F(DatendateiTest, JedesByteAusserZeilenendenGehtUnveraendertHinaus)
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    Datendatei d;
    ASSERT_TRUE(d.ZumSchreibenOeffnen(U"aus.txt"));
    EXPECT_TRUE(d.ZeileSchreiben(Dekodieren1252(bytes)));
    EXPECT_TRUE(d.Schliessen());
    EXPECT_EQ(RohLesen("aus.txt"), bytes + "\r\n");
}

TEST_F(DatendateiTest, SchreibenErsetztVorhandeneDateiGanz)
{
    // The old file is much longer than the new 3 bytes, so a write that failed to truncate would
    // leave a tail of x.
    RohSchreiben("aus.txt", std::string(5000, 'x'));
    Datendatei d;
    ASSERT_TRUE(d.ZumSchreibenOeffnen(U"aus.txt"));
    EXPECT_TRUE(d.ZeileSchreiben(U"a"));
    EXPECT_TRUE(d.Schliessen());
    EXPECT_EQ(RohLesen("aus.txt"), "a\r\n");
}

// NeuZumSchreibenOeffnen refuses an existing name and leaves its content alone. The refusal does
// not spoil the object, which then opens another name.
TEST_F(DatendateiTest, NeuZumSchreibenNurOhneVorhandeneDatei)
{
    RohSchreiben("alt.txt", "alt\r\n");
    Datendatei d;
    EXPECT_FALSE(d.NeuZumSchreibenOeffnen(U"alt.txt"));
    EXPECT_FALSE(d.Offen());
    EXPECT_EQ(RohLesen("alt.txt"), "alt\r\n");

    ASSERT_TRUE(d.NeuZumSchreibenOeffnen(U"neu.txt"));
    EXPECT_TRUE(d.ZeileSchreiben(U"neu"));
    EXPECT_TRUE(d.Schliessen());
    EXPECT_EQ(RohLesen("neu.txt"), "neu\r\n");
}

TEST_F(DatendateiTest, SchreibenNurUnterEinfachemNamen)
{
    // The directory exists, so a/neu.txt could be created there. Both ways of opening must refuse
    // it because of the slash and leave no file behind.
    fs::create_directory("a");
    Datendatei d;
    EXPECT_FALSE(d.ZumSchreibenOeffnen(U"a/neu.txt"));
    EXPECT_FALSE(d.NeuZumSchreibenOeffnen(U"a/neu.txt"));
    EXPECT_FALSE(d.Offen());
    EXPECT_FALSE(fs::exists("a/neu.txt"));
}

TEST_F(DatendateiTest, VolleFestplatteMeldetSchliessen)
{
    // Bare names only, so /dev/full is reached through a link.
    fs::create_symlink("/dev/full", "voll.txt");
    Datendatei d;
    // Opening succeeds, since the device reports a full disk only when data is written.
    ASSERT_TRUE(d.ZumSchreibenOeffnen(U"voll.txt"));
    // Far more than any buffer holds, so the failure cannot hide in it.
    for (int i = 0; i < 100000; ++i)
        d.ZeileSchreiben(U"r;8';Prinzipal;Prinzipal 8'");
    // The results of the single writes are ignored above because buffering decides which of them
    // first notices the error. Schliessen has to report it in any case, keep the error number for
    // Fehler and still leave the object closed.
    EXPECT_FALSE(d.Schliessen());
    EXPECT_EQ(d.Fehler(), ENOSPC);
    EXPECT_FALSE(d.Offen());
}

}  // namespace
}  // namespace disposition
