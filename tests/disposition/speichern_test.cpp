/*
 * Tests saving a Belegung to disk: the file name, the bytes of each line, and what remains when
 * saving fails. DispositionSchreiben returns nothing on success and otherwise a Speicherfehler
 * with the file name and error number. The tests expect a save to go through a second file that is
 * synced, renamed over the target and followed by a sync of the folder, so an abort before the
 * rename leaves the old file as it was. SyncTest watches these steps by swapping the function
 * pointer festschreiben, and the last test loads a saved file back through VorgabeLaden.
 */
#include "belegung.h"
#include "datendatei.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace disposition {
namespace {

namespace fs = std::filesystem;
using testhilfe::ImKind;
using testhilfe::Inhalt;
using testhilfe::RohLesen;
using testhilfe::RohSchreiben;

// The expected bytes of a run of unassigned rows, 14 per line.
std::string NichtBelegtZeilen(int anzahl)
{
    std::string s;
    for (int i = 0; i < anzahl; ++i)
        s += "Nicht belegt\r\n";
    return s;
}

// The numbers are joined without padding, so sorting by name is not sorting by time: 2025-10 comes
// before 2025-3.
TEST(DateinameBilden, OhneFuehrendeNullen)
{
    struct Fall {
        int j, mo, t, h, mi, s;
        Text name;
    };
    const Fall faelle[] = {
        {2025, 3, 7, 9, 5, 7, U"Disposition2025-3-7-9-5-7.txt"},
        {2024, 12, 31, 23, 59, 0, U"Disposition2024-12-31-23-59-0.txt"},
        {2025, 1, 1, 0, 0, 0, U"Disposition2025-1-1-0-0-0.txt"},
        {2026, 11, 28, 14, 30, 45, U"Disposition2026-11-28-14-30-45.txt"},
        {2030, 10, 10, 10, 10, 10, U"Disposition2030-10-10-10-10-10.txt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::PrintToString(f.name));
        EXPECT_EQ(DateinameBilden(f.j, f.mo, f.t, f.h, f.mi, f.s), f.name);
    }
}

class SpeichernTest : public testhilfe::Arbeitsordner {
protected:
    // 200 bytes let the save start but never finish a file of 56 lines.
    static int MitKleinerDateigrenze(const Text& name, const Belegung& b, const RegTexte& r)
    {
        // Hard and soft limit are both lowered, and an ordinary process cannot raise the hard one
        // again. This may therefore run only in a child process.
        const rlimit grenze{200, 200};
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            return 3;
        // By default this signal ends the process when the limit is crossed. Once it is ignored,
        // the write fails with EFBIG instead, and that is the error the save has to hand on.
        std::signal(SIGXFSZ, SIG_IGN);
        const std::optional<Speicherfehler> f = DispositionSchreiben(name, b, r);
        // Exit codes for the parent: 0 is the expected error, 1 a save that wrongly succeeded, 2 a
        // wrong name or error number, 3 a limit that could not be set.
        if (!f)
            return 1;
        return f->datei == name && f->fehlernummer == EFBIG ? 0 : 2;
    }

    static void Gefuellt(Belegung& b, RegTexte& r)
    {
        // Each row gives a line of 29 bytes, 1624 for all 56, far beyond the limit of 200.
        for (int i = 0; i < wippen; ++i) {
            b[i] = {U"r", U"8'", U"Prinzipal", U"Prinzipal 8'"};
            r[i] = U"Prinzipal";
        }
    }
};

// Unassigned rows are written too, so a line's position in the file is its row number.
TEST_F(SpeichernTest, AllesLeerGibtNurNichtBelegt)
{
    EXPECT_EQ(DispositionSchreiben(U"d.txt", Belegung{}, RegTexte{}), std::nullopt);
    EXPECT_EQ(RohLesen("d.txt"), NichtBelegtZeilen(wippen));
}

TEST_F(SpeichernTest, ZeilenNachRegText)
{
    Belegung b;
    RegTexte r;
    b[0] = {U"r", U"8'", U"Prinzipal", U"Prinzipal 8'"};
    r[0] = U"Prinzipal";
    // A row left behind after the tab was emptied.
    b[1] = {U"x", U"4'", U"Oktave", U"Oktave 4'"};
    // Identifier and foot are set, but r[2] stays empty, so this row counts as unassigned.
    b[2] = {U"r", U"16'", U"", U""};
    // Only an empty reg text decides, blanks are text.
    b[3] = {U"x", U"4'", U"Flöte", U"Flöte 4'"};
    r[3] = U"  ";
    b[4] = {U"ß", U"2'", U"Blockflöte", U"Blockflöte 2' €"};
    r[4] = U"Blockflöte";
    // The line comes from the row, not from the reg text.
    b[5] = {U"r", U"8'", U"Gedackt", U"Gedackt 8';alt"};
    r[5] = U"anders";
    // The reverse case: there is a reg text but the row itself is empty, so its four empty fields
    // give the line ;;;.
    r[6] = U"x";
    b[55] = {U"r", U"", U"Tremulant", U"Tremulant"};
    r[55] = U"Tremulant";

    std::string erwartet = "r;8';Prinzipal;Prinzipal 8'\r\n"
                           "Nicht belegt\r\n"
                           "Nicht belegt\r\n"
                           "x;4';Fl\xF6te;Fl\xF6te 4'\r\n"
                           "\xDF;2';Blockfl\xF6te;Blockfl\xF6te 2' \x80\r\n"
                           "r;8';Gedackt;Gedackt 8';alt\r\n"
                           ";;;\r\n";
    // Rows 7 to 54 are untouched, which makes 48 lines between the seven above and row 55.
    erwartet += NichtBelegtZeilen(48);
    erwartet += "r;;Tremulant;Tremulant\r\n";

    EXPECT_EQ(DispositionSchreiben(U"d.txt", b, r), std::nullopt);
    EXPECT_EQ(RohLesen("d.txt"), erwartet);
    // The folder listing shows that no helper file is left after a successful save.
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"d.txt"});
}

