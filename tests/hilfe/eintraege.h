#pragma once

// Register lines and tables for the tests and the fuzz targets; no test
// framework, so the fuzz targets can use them too.

#include "reg_eintrag.h"
#include "text.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <vector>

namespace testhilfe {

// Entry i of a kind of register, as a file holds it: "r;8';Reg8;Reg 8'".
inline void GutAnhaengen(std::string& s, int i, const char* art = "Reg")
{
    // Without temporaries: some tests make a million of them.
    char ziffern[16];
    const auto n =
        static_cast<std::size_t>(std::to_chars(ziffern, ziffern + sizeof ziffern, i).ptr - ziffern);
    s += "r;";
    s.append(ziffern, n);
    s += "';";
    s += art;
    s.append(ziffern, n);
    s += ';';
    s += art;
    s += ' ';
    s.append(ziffern, n);
    s += '\'';
}

inline std::string Gut(int i, const char* art = "Reg")
{
    std::string s;
    GutAnhaengen(s, i, art);
    return s;
}

// The entry that Gut(i, art) must give.
inline disposition::RegEintrag GutEintrag(int i, const char* art = "Reg")
{
    const disposition::Text n = disposition::Dekodieren1252(std::to_string(i));
    const disposition::Text a = disposition::Dekodieren1252(art);
    return {U"r", n + U"'", a + n, a + U" " + n + U"'"};
}

inline std::vector<std::string> GuteZeilen(int anzahl, const char* art = "Reg")
{
    std::vector<std::string> z;
    for (int i = 0; i < anzahl; ++i)
        z.push_back(Gut(i, art));
    return z;
}

inline std::vector<disposition::RegEintrag> GuteEintraege(int anzahl, const char* art = "Reg")
{
    std::vector<disposition::RegEintrag> e;
    for (int i = 0; i < anzahl; ++i)
        e.push_back(GutEintrag(i, art));
    return e;
}

// A register line of n bytes, without a blank at either end.
inline std::string LangeZeile(std::size_t n)
{
    std::string s = "r;8';Lang;";
    s.resize(n, 'x');
    return s;
}

// Every row distinct and non-empty, so any row that is touched shows.
template <std::size_t N>
std::array<disposition::RegEintrag, N> Vorbelegt(const disposition::Text& kennung = U"s")
{
    std::array<disposition::RegEintrag, N> t;
    for (std::size_t i = 0; i < N; ++i) {
        const disposition::Text n = disposition::Dekodieren1252(std::to_string(i));
        t[i] = {kennung, U"alt" + n, U"Alt" + n, U"Alt " + n};
    }
    return t;
}

}  // namespace testhilfe
