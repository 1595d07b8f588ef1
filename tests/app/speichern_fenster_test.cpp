/*
 * Clicks the save-and-quit button of a real window and compares what reaches the disk with exact
 * expected bytes. The fixture fills a working folder with a start list and two catalogues, and
 * Bearbeiten changes three tabs so that Erwartet can describe the result. EndeKlicken runs the
 * event loop and turns "ended" or "still running" into an exit code. File names carry the clock
 * time, so the tests note the time before and after the click and accept a name from that span.
 * The failure cases break the folder or the file size limit, check that the window stays open,
 * mend the cause and save again.
 */
#include "fensterhilfe.h"

#include <QObject>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;

// Local time without zero padding: 7 March 2024, 09:05:02 gives "Disposition2024-3-7-9-5-2.txt".
// tm_year counts from 1900 and tm_mon from 0, hence the two additions.
std::string Name(std::time_t t)
{
    std::tm z{};
    localtime_r(&t, &z);
    return "Disposition" + std::to_string(z.tm_year + 1900) + "-" + std::to_string(z.tm_mon + 1)
           + "-" + std::to_string(z.tm_mday) + "-" + std::to_string(z.tm_hour) + "-"
           + std::to_string(z.tm_min) + "-" + std::to_string(z.tm_sec) + ".txt";
}

// Both ends are included. A set, because two seconds can share a name when the clock is put back
// and a local hour repeats.
std::set<std::string> Namen(std::time_t von, std::time_t bis)
{
    std::set<std::string> n;
    for (std::time_t t = von; t <= bis; ++t)
        n.insert(Name(t));
    return n;
}

bool Beginnt(const std::string& s, const std::string& anfang)
{
    // Searching backwards from position 0 can match nowhere but at the start, so the rest of the
    // string is not scanned.
    return s.rfind(anfang, 0) == 0;
}

// Regular files a save made or left, the hidden temporary ones included.
std::vector<std::string> Gespeichert(const fs::path& ordner = ".")
{
    std::vector<std::string> v;
    for (const std::string& n : Inhalt(ordner)) {
        // Inhalt's names are joined to the folder before the directory test, as the folder need
        // not be the current one.
        if ((Beginnt(n, "Disposition") || Beginnt(n, ".Disposition") || n.find(".tmp") != n.npos)
            && !fs::is_directory(ordner / n))
            v.push_back(n);
    }
    return v;
}

// Clicks Ende from inside the event loop. 0 when the click ended the loop;
// 42 when the loop went on to its next round instead.
int EndeKlicken(Hauptfenster& f)
{
    // Context object of both timers. When the click ends the loop, the 42 timer may still be
    // pending; destroying waechter on return cancels it, so it cannot end a later exec().
    QObject waechter;
    QTimer::singleShot(0, &waechter, [&] {
        QTest::mouseClick(Ende(f), Qt::LeftButton);
        QTimer::singleShot(0, &waechter, [] { QCoreApplication::exit(42); });
    });
    return QApplication::exec();
}

std::vector<std::string> Vorgabe()
{
    std::vector<std::string> z(56, "Nicht belegt");
    z[0] = "r;16';Principal;Principal 16'";
    // Read with '-' as separator and written back with ';', so row 40 differs between input and
    // output even when nobody edits it.
    z[40] = "s-4';Oktave;Oktave 4'";
    z[55] = "R;2';Bauernfl\xF6te;Bauernfl\xF6te 2'";
    return z;
}

// What the console must write after Bearbeiten(): the separator is always
// ';', an empty Reg box is "Nicht belegt" whatever its row holds.
std::string Erwartet()
{
    std::vector<std::string> z(56, "Nicht belegt");
    // Row 20 is the second line of 08F.txt, picked in Bearbeiten. Rows 0 and 5 stay "Nicht
    // belegt": one lost its texts, the other got a register with an empty name.
    z[20] = "r;8';Rohrfl\xF6te;Rohrfl\xF6te 8' hell";
    z[40] = "s;4';Oktave;Oktave 4'";
    z[55] = "R;2';Bauernfl\xF6te;Bauernfl\xF6te 2'";
    std::string bytes;
    for (const std::string& s : z)
        bytes += s + "\r\n";
    return bytes;
}

class FensterSpeichern : public Arbeitsordner {
protected:
    void SetUp() override
    {
        Arbeitsordner::SetUp();
        Schreiben("Vorgabe.txt", Vorgabe());
        Schreiben("08F.txt",
                  {"s;8';Hohlfl\xF6te;Hohlfl\xF6te 8'", "r;8';Rohrfl\xF6te;Rohrfl\xF6te 8' hell"});
        Schreiben("16Z.txt", {"r;16';Posaune;Posaune 16'", "s;16';;ohne Namen"});
        // Listed last, so that the three files written above count as present before the save.
        vorher_ = Inhalt();
    }