TEST_F(SpeichernTest, ErsetztLaengereDateiGanz)
{
    // 10000 bytes are more than the new file has, so an old tail would show in the comparison.
    RohSchreiben("d.txt", std::string(10000, 'x'));
    Belegung b;
    RegTexte r;
    b[0] = {U"r", U"8'", U"Prinzipal", U"Prinzipal 8'"};
    r[0] = U"Prinzipal";
    EXPECT_EQ(DispositionSchreiben(U"d.txt", b, r), std::nullopt);
    EXPECT_EQ(RohLesen("d.txt"), "r;8';Prinzipal;Prinzipal 8'\r\n" + NichtBelegtZeilen(wippen - 1));
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"d.txt"});
}

// A file cannot be renamed over a directory. The save must report this and leave the directory,
// its content and the surrounding folder unchanged.
TEST_F(SpeichernTest, VerzeichnisAlsNameBleibt)
{
    fs::create_directory("d.txt");
    RohSchreiben("d.txt/drin", "drin");
    const std::optional<Speicherfehler> f = DispositionSchreiben(U"d.txt", Belegung{}, RegTexte{});
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->datei, U"d.txt");
    // Only the presence of an error number is required here, not a particular one.
    EXPECT_NE(f->fehlernummer, 0);
    EXPECT_TRUE(fs::is_directory("d.txt"));
    EXPECT_EQ(RohLesen("d.txt/drin"), "drin");
    // Exactly one entry inside means that the save did not put a file into the directory either.
    EXPECT_EQ(std::distance(fs::directory_iterator("d.txt"), fs::directory_iterator()), 1);
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"d.txt"});
}

TEST_F(SpeichernTest, AbbruchHinterlaesstKeineDatei)
{
    Belegung b;
    RegTexte r;
    Gefuellt(b, r);
    // The child works in the same directory, so the parent sees what it left behind, while the
    // size limit ends with the child.
    EXPECT_EQ(ImKind([&] { return MitKleinerDateigrenze(U"d.txt", b, r); }), 0);
    EXPECT_EQ(Inhalt(), std::vector<std::string>{});
}

TEST_F(SpeichernTest, AbbruchLaesstAlteDateiStehen)
{
    // The old file differs from what the save would write, so a partial or complete replacement
    // would be noticed.
    const std::string alt = NichtBelegtZeilen(wippen);
    RohSchreiben("d.txt", alt);
    Belegung b;
    RegTexte r;
    Gefuellt(b, r);
    EXPECT_EQ(ImKind([&] { return MitKleinerDateigrenze(U"d.txt", b, r); }), 0);
    EXPECT_EQ(RohLesen("d.txt"), alt);
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"d.txt"});
}

