#pragma once

#include "reg_eintrag.h"

#include <array>
#include <functional>
#include <optional>

namespace disposition {

inline constexpr int wippen = 56;

using Belegung = std::array<RegEintrag, wippen>;
using RegTexte = std::array<Text, wippen>;

inline const Text vorgabe_datei = U"Vorgabe.txt";

// Called for each tab right after its row was filled.
using WippeZeigen = std::function<void(int wippe, const RegEintrag& e)>;

// Reads up to 56 items; a missing or unreadable file changes nothing.
void VorgabeLaden(Belegung& belegung, const WippeZeigen& zeigen, const Text& name = vorgabe_datei);

Text DateinameBilden(int jahr, int monat, int tag, int stunde, int minute, int sekunde);

struct Speicherfehler {
    Text datei;
    int fehlernummer = 0;
};

// Writes a complete file under the name or leaves the name as it was.
std::optional<Speicherfehler> DispositionSchreiben(const Text& name, const Belegung& belegung,
                                                   const RegTexte& reg_texte);

}  // namespace disposition