    // Tab 0 loses its texts but keeps its row, tab 5 gets a register
    // without a name, tab 20 a red one.
    void Bearbeiten(Hauptfenster& f)
    {
        WippeKlicken(f, 0);
        ImPopupWaehlen(Fußlage(f), 7);
        WippeKlicken(f, 5);
        Waehlen(Fußlage(f), 1);
        Waehlen(Klangfamilie(f), 3);
        Waehlen(Register(f), 1);
        WippeKlicken(f, 20);
        Waehlen(Fußlage(f), 2);
        Waehlen(Klangfamilie(f), 0);
        ImPopupWaehlen(Register(f), 1);
        // The row still holds its name although the box was emptied; this is what makes row 0 of
        // Erwartet a real check.
        ASSERT_EQ(U8(f.Belegung()[0].reg_text), "Principal");
        ASSERT_EQ(U8(f.Belegung()[5].listen_text), "ohne Namen");
        ASSERT_TRUE(Ende(f)->isVisible());
    }

    // Saves and checks the one new file against the clock.
    void ErfolgreichSpeichern(Hauptfenster& f, const fs::path& ordner)
    {
        // The folder must hold no earlier save, since exactly one is expected. The span is widened
        // by a second each way: a click between 100 and 101 accepts the names of 99 to 102.
        const std::time_t von = std::time(nullptr);
        EXPECT_EQ(EndeKlicken(f), 0);
        const std::time_t bis = std::time(nullptr);
        const std::vector<std::string> neu = Gespeichert(ordner);
        ASSERT_EQ(neu.size(), 1u) << ::testing::PrintToString(Inhalt(ordner));
        EXPECT_EQ(Namen(von - 1, bis + 1).count(neu[0]), 1u) << neu[0];
        EXPECT_EQ(RohLesen(ordner / neu[0]), Erwartet());
    }

    std::vector<std::string> vorher_;
};

TEST_F(FensterSpeichern, EndeSchreibtUndBeendet)
{
    Hauptfenster f;
    f.VorgabeLaden();
    ZeigenUndAktivieren(f);
    Bearbeiten(f);
    ErfolgreichSpeichern(f, ".");
    // Nothing else appeared, and the fixtures are untouched.
    std::vector<std::string> jetzt = Inhalt();
    // One entry more, together with every old name still present, leaves room for exactly one new
    // file.
    EXPECT_EQ(jetzt.size(), vorher_.size() + 1);
    for (const std::string& n : vorher_)
        EXPECT_TRUE(std::find(jetzt.begin(), jetzt.end(), n) != jetzt.end()) << n;
    EXPECT_EQ(RohLesen("Vorgabe.txt"), [] {
        std::string b;
        for (const std::string& s : Vorgabe())
            b += s + "\r\n";
        return b;
    }());
}

TEST_F(FensterSpeichern, OhneAenderungGespeichertWieGeladen)
{
    Hauptfenster f;
    f.VorgabeLaden();
    Zeigen(f);
    const std::time_t von = std::time(nullptr);
    EXPECT_EQ(EndeKlicken(f), 0);
    const std::time_t bis = std::time(nullptr);
    const std::vector<std::string> neu = Gespeichert();
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(Namen(von - 1, bis + 1).count(neu[0]), 1u) << neu[0];
    std::vector<std::string> z = Vorgabe();
    z[40] = "s;4';Oktave;Oktave 4'";
    std::string b;
    for (const std::string& s : z)
        b += s + "\r\n";
    EXPECT_EQ(RohLesen(neu[0]), b);
}

// Keeps the process's file size limit low while it lives; a write past it
// fails with EFBIG instead of ending the process.
class Dateigroesse {
public:
    explicit Dateigroesse(rlim_t grenze)
    {
        getrlimit(RLIMIT_FSIZE, &alt_);
        // Ignored before the limit drops, because the default action of SIGXFSZ ends the process.
        alt_signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit neu = alt_;
        // Lowers just the soft limit; the hard one stays, so an unprivileged process may raise it
        // again.
        neu.rlim_cur = grenze;
        setrlimit(RLIMIT_FSIZE, &neu);
    }
    ~Dateigroesse() { Aufheben(); }
    // Can be called early; aktiv_ turns the destructor's second call into a no-op.
    void Aufheben()
    {
        if (aktiv_) {
            setrlimit(RLIMIT_FSIZE, &alt_);
            std::signal(SIGXFSZ, alt_signal_);
            aktiv_ = false;
        }
    }

private:
    rlimit alt_{};
    void (*alt_signal_)(int) = nullptr;
    bool aktiv_ = true;
};