// What the disk was asked to keep, and when.
struct SyncAufruf {
    // Separates the sync of the folder from that of the file.
    bool ordner = false;
    ino_t inode = 0;
    off_t groesse = 0;
    // d.txt at that moment; "-" when there was none.
    std::string ziel;
};

// These are globals because festschreiben is a plain function pointer and its replacement cannot
// carry state of its own. SyncTest resets them before each test.
std::vector<SyncAufruf> sync_aufrufe;
int sync_fehler_datei = 0;
int sync_fehler_ordner = 0;

// Stands in for the real sync: it records the call first, then either fails with the preset error
// or really syncs. Recording first means that a failing call is listed too.
int SyncBeobachten(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return -1;
    // The descriptor is all there is to go by, so its file type decides whether this is the file
    // or the folder, and with it which preset error applies.
    const bool ordner = S_ISDIR(st.st_mode);
    sync_aufrufe.push_back(
        {ordner, st.st_ino, st.st_size, fs::exists("d.txt") ? RohLesen("d.txt") : "-"});
    if (const int fehler = ordner ? sync_fehler_ordner : sync_fehler_datei) {
        // The caller reads errno after a result of -1, just as with fsync itself.
        errno = fehler;
        return -1;
    }
    return ::fsync(fd);
}

class SyncTest : public SpeichernTest {
protected:
    // The working directory has to be set up first. The original function is kept before it is
    // replaced, so that TearDown can put it back.
    void SetUp() override
    {
        SpeichernTest::SetUp();
        sync_aufrufe.clear();
        sync_fehler_datei = sync_fehler_ordner = 0;
        alt_ = festschreiben;
        festschreiben = SyncBeobachten;
    }
    void TearDown() override
    {
        // The pointer is global, so without this later tests in the same process would still go
        // through the observer.
        festschreiben = alt_;
        SpeichernTest::TearDown();
    }

    int (*alt_)(int) = nullptr;
};

// The order is what makes a save survive a crash: the new bytes must be on disk before the name
// points to them, and the renamed entry is on disk only after the folder is synced.
TEST_F(SyncTest, DateiVorDemUmbenennenOrdnerDanach)
{
    RohSchreiben("d.txt", "alt\r\n");
    Belegung b;
    RegTexte r;
    Gefuellt(b, r);
    ASSERT_EQ(DispositionSchreiben(U"d.txt", b, r), std::nullopt);
    const std::string neu = RohLesen("d.txt");
    struct stat st {};
    ASSERT_EQ(::stat("d.txt", &st), 0);

    ASSERT_EQ(sync_aufrufe.size(), 2u);
    // The file that became d.txt, with all its bytes, while the old one
    // still stood under the name.
    EXPECT_FALSE(sync_aufrufe[0].ordner);
    // A rename keeps the inode, so equal numbers prove that the file synced under its earlier name
    // is the one now called d.txt.
    EXPECT_EQ(sync_aufrufe[0].inode, st.st_ino);
    EXPECT_EQ(sync_aufrufe[0].groesse, static_cast<off_t>(neu.size()));
    EXPECT_EQ(sync_aufrufe[0].ziel, "alt\r\n");
    // Then the folder, once the name points to the new file.
    EXPECT_TRUE(sync_aufrufe[1].ordner);
    EXPECT_EQ(sync_aufrufe[1].ziel, neu);
    EXPECT_EQ(Inhalt(), std::vector<std::string>{"d.txt"});
}

