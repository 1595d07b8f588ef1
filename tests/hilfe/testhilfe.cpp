/*
 * Gives the tests a folder, raw files, a child process and checked loads. The fixture changes the
 * current directory of the whole process, so bare file names land in the test's folder until
 * TearDown goes back. The load helpers copy a start table, load over it and record the calls; the
 * checks derive the expected table from a start table too, so a test must give both the same one.
 */
#include "testhilfe.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace disposition {

// Must stand in the namespace of its type, because GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const RegEintrag& e, std::ostream* os)
{
    *os << "{" << ::testing::PrintToString(e.kennung) << ", "
        << ::testing::PrintToString(e.fuss_text) << ", " << ::testing::PrintToString(e.reg_text)
        << ", " << ::testing::PrintToString(e.listen_text) << "}";
}

void PrintTo(const Speicherfehler& f, std::ostream* os)
{
    *os << "{" << ::testing::PrintToString(f.datei) << ", " << f.fehlernummer << "}";
}

}  // namespace disposition

namespace testhilfe {

namespace fs = std::filesystem;
using namespace disposition;

void Arbeitsordner::SetUp()
{
    // Saved before anything can fail: GoogleTest runs TearDown even after a fatal failure in
    // SetUp, and TearDown needs this path.
    zurueck_ = fs::current_path();
    std::string muster = (fs::temp_directory_path() / "tabulon_test_XXXXXX").string();
    // mkdtemp writes the final name over the six X in place, so it needs the string's own writable
    // buffer.
    ASSERT_NE(::mkdtemp(muster.data()), nullptr);
    ordner_ = muster;
    fs::current_path(ordner_);
}

void Arbeitsordner::TearDown()
{
    // Leaves the folder before deleting it, so that the process does not stay in a removed
    // directory.
    fs::current_path(zurueck_);
    std::error_code fehler;
    fs::remove_all(ordner_, fehler);
}

std::vector<std::string> Inhalt(const fs::path& ordner)
{
    std::vector<std::string> namen;
    std::error_code fehler;
    for (const auto& e : fs::directory_iterator(ordner, fehler))
        namen.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting lets two listings be compared directly.
    std::sort(namen.begin(), namen.end());
    return namen;
}

void RohSchreiben(const fs::path& name, const std::string& bytes)
{
    std::ofstream aus(name, std::ios::binary | std::ios::trunc);
    aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failure here leaves only this function; the calling test runs on unless it checks for it.
    ASSERT_TRUE(aus.good()) << name;
}

std::string RohLesen(const fs::path& name)
{
    // A file that cannot be opened gives an empty string, just like an empty file.
    std::ifstream ein(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

std::string Zeilen(const std::vector<std::string>& zeilen)
{
    std::string bytes;
    for (const auto& z : zeilen)
        bytes += z + "\r\n";
    return bytes;
}

int ImKind(const std::function<int()>& arbeit, unsigned sekunden)
{
    // The child works on a copy of the memory, so changes made by arbeit and failures GoogleTest
    // records there do not reach the parent; only the exit status does, cut to its low 8 bits.
    // Ending with _exit skips exit handlers and the flushing of output buffers copied by the fork.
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
    // A failed fork or wait gives -1, which no child status can, as those start at 0.
    if (kind < 0)
        return -1;
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind)
        return -1;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

Katalog KatalogLesen(const Text& name, const Auswahl& vorher)
{
    Katalog k;
    k.auswahl = vorher;
    k.anzahl = KatalogLaden(
        name, k.auswahl, [&](int index, const Text& text) { k.liste.emplace_back(index, text); });
    return k;
}

void KatalogPruefen(const Katalog& k, const std::vector<RegEintrag>& neu, const Auswahl& vorher)
{
    EXPECT_EQ(k.anzahl, static_cast<int>(neu.size()));
    std::vector<Listeneintrag> liste;
    for (std::size_t i = 0; i < neu.size(); ++i)
        liste.emplace_back(static_cast<int>(i), neu[i].listen_text);
    EXPECT_EQ(k.liste, liste);
    for (std::size_t i = 0; i < k.liste.size(); ++i) {
        const int index = k.liste[i].first;
        EXPECT_EQ(index, static_cast<int>(i));
        // Keeps a wrong index, already reported above, from reading outside the table.
        if (index >= 0 && index < auswahl_zeilen) {
            EXPECT_EQ(k.liste[i].second, k.auswahl[index].listen_text);
        }
    }
    // With two entries in neu, rows 0 and 1 must equal them and every row from 2 on must equal
    // vorher.
    for (std::size_t i = 0; i < auswahl_zeilen; ++i)
        EXPECT_EQ(k.auswahl[i], i < neu.size() ? neu[i] : vorher[i]) << "Zeile " << i;
}

Vorgabe VorgabeLesen(const Text& name, const Belegung& vorher)
{
    Vorgabe v;
    v.belegung = vorher;
    VorgabeLaden(
        v.belegung,
        [&](int wippe, const RegEintrag& e) {
            // Shown right after the row was filled, with what it now holds.
            if (wippe >= 0 && wippe < wippen) {
                EXPECT_EQ(e, v.belegung[wippe]);
            } else {
                ADD_FAILURE() << "tab " << wippe;
            }
            v.aufrufe.emplace_back(wippe, e);
        },
        name);
    return v;
}

void VorgabePruefen(const Vorgabe& v, const std::vector<Aufruf>& neu, const Belegung& vorher)
{
    EXPECT_EQ(v.aufrufe, neu);
    Belegung soll = vorher;
    // The tab numbers in neu index the table unchecked, so they must lie between 0 and wippen - 1.
    for (const auto& [wippe, e] : neu)
        soll[wippe] = e;
    for (int i = 0; i < wippen; ++i)
        EXPECT_EQ(v.belegung[i], soll[i]) << "Wippe " << i;
}

}  // namespace testhilfe
