#pragma once

#include "../disposition/testhilfe.h"

#include "auswahl.h"
#include "belegung.h"
#include "datendatei.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace robust {

using namespace disposition;

// Every item of the file, read as the callers read: up to DateiEnde.
inline std::vector<Text> Elemente(const Text& name) {
    std::vector<Text> elemente;
    Datendatei d;
    EXPECT_TRUE(d.ZumLesenOeffnen(name));
    // Each item takes at least one byte; more items means reading is stuck.
    const auto hoechstens = std::filesystem::file_size(std::filesystem::path(name));
    while (!d.DateiEnde()) {
        Text z;
        EXPECT_TRUE(d.ElementLesen(z));
        elemente.push_back(std::move(z));
        if (elemente.size() > hoechstens) {
            ADD_FAILURE() << "more items than bytes";
            break;
        }
    }
    EXPECT_EQ(d.Fehler(), 0);
    EXPECT_TRUE(d.Schliessen());
    return elemente;
}

inline std::vector<Text> Elemente(const std::string& bytes) {
    testhilfe::RohSchreiben("daten.txt", bytes);
    return Elemente(Text(U"daten.txt"));
}

using Listeneintrag = std::pair<int, Text>;

struct Katalog {
    int anzahl = 0;
    Auswahl auswahl = testhilfe::Vorbelegt<auswahl_zeilen>();
    std::vector<Listeneintrag> liste;
};

inline Katalog KatalogLesen(const Text& name) {
    Katalog k;
    k.anzahl = KatalogLaden(name, k.auswahl, [&](int index, const Text& text) {
        k.liste.emplace_back(index, text);
    });
    return k;
}

// The first entries replace the first rows, the rest keep what they had,
// and list item k shows row k.
inline void KatalogPruefen(const Katalog& k, const std::vector<RegEintrag>& neu) {
    const Auswahl vorher = testhilfe::Vorbelegt<auswahl_zeilen>();
    ASSERT_EQ(k.anzahl, static_cast<int>(neu.size()));
    std::vector<Listeneintrag> liste;
    for (std::size_t i = 0; i < neu.size(); ++i)
        liste.emplace_back(static_cast<int>(i), neu[i].listen_text);
    EXPECT_EQ(k.liste, liste);
    for (std::size_t i = 0; i < auswahl_zeilen; ++i)
        EXPECT_EQ(k.auswahl[i], i < neu.size() ? neu[i] : vorher[i]) << "Zeile " << i;
}

struct Vorgabe {
    Belegung belegung = testhilfe::Vorbelegt<wippen>();
    std::vector<int> gezeigt;
};

inline Vorgabe VorgabeLesen(const Text& name = vorgabe_datei) {
    Vorgabe v;
    VorgabeLaden(
        v.belegung,
        [&](int wippe, const RegEintrag& e) {
            if (wippe >= 0 && wippe < wippen) {
                EXPECT_EQ(e, v.belegung[wippe]);
            } else {
                ADD_FAILURE() << "tab " << wippe;
            }
            v.gezeigt.push_back(wippe);
        },
        name);
    return v;
}

// Tab k of neu filled, the others as they were, each filled one shown once
// in order.
inline void VorgabePruefen(const Vorgabe& v,
                           const std::vector<std::pair<int, RegEintrag>>& neu) {
    Belegung soll = testhilfe::Vorbelegt<wippen>();
    std::vector<int> gezeigt;
    for (const auto& [wippe, e] : neu) {
        soll[wippe] = e;
        gezeigt.push_back(wippe);
    }
    EXPECT_EQ(v.gezeigt, gezeigt);
    for (int i = 0; i < wippen; ++i) EXPECT_EQ(v.belegung[i], soll[i]) << "Wippe " << i;
}

// Bytes this process has read so far, from /proc/self/io; empty where the
// kernel does not count them.
inline std::optional<long long> GeleseneBytes() {
    std::ifstream io("/proc/self/io");
    std::string schluessel;
    long long wert = 0;
    while (io >> schluessel >> wert)
        if (schluessel == "rchar:") return wert;
    return std::nullopt;
}

}  // namespace robust