// An error from either sync makes the whole save a failure, except for EINVAL, which counts as
// success.
TEST_F(SyncTest, FehlschlagIstFehlgeschlagenesSpeichern)
{
    // datei and ordner are the error numbers the two syncs shall fail with, 0 for a real sync. An
    // empty fehlernummer means that the save must succeed.
    struct Fall {
        const char* was;
        const char* alt;  // nullptr: no file of the name before
        int datei, ordner;
        std::optional<int> fehlernummer;
        // d.txt afterwards: "" missing, "alt" untouched, "neu" complete.
        std::string danach;
    };
    const Fall faelle[] = {
        {"Datei", "alt\r\n", EIO, 0, EIO, "alt"},
        {"Datei, ohne alte", nullptr, ENOSPC, 0, ENOSPC, ""},
        // The rename is done by then; the file stands complete, but the
        // disk may forget it, so the program must not end.
        {"Ordner", "alt\r\n", 0, EIO, EIO, "neu"},
        // A file system that cannot sync at all leaves nothing to wait for.
        {"kein Sync moeglich", "alt\r\n", EINVAL, EINVAL, std::nullopt, "neu"},
    };
    Belegung b;
    RegTexte r;
    Gefuellt(b, r);
    // The expected bytes come from a save without preset errors. That file is removed again,
    // because the folder listing below may contain d.txt at most.
    ASSERT_EQ(DispositionSchreiben(U"soll.txt", b, r), std::nullopt);
    const std::string neu = RohLesen("soll.txt");
    fs::remove("soll.txt");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts without the file the previous one left. Removing a missing file is no
        // error here.
        fs::remove("d.txt");
        if (f.alt)
            RohSchreiben("d.txt", f.alt);
        sync_fehler_datei = f.datei;
        sync_fehler_ordner = f.ordner;
        const std::optional<Speicherfehler> fehler = DispositionSchreiben(U"d.txt", b, r);
        if (f.fehlernummer) {
            ASSERT_TRUE(fehler.has_value());
            EXPECT_EQ(fehler->datei, U"d.txt");
            EXPECT_EQ(fehler->fehlernummer, *f.fehlernummer);
        } else {
            EXPECT_EQ(fehler, std::nullopt);
        }
        // No temporary file is left behind.
        EXPECT_EQ(Inhalt(), f.danach.empty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{"d.txt"});
        // After a failed file sync the old bytes must still be there. After a failed folder sync
        // the new file is already in place and complete, although an error is reported.
        if (f.danach == "alt") {
            EXPECT_EQ(RohLesen("d.txt"), f.alt);
        } else if (f.danach == "neu") {
            EXPECT_EQ(RohLesen("d.txt"), neu);
        }
    }
}

// What was saved must come back equal, row by row, with a callback for each assigned row.
TEST_F(SpeichernTest, GespeichertesKommtAlsVorgabeZurueck)
{
    Belegung b;
    RegTexte r;
    b[0] = {U"r", U"8'", U"Prinzipal", U"Prinzipal 8'"};
    r[0] = U"Prinzipal";
    // The list text itself contains a semicolon. The line is x;;Gedackt;Gedackt;alt, so only the
    // first three semicolons may separate fields when it is read back.
    b[1] = {U"x", U"", U"Gedackt", U"Gedackt;alt"};
    r[1] = U"Gedackt";
    b[2] = {U"r", U"4'", U"Oktave", U"Oktave 4'"};  // reg text empty
    b[17] = {U"ö", U"2'", U"Blockflöte", U"Blockflöte 2' ß €"};
    r[17] = U"Blockflöte";
    // The reg text consists of a blank, so the row counts as assigned and is saved as r;;; with
    // three empty fields. It has to come back as such and not as an unassigned row.
    b[30] = {U"r", U"", U"", U""};
    r[30] = U" ";
    b[55] = {U"R", U"16'", U"Subbass", U"Subbass 16'"};
    r[55] = U"Subbass";

    ASSERT_EQ(DispositionSchreiben(U"Disposition2025-3-7-9-5-7.txt", b, r), std::nullopt);
    // VorgabeLaden is given no name. The saved file is therefore copied to the one it reads from.
    fs::copy_file("Disposition2025-3-7-9-5-7.txt", "Vorgabe.txt");

    Belegung geladen;
    std::vector<std::pair<int, RegEintrag>> aufrufe;
    // The calls are collected with their row numbers, so that order and repetition can be checked
    // as well.
    VorgabeLaden(geladen, [&](int w, const RegEintrag& e) { aufrufe.emplace_back(w, e); });

    std::vector<std::pair<int, RegEintrag>> erwartet;
    for (int i = 0; i < wippen; ++i) {
        SCOPED_TRACE(i);
        // Row 2 has content but no reg text. It was saved as unassigned and thus comes back empty
        // and without a callback.
        if (r[i].empty()) {
            EXPECT_EQ(geladen[i], RegEintrag{});
        } else {
            EXPECT_EQ(geladen[i], b[i]);
            erwartet.emplace_back(i, b[i]);
        }
    }
    EXPECT_EQ(aufrufe, erwartet);
    // Rows 0, 1, 17, 30 and 55. The fixed number guards against the comparison above passing with
    // two empty lists.
    EXPECT_EQ(erwartet.size(), 5u);
}

}  // namespace
}  // namespace disposition
