/*
 * Splits a register line into its four texts and joins them again. The two-argument ZeileZerlegen
 * does the splitting with Semikolon, and the optional form wraps it with a fresh entry.
 * ZeileBilden goes the other way and neither checks nor escapes its fields.
 */
#include "reg_eintrag.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace disposition {

Text& RegEintrag::operator[](int index)
{
    switch (index) {
    case 0: return kennung;
    case 1: return fuss_text;
    case 2: return reg_text;
    // Any index outside 0 to 2 ends here, a negative one too.
    default: return listen_text;
    }
}

const Text& RegEintrag::operator[](int index) const
{
    return const_cast<RegEintrag&>(*this)[index];
}

namespace {

// s.find(U';', ab), four characters at a time.
std::size_t Semikolon(const Text& s, std::size_t ab)
{
    const char32_t* const anfang = s.data();
    const char32_t* p = anfang + ab;
    const char32_t* const e = anfang + s.size();
#ifdef __SSE2__
    const __m128i gesucht = _mm_set1_epi32(';');
    for (; e - p >= 4; p += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // The mask has four bits per character: a match in the third sets bits 8 to 11, and 8 / 4
        // gives 2.
        if (const int maske = _mm_movemask_epi8(_mm_cmpeq_epi32(v, gesucht)))
            return (p - anfang) + __builtin_ctz(static_cast<unsigned>(maske)) / 4;
    }
#endif
    for (; p != e; ++p)
        if (*p == U';')
            return p - anfang;
    return Text::npos;
}

}  // namespace

bool ZeileZerlegen(const Text& s, RegEintrag& e)
{
    // The second character is the separator behind the marker; it is never
    // looked at, so "r-F1;..." reads like "r;F1;...".
    const std::size_t t = s.size() < 3 ? s.size() : 2;
    const std::size_t erstes = Semikolon(s, t);
    if (erstes == Text::npos)
        return false;
    // A semicolon at the very end makes this start equal s.size(), an empty search.
    const std::size_t zweites = Semikolon(s, erstes + 1);
    if (zweites == Text::npos)
        return false;
    // In "r;F1;Bass;x;y" erstes is 4 and zweites 9, so listen_text keeps "x;y" whole.
    e.kennung.assign(s, 0, 1);
    e.fuss_text.assign(s, t, erstes - t);
    e.reg_text.assign(s, erstes + 1, zweites - erstes - 1);
    e.listen_text.assign(s, zweites + 1);
    return true;
}

std::optional<RegEintrag> ZeileZerlegen(const Text& s)
{
    RegEintrag e;
    if (!ZeileZerlegen(s, e))
        return std::nullopt;
    return e;
}

Text ZeileBilden(const RegEintrag& e)
{
    Text zeile;
    // The 3 covers the separators.
    zeile.reserve(e.kennung.size() + e.fuss_text.size() + e.reg_text.size() + e.listen_text.size()
                  + 3);
    zeile += e.kennung;
    zeile += U';';
    zeile += e.fuss_text;
    zeile += U';';
    zeile += e.reg_text;
    zeile += U';';
    zeile += e.listen_text;
    return zeile;
}

}  // namespace disposition
