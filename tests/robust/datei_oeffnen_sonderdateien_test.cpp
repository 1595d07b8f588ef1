// Names of data files that are no regular files.

#include "robusthilfe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace robust {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;

class DateiOeffnenSonderdateien : public testhilfe::Arbeitsordner {};

// 0 when every reader took the name as missing; a bit for each that did not.
// Run in a child process, so that a call blocking on a FIFO is ended by the
// alarm instead of hanging the test run.
int AllesFehlt(const Text& name)
{
    int fehler = 0;
    if (DateiVorhanden(name))
        fehler |= 1;
    {
        Datendatei d;
        if (d.ZumLesenOeffnen(name) || d.Offen())
            fehler |= 2;
    }
    {
        const Vorgabe v = VorgabeLesen(name);
        if (!v.aufrufe.empty() || v.belegung != testhilfe::Vorbelegt<wippen>())
            fehler |= 4;
    }
    {
        const Katalog k = KatalogLesen(name);
        if (k.anzahl != 0 || !k.liste.empty()
            || k.auswahl != testhilfe::Vorbelegt<auswahl_zeilen>())
            fehler |= 8;
    }
    return fehler;
}

TEST_F(DateiOeffnenSonderdateien, ZaehlenAlsFehlendUndBlockierenNie)
{
    struct Art {
        const char* was;
        std::function<void(const std::string&)> anlegen;
        fs::file_type typ;
    };
    const Art arten[] = {
        {"Ordner", [](const std::string& n) { fs::create_directory(n); }, fs::file_type::directory},
        {"FIFO", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0600), 0); },
         fs::file_type::fifo},
        {"toter Verweis", [](const std::string& n) { fs::create_symlink("fehlt.txt", n); },
         fs::file_type::symlink},
        {"Verweis auf eine FIFO",
         [](const std::string& n) {
             ASSERT_EQ(::mkfifo("echte_fifo", 0600), 0);
             fs::create_symlink("echte_fifo", n);
         },
         fs::file_type::symlink},
        {"Verweis auf einen Ordner",
         [](const std::string& n) {
             fs::create_directory("echter_ordner");
             fs::create_symlink("echter_ordner", n);
         },
         fs::file_type::symlink},
    };
    for (const Art& art : arten) {
        for (const std::string name : {"Vorgabe.txt", "08F.txt", "MI.txt"}) {
            SCOPED_TRACE(std::string(art.was) + " als " + name);
            for (const auto& e : fs::directory_iterator("."))
                fs::remove_all(e.path());
            art.anlegen(name);
            const std::vector<std::string> vorher = Inhalt();
            const Text n = Dekodieren1252(name);
            // 0: all fine; 128 + 14: the alarm ended a blocked call.
            EXPECT_EQ(ImKind([&] { return AllesFehlt(n); }, 5), 0);
            // Nothing was created or replaced.
            EXPECT_EQ(fs::symlink_status(name).type(), art.typ);
            EXPECT_EQ(Inhalt(), vorher);
        }
    }
}

// A thread puts a FIFO or a link to an endless device under the name and a
// regular file back, again and again, while the readers test and open it:
// whatever stands there at the moment of the open, no reader blocks or reads
// anything but the regular file. Run in a child, where the alarm ends a
// reader that blocks; the result is 0 when all went right.
int UntergeschobenLesen(const char* fremd)
{
    const Text name = U"08F.txt";
    const RegEintrag soll{U"r", U"8'", U"A", U"A 8'"};
    std::atomic<bool> halt{false};
    std::thread tauscher([&] {
        while (!halt) {
            ::link(fremd, "tausch");
            std::rename("tausch", "08F.txt");
            ::link("echt.txt", "tausch");
            std::rename("tausch", "08F.txt");
        }
    });
    int fehler = 0;
    const auto lesen = [&](Datendatei& d) {
        Text z;
        if (!d.ElementLesen(z) || z != U"r;8';A;A 8'" || !d.DateiEnde())
            fehler |= 1;
    };
    // Both must have happened often, or the swaps did not reach the readers.
    int gelesen = 0;
    int fehlend = 0;
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < bis || gelesen < 20 || fehlend < 20) {
        {
            Datendatei d;
            if (d.ZumLesenOeffnen(name)) {
                lesen(d);
                ++gelesen;
            } else {
                ++fehlend;
            }
        }
        // As the callers do: the name is tested, then opened.
        if (DateiVorhanden(name)) {
            Datendatei d;
            if (d.ZumLesenOeffnen(name))
                lesen(d);
        }
        Auswahl a{};
        const int n = KatalogLaden(name, a, nullptr);
        if (n > 1 || (n == 1 && a[0] != soll))
            fehler |= 2;
        Belegung b{};
        VorgabeLaden(b, nullptr, name);
        for (int i = 1; i < wippen; ++i)
            if (b[i] != RegEintrag{})
                fehler |= 4;
        if (b[0] != RegEintrag{} && b[0] != soll)
            fehler |= 4;
    }
    halt = true;
    tauscher.join();
    return fehler;
}

TEST_F(DateiOeffnenSonderdateien, UntergeschobenNachDerPruefung)
{
    testhilfe::RohSchreiben("echt.txt", "r;8';A;A 8'\r\n");
    struct Art {
        const char* was;
        std::function<void()> anlegen;
    };
    const Art arten[] = {
        {"FIFO", [] { ASSERT_EQ(::mkfifo("fremd", 0600), 0); }},
        {"Verweis auf /dev/zero", [] { fs::create_symlink("/dev/zero", "fremd"); }},
    };
    for (const Art& art : arten) {
        SCOPED_TRACE(art.was);
        fs::remove("fremd");
        fs::remove("08F.txt");
        art.anlegen();
        fs::copy_file("echt.txt", "08F.txt");
        // 128 + 14: the alarm ended a reader that blocked or read on and on.
        EXPECT_EQ(ImKind([&] { return UntergeschobenLesen("fremd"); }, 5), 0)
            << "1: open, 2: catalogue, 4: Vorgabe.txt";
    }
}

}  // namespace
}  // namespace robust
