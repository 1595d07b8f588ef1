#pragma once

#include <string>
#include <string_view>

namespace disposition {

// One element is one character: the marker of an entry is its first
// character, whatever the byte value was in the file.
using Text = std::u32string;

// Windows-1252. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every byte
// survives a read and a write unchanged.
char32_t Zeichen1252(unsigned char byte);
void Dekodieren1252(std::string_view bytes, Text& ziel);
Text Dekodieren1252(std::string_view bytes);

// A character outside the code page becomes '?'; texts read from data
// files never hold one.
std::string Kodieren1252(const Text& text);

}  // namespace disposition
