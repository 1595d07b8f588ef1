/*
 * Checks the conversion between bytes and characters of code page 1252 in both directions. The
 * first test runs through all 256 byte values and shows that the mapping is one to one; the second
 * pins chosen pairs to fixed values, which a consistent but wrong table would fail. The third
 * covers characters that have no byte of their own and become a question mark.
 */
#include "text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace disposition {
namespace {

std::string AlleBytes()
{
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

TEST(Text1252, JedesByteUeberlebtHinUndZurueck)
{
    std::set<char32_t> gesehen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t z = Zeichen1252(static_cast<unsigned char>(b));
        gesehen.insert(z);
        EXPECT_EQ(Kodieren1252(Text(1, z)), std::string(1, static_cast<char>(b)));
    }
    // Two bytes sharing one character would leave fewer than 256 in the set.
    EXPECT_EQ(gesehen.size(), 256u);

    const std::string bytes = AlleBytes();
    const Text text = Dekodieren1252(bytes);
    ASSERT_EQ(text.size(), 256u);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(text[b], Zeichen1252(static_cast<unsigned char>(b))) << b;
    EXPECT_EQ(Kodieren1252(text), bytes);

    // The overload that fills a given text must agree with the one that returns it.
    Text ziel;
    Dekodieren1252(bytes, ziel);
    EXPECT_EQ(ziel, text);
}

TEST(Text1252, BekannteZeichen)
{
    struct Fall {
        unsigned char byte;
        char32_t zeichen;
    };
    const Fall faelle[] = {
        {0x00, U'\0'},
        {0x41, U'A'},
        {0x7F, U'\u007F'},
        {0xF6, U'ö'},
        {0xDF, U'ß'},
        {0xC4, U'Ä'},
        {0x80, U'\u20AC'},
        {0x9F, U'\u0178'},
        {0x85, U'\u2026'},
        {0x8A, U'\u0160'},
        {0x99, U'\u2122'},
        {0xA0, U'\u00A0'},
        {0xFF, U'ÿ'},
        // Undefined in the code page: kept as the C1 control of that value.
        {0x81, U'\u0081'},
        {0x8D, U'\u008D'},
        {0x8F, U'\u008F'},
        {0x90, U'\u0090'},
        {0x9D, U'\u009D'},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(static_cast<int>(f.byte));
        EXPECT_EQ(Zeichen1252(f.byte), f.zeichen);
        EXPECT_EQ(Kodieren1252(Text(1, f.zeichen)), std::string(1, static_cast<char>(f.byte)));
    }
    // The literal is split because a hex escape takes every hex digit after it: unsplit, the final
    // "e" would join \xDF to make 0xDFE, too large for a char.
    EXPECT_EQ(Dekodieren1252("Fl\xF6te \x80 Stra\xDF"
                             "e"),
              U"Flöte € Straße");
}

TEST(Text1252, ZeichenAusserhalbWirdFragezeichen)
{
    struct Fall {
        Text text;
        std::string bytes;
    };
    const Fall faelle[] = {
        {U"\u4E2D", "?"},
        {U"\u0100", "?"},
        {U"\U0001F600", "?"},
        // C1 code points whose byte already stands for another character.
        {U"\u0080", "?"},
        {U"\u009F", "?"},
        {U"a\u20AC\u4E2D\u00F6", "a\x80?\xF6"},
        {U"", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.text));
        EXPECT_EQ(Kodieren1252(f.text), f.bytes);
    }
}

}  // namespace
}  // namespace disposition
