#pragma once

#include "belegung.h"
#include "reg_eintrag.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace disposition {

// Readable failure messages instead of raw object bytes.
inline void PrintTo(const RegEintrag& e, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(e.kennung) << ", "
        << ::testing::PrintToString(e.fuss_text) << ", "
        << ::testing::PrintToString(e.reg_text) << ", "
        << ::testing::PrintToString(e.listen_text) << "}";
}

inline void PrintTo(const Speicherfehler& f, std::ostream* os) {
    *os << "{" << ::testing::PrintToString(f.datei) << ", " << f.fehlernummer
        << "}";
}

}  // namespace disposition

namespace testhilfe {

// The library only takes bare names, so every test works inside its own
// fresh directory; parallel test processes never share one.
class Arbeitsordner : public ::testing::Test {
protected:
    void SetUp() override {
        zurueck_ = std::filesystem::current_path();
        std::string muster =
            (std::filesystem::temp_directory_path() / "disposition_test_XXXXXX")
                .string();
        ASSERT_NE(::mkdtemp(muster.data()), nullptr);
        ordner_ = muster;
        std::filesystem::current_path(ordner_);
    }

    void TearDown() override {
        std::filesystem::current_path(zurueck_);
        std::error_code fehler;
        std::filesystem::remove_all(ordner_, fehler);
    }

    // Names in the working directory, sorted, to spot stray files.
    static std::vector<std::string> Inhalt() {
        std::vector<std::string> namen;
        for (const auto& e : std::filesystem::directory_iterator("."))
            namen.push_back(e.path().filename().string());
        std::sort(namen.begin(), namen.end());
        return namen;
    }

    std::filesystem::path ordner_;
    std::filesystem::path zurueck_;
};

// Every row starts distinct and non-empty, so any row that is touched shows.
template <std::size_t N>
std::array<disposition::RegEintrag, N> Vorbelegt() {
    std::array<disposition::RegEintrag, N> t;
    for (std::size_t i = 0; i < N; ++i) {
        const disposition::Text n = disposition::Dekodieren1252(std::to_string(i));
        t[i] = {U"s", U"alt" + n, U"Alt" + n, U"Alt " + n};
    }
    return t;
}

inline void RohSchreiben(const std::filesystem::path& name,
                         const std::string& bytes) {
    std::ofstream aus(name, std::ios::binary | std::ios::trunc);
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(aus.good()) << name;
}

inline std::string RohLesen(const std::filesystem::path& name) {
    std::ifstream ein(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein),
            std::istreambuf_iterator<char>()};
}

// Items as lines, each ended with CR LF.
inline std::string Zeilen(const std::vector<std::string>& zeilen) {
    std::string bytes;
    for (const auto& z : zeilen) bytes += z + "\r\n";
    return bytes;
}

// Runs the work in a child process and returns its exit code, or 128 plus
// the signal that ended it (125 for an exception). The alarm turns a call
// that blocks (e.g. on a FIFO) into a failure instead of a hung test run;
// resource limits set in the child stay there.
inline int ImKind(const std::function<int()>& arbeit, unsigned sekunden = 10) {
    const pid_t kind = ::fork();
    if (kind == 0) {
        ::alarm(sekunden);
        int status = 125;
        // An exception must not carry the child on into the other tests.
        try {
            status = arbeit();
        } catch (...) {
        }
        ::_exit(status);
    }
    if (kind < 0) return -1;
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

}  // namespace testhilfe
