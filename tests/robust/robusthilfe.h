#pragma once

#include "testhilfe.h"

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
using namespace testhilfe;

// Every item of the file, read as the callers read: up to DateiEnde.
inline std::vector<Text> Elemente(const Text& name)
{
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

inline std::vector<Text> Elemente(const std::string& bytes)
{
    RohSchreiben("daten.txt", bytes);
    return Elemente(Text(U"daten.txt"));
}

// Bytes this process has read so far, from /proc/self/io; empty where the
// kernel does not count them.
inline std::optional<long long> GeleseneBytes()
{
    std::ifstream io("/proc/self/io");
    std::string schluessel;
    long long wert = 0;
    while (io >> schluessel >> wert)
        if (schluessel == "rchar:")
            return wert;
    return std::nullopt;
}

}  // namespace robust
