#pragma once

// The window's layout as drawn on the console: places and sizes in twips,
// converted to pixels in one place.

#include <array>

namespace masse {

struct Rechteck {
    int links;
    int oben;
    int breite;
    int hoehe;
};

// 15 twips make one pixel at 96 dpi; values that are not whole round to the
// nearest pixel (never to .5, as 15 is odd).
constexpr int Pixel(int twips)
{
    return (twips + 7) / 15;
}

// The window's place is that of its outer corner; its size is the client area.
constexpr Rechteck fenster = {4830, 2055, 15465, 10845};

struct Reihe {
    int erste_wippe;
    int anzahl;
    int oben;  // T: top of the row's tab pictures
};

constexpr std::array<Reihe, 4> reihen = {{
    {0, 17, 600},    // Schwellwerk
    {17, 15, 3300},  // Hauptwerk
    {32, 12, 6000},  // Positiv
    {44, 12, 8700},  // Pedal
}};

// k is the place of the tab in its row, T the row's top.
// clang-format off
constexpr Rechteck Image1(int k, int T) { return {60 + 900 * k, T, 915, 2055}; }
constexpr Rechteck Reg(int k, int T) { return {120 + 900 * k, T + 600, 795, 555}; }
constexpr Rechteck Fuß(int k, int T) { return {120 + 900 * k, T + 1140, 795, 255}; }
// clang-format on

constexpr Rechteck Image3 = {60, 60, 2650, 470};
constexpr Rechteck Image4 = {60, 2820, 2670, 465};
constexpr Rechteck Image5 = {60, 5520, 2670, 465};
constexpr Rechteck Image6 = {60, 8220, 2670, 465};
constexpr Rechteck Label1 = {7560, 0, 7815, 555};
constexpr Rechteck Image7 = {11220, 5520, 3915, 2055};
constexpr Rechteck Keine_Datei = {11220, 7620, 3915, 555};
constexpr Rechteck RegWahl = {11220, 8220, 3915, 1635};
// The three lists are placed inside RegWahl.
constexpr Rechteck Fußlage = {120, 300, 3675, 360};
constexpr Rechteck Klangfamilie = {120, 720, 3675, 360};
constexpr Rechteck Register = {120, 1140, 3675, 360};
constexpr Rechteck Ende = {11220, 9960, 3975, 495};
constexpr Rechteck Label2 = {12840, 10560, 2355, 195};

// Fonts as pixel sizes, so the look does not follow the screen's dpi.
constexpr int punkt_9 = 12;
constexpr int punkt_9_75 = 13;
constexpr int punkt_11_25 = 15;
constexpr int punkt_18 = 24;

struct Farbe {
    int r, g, b;
};

constexpr Farbe grau = {214, 214, 214};
constexpr Farbe hellgelb = {255, 255, 128};
constexpr Farbe schwarz = {0, 0, 0};
constexpr Farbe rot = {255, 0, 0};
constexpr Farbe hellgrau = {224, 224, 224};
constexpr Farbe gruen = {0, 128, 0};

}  // namespace masse
