// Names of data files that are no regular files.

#include "robusthilfe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace robust {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;

class SonderdateienTest : public testhilfe::Arbeitsordner {};

// 0 when every reader took the name as missing; a bit for each that did not.
// Run in a child process, so that a call blocking on a FIFO is ended by the
// alarm instead of hanging the test run.
int AllesFehlt(const Text& name) {
    int fehler = 0;
    if (DateiVorhanden(name)) fehler |= 1;
    {
        Datendatei d;
        if (d.ZumLesenOeffnen(name) || d.Offen()) fehler |= 2;
    }
    {
        const Vorgabe v = VorgabeLesen(name);
        if (!v.gezeigt.empty() || v.belegung != testhilfe::Vorbelegt<wippen>()) fehler |= 4;
    }
    {
        const Katalog k = KatalogLesen(name);
        if (k.anzahl != 0 || !k.liste.empty() ||
            k.auswahl != testhilfe::Vorbelegt<auswahl_zeilen>())
            fehler |= 8;
    }
    return fehler;
}

TEST_F(SonderdateienTest, ZaehlenAlsFehlendUndBlockierenNie) {
    struct Art {
        const char* was;
        std::function<void(const std::string&)> anlegen;
        fs::file_type typ;
    };
    const Art arten[] = {
        {"Ordner", [](const std::string& n) { fs::create_directory(n); },
         fs::file_type::directory},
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

}  // namespace
}  // namespace robust