struct Fehlerfall {
    std::string was;
    // A part of the message the window must show, not its whole text.
    std::string grund;
    // Sets up the failure; returns the step that mends it.
    std::function<std::function<void()>(const fs::path& ordner)> stoeren;
};

TEST_F(FensterSpeichern, FehlschlagBleibtImFensterUndLaesstNichtsZurueck)
{
    const std::vector<Fehlerfall> faelle = {
        {"Arbeitsordner entfernt",
         "Der Arbeitsordner wurde gelöscht. In diesem Programmlauf lässt sich nicht mehr "
         "speichern, nur noch das Fenster schließen.",
         [](const fs::path& ordner) -> std::function<void()> {
             // The process stays inside the deleted folder, so relative paths no longer lead to a
             // place where a file can be created.
             fs::create_directory(ordner / "weg");
             fs::current_path(ordner / "weg");
             fs::remove(ordner / "weg");
             // Only a test can mend this: the user cannot move the process
             // into another folder.
             return [ordner] { fs::current_path(ordner); };
         }},
        {"Ordner unter jedem möglichen Namen", "Unter diesem Namen steht ein Ordner",
         [](const fs::path& ordner) -> std::function<void()> {
             // Blocks 123 seconds' worth of names, so the click must come within two minutes. The
             // mending step reuses the captured time to rebuild the same names.
             const std::time_t jetzt = std::time(nullptr);
             for (const std::string& n : Namen(jetzt - 2, jetzt + 120))
                 fs::create_directory(ordner / n);
             return [ordner, jetzt] {
                 for (const std::string& n : Namen(jetzt - 2, jetzt + 120))
                     fs::remove(ordner / n);
             };
         }},
        {"Datei wird zu groß", "Die Datei wird zu groß",
         [](const fs::path&) -> std::function<void()> {
             // 200 bytes are surely too few: the 53 unassigned rows alone take 53 * 14 = 742
             // bytes. Held by shared_ptr because std::function needs a copyable callable; the last
             // copy to go lifts the limit if nobody has.
             auto grenze = std::make_shared<Dateigroesse>(200);
             return [grenze] { grenze->Aufheben(); };
         }},
    };
    for (const Fehlerfall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Hauptfenster f;
        f.VorgabeLaden();
        ZeigenUndAktivieren(f);
        Bearbeiten(f);
        Zustand soll = Aufnehmen(f);
        // Taken before the disturbance and through ordner_, as "." is unusable in the first case.
        const std::vector<std::string> inhalt = Inhalt(ordner_);

        const std::function<void()> beheben = fall.stoeren(ordner_);
        const std::time_t von = std::time(nullptr);
        const int status = EndeKlicken(f);
        const std::time_t bis = std::time(nullptr);
        const QString meldung = Speicherfehler(f)->text();
        // Mended before the checks: the blocking folders must be gone for the listing to match
        // inhalt, and a failed check must not leave the process limited.
        beheben();

        EXPECT_EQ(status, 42) << "the event loop ended although nothing was saved";
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(Speicherfehler(f)->isVisible());
        bool name_genannt = false;
        for (const std::string& n : Namen(von - 1, bis + 1))
            name_genannt = name_genannt || meldung.contains(QString::fromStdString(n));
        EXPECT_TRUE(name_genannt) << meldung.toStdString();
        EXPECT_TRUE(meldung.contains(QString::fromStdString(fall.grund))) << meldung.toStdString();
        // The one difference allowed against the state recorded before the click.
        soll.sichtbar[3] = true;
        ErwarteGleich(soll, Aufnehmen(f));
        EXPECT_EQ(Inhalt(ordner_), inhalt);
        EXPECT_EQ(Gespeichert(ordner_), std::vector<std::string>{});

        // Mended, the same click saves and ends.
        ErfolgreichSpeichern(f, ordner_);
        // The next case expects exactly one saved file again, so this one has to go.
        for (const std::string& n : Gespeichert(ordner_))
            fs::remove(ordner_ / n);
    }
}

TEST_F(FensterSpeichern, WippenklickNachFehlschlagZeigtWiederDenRahmen)
{
    Hauptfenster f;
    f.VorgabeLaden();
    ZeigenUndAktivieren(f);
    fs::create_directory(ordner_ / "weg");
    fs::current_path(ordner_ / "weg");
    fs::remove(ordner_ / "weg");
    EXPECT_EQ(EndeKlicken(f), 42);
    // Returning to a valid folder does not clear the message; the assertion below shows it still
    // there until the rocker is clicked.
    fs::current_path(ordner_);
    ASSERT_TRUE(Speicherfehler(f)->isVisible());
    WippeKlicken(f, 3);
    EXPECT_FALSE(Speicherfehler(f)->isVisible());
    EXPECT_TRUE(RegWahl(f)->isVisible());
    EXPECT_FALSE(Ende(f)->isVisible());
}

}  // namespace
