#pragma once

#include "reg_eintrag.h"

#include <array>
#include <functional>

namespace disposition {

inline constexpr int auswahl_zeilen = 100;

using Auswahl = std::array<RegEintrag, auswahl_zeilen>;

// fl + kf + ".txt"; the mixtures are KatalogName(U"MI", U"").
Text KatalogName(const Text& fl, const Text& kf);

// Adds the list text of row index to the end of the list.
using ListeneintragHinzufuegen = std::function<void(int index, const Text& listen_text)>;

// Returns the number of entries read: at most 100, rejected items skipped.
int KatalogLaden(const Text& name, Auswahl& auswahl, const ListeneintragHinzufuegen& hinzufuegen);

}  // namespace disposition
