/*
 * Converts between Windows-1252 bytes and texts of one char32_t per character. Decoding goes
 * through a 256-entry table built from the 32 special positions, with a shortcut for blocks of 16
 * bytes that hold none of them. Encoding searches the same 32 positions backwards, so both
 * directions rest on one list.
 */
#include "text.h"

#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace disposition {

namespace {

// 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> obere_steuerzeichen = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char32_t, 256> TabelleBauen()
{
    std::array<char32_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0xA0) ? obere_steuerzeichen[b - 0x80] : char32_t(b);
    return t;
}

constexpr std::array<char32_t, 256> tabelle = TabelleBauen();

char ByteFuer(char32_t c)
{
    // These characters equal their byte. U+0080 to U+009F must go through the list: U+0081 is
    // found there and becomes 0x81, but U+0080 is not and becomes '?'.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (unsigned i = 0; i < obere_steuerzeichen.size(); ++i)
        if (obere_steuerzeichen[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

char32_t Zeichen1252(unsigned char byte)
{
    return tabelle[byte];
}

void Dekodieren1252(std::string_view bytes, Text& ziel)
{
    // Decoded characters are appended; what ziel already holds stays in front.
    const std::size_t alt = ziel.size();
    ziel.resize(alt + bytes.size());
    char32_t* z = ziel.data() + alt;
    const unsigned char* q = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const e = q + bytes.size();
#ifdef __SSE2__
    // Outside 0x80 to 0x9F the code page is Latin-1: the byte widens as it is.
    const __m128i null = _mm_setzero_si128();
    const __m128i a0 = _mm_set1_epi8(static_cast<char>(0xA0));
    for (; e - q >= 16; q += 16, z += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        // As signed bytes, exactly 0x80 to 0x9F lie below 0xA0.
        if (_mm_movemask_epi8(_mm_cmplt_epi8(v, a0)) != 0) {
            // One special byte sends its whole block through the table.
            for (int i = 0; i < 16; ++i)
                z[i] = tabelle[q[i]];
            continue;
        }
        // Interleaving with zeros widens 8 to 16 bits, then 16 to 32; low halves come first, which
        // keeps the characters in order.
        const __m128i unten = _mm_unpacklo_epi8(v, null);
        const __m128i oben = _mm_unpackhi_epi8(v, null);
        auto* ausgabe = reinterpret_cast<__m128i*>(z);
        _mm_storeu_si128(ausgabe, _mm_unpacklo_epi16(unten, null));
        _mm_storeu_si128(ausgabe + 1, _mm_unpackhi_epi16(unten, null));
        _mm_storeu_si128(ausgabe + 2, _mm_unpacklo_epi16(oben, null));
        _mm_storeu_si128(ausgabe + 3, _mm_unpackhi_epi16(oben, null));
    }
#endif
    // Takes the last 0 to 15 bytes, or the whole input without SSE2.
    while (q != e)
        *z++ = tabelle[*q++];
}

Text Dekodieren1252(std::string_view bytes)
{
    Text t;
    Dekodieren1252(bytes, t);
    return t;
}

std::string Kodieren1252(const Text& text)
{
    std::string s(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        s[i] = ByteFuer(text[i]);
    return s;
}

}  // namespace disposition
