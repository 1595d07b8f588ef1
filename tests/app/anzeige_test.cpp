/*
 * Checks what a Hauptfenster shows and stores, first after loading "Vorgabe.txt" and then after
 * single calls that recolour or relabel its tabs. The tests put that file into the working folder,
 * build a window, call VorgabeLaden and read the controls back through the helpers. Where a call
 * must leave the rest alone, a snapshot from Aufnehmen taken before is compared with one taken
 * after. The last test goes further and reads pixels from a grab of the whole window. The load
 * uses a relative file name, so a file left by an earlier case would be picked up by the next
 * window.
 */
#include "fensterhilfe.h"

#include <QImage>
#include <QPixmap>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace fensterhilfe;
using disposition::RegEintrag;

class FensterAnzeige : public Arbeitsordner {};

// No file is written here, so VorgabeLaden finds nothing and the window has to keep its initial
// state.
TEST_F(FensterAnzeige, StartOhneVorgabe)
{
    Hauptfenster f;
    f.VorgabeLaden();
    // QApplication::focusWidget() only reports a widget of the active window, so the focus checks
    // at the end need more than Zeigen.
    ZeigenUndAktivieren(f);

    for (int i = 0; i < 56; ++i) {
        for (const Textfeld* t : {Reg(f, i), Fuß(f, i)}) {
            SCOPED_TRACE(t->objectName().toStdString());
            EXPECT_EQ(U8(t->Text()), "");
            EXPECT_EQ(Rgb(t->Hintergrund()), Rgb(grau));
            EXPECT_EQ(Rgb(t->Textfarbe()), Rgb(schwarz));
            EXPECT_TRUE(t->isVisible());
        }
        EXPECT_EQ(f.Belegung()[i], RegEintrag{});
    }
    EXPECT_FALSE(RegWahl(f)->isVisible());
    EXPECT_FALSE(Keine_Datei(f)->isVisible());
    EXPECT_FALSE(Speicherfehler(f)->isVisible());
    EXPECT_TRUE(Ende(f)->isVisible());
    EXPECT_TRUE(Ende(f)->isEnabled());

    EXPECT_TRUE(Fußlage(f)->isEnabled());
    EXPECT_EQ(Feld(Fußlage(f)), "Fußlage");
    EXPECT_EQ(Eintraege(Fußlage(f)),
              (std::vector<std::string>{"32' Lage", "16' Lage", "8' Lage", "4' Lage", "2' Lage",
                                        "1' Lage", "Mixturen", "Nicht belegt"}));
    // No item is chosen although the field reads "Fußlage": that caption is text in the edit
    // field, not an entry of the list.
    EXPECT_EQ(Fußlage(f)->currentIndex(), -1);

    EXPECT_FALSE(Klangfamilie(f)->isEnabled());
    EXPECT_EQ(Feld(Klangfamilie(f)), "Klangfamilie");
    EXPECT_EQ(Eintraege(Klangfamilie(f)),
              (std::vector<std::string>{"Flöten", "Streicher", "Prinzipale", "Zungen"}));
    EXPECT_EQ(Klangfamilie(f)->currentIndex(), -1);

    EXPECT_FALSE(Register(f)->isEnabled());
    EXPECT_EQ(Feld(Register(f)), "Register");
    EXPECT_EQ(Register(f)->count(), 0);

    // The starting focus and the current tab are independent: focus sits on Reg 2 while AktWippe
    // is 0.
    EXPECT_EQ(QApplication::focusWidget(), Reg(f, 2));
    EXPECT_TRUE(Reg(f, 2)->hasFocus());
    EXPECT_EQ(f.AktWippe(), 0);
    EXPECT_EQ(U8(f.Fl()), "");
    EXPECT_EQ(U8(f.Kf()), "");
}

// One relabelling: e is the entry passed in, farbe the text colour expected on both boxes of the
// tab. With hervorgehoben the tab is clicked first, so its background must stay light yellow
// instead of grey.
struct Beschriftung {
    std::string was;
    bool hervorgehoben;
    RegEintrag e;
    QColor farbe;
};

TEST_F(FensterAnzeige, WippeBeschriften)
{
    // Only the exact lower-case "r" gives red; "R", "x", "s" and an empty kennung give black. The
    // colour follows the kennung even when both texts are empty.
    const std::vector<Beschriftung> faelle = {
        {"r wird rot", false, {U"r", U"8'", U"Trompete", U"Trompete 8'"}, rot},
        {"R bleibt schwarz", false, {U"R", U"8'", U"Trompete", U"x"}, schwarz},
        {"x ist schwarz", false, {U"x", U"4'", U"Oktave", U"x"}, schwarz},
        {"ohne Kennung schwarz", false, {U"", U"2'", U"Flöte", U"x"}, schwarz},
        {"leere Texte, Farbe gesetzt", false, {U"r", U"", U"", U"x"}, rot},
        {"hervorgehoben rot", true, {U"r", U"16'", U"Posaune", U"x"}, rot},
        {"hervorgehoben schwarz", true, {U"s", U"16'", U"Bourdon", U"x"}, schwarz},
    };
    for (const Beschriftung& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Hauptfenster f;
        Zeigen(f);
        constexpr int i = 21;
        if (fall.hervorgehoben)
            WippeKlicken(f, i);
        // Each case starts from the other colour and from old texts, so
        // both the colour and the texts must really be set.
        const bool war_rot = fall.farbe != rot;
        // A case that expects red starts from "s" and black, one that expects black starts from
        // "r" and red.
        f.WippeBeschriften(i, {war_rot ? U"r" : U"s", U"alt", U"Alt", U"Alt"});
        ASSERT_EQ(Rgb(Reg(f, i)->Textfarbe()), Rgb(war_rot ? rot : schwarz));
        const Zustand vorher = Aufnehmen(f);

        f.WippeBeschriften(i, fall.e);

        EXPECT_EQ(U8(Reg(f, i)->Text()), U8(fall.e.reg_text));
        EXPECT_EQ(U8(Fuß(f, i)->Text()), U8(fall.e.fuss_text));
        EXPECT_EQ(Rgb(Reg(f, i)->Textfarbe()), Rgb(fall.farbe));
        EXPECT_EQ(Rgb(Fuß(f, i)->Textfarbe()), Rgb(fall.farbe));
        const QColor grund = fall.hervorgehoben ? hellgelb : grau;
        EXPECT_EQ(Rgb(Reg(f, i)->Hintergrund()), Rgb(grund));
        EXPECT_EQ(Rgb(Fuß(f, i)->Hintergrund()), Rgb(grund));
        // Only the boxes change: no other tab, and not what would be saved.
        Zustand nachher = Aufnehmen(f);
        // Aufnehmen stores two values per tab, Reg before Fuß, so tab 21 owns entries 42 and 43.
        // Putting the old values back there hides the wanted change, and the comparison then
        // covers everything else, including Belegung.
        for (int n : {2 * i, 2 * i + 1}) {
            nachher.texte[n] = vorher.texte[n];
            nachher.farben[n] = vorher.farben[n];
        }
        ErwarteGleich(vorher, nachher);
    }
}

TEST_F(FensterAnzeige, AllesGrauLaesstTexteUndFarben)
{
    Hauptfenster f;
    Zeigen(f);
    f.WippeBeschriften(3, {U"r", U"8'", U"Trompete", U"x"});
    f.WippeBeschriften(40, {U"s", U"4'", U"Oktave", U"x"});
    // The click turns tab 40 light yellow; without it each box would be grey already and AllesGrau
    // would have nothing to prove.
    WippeKlicken(f, 40);
    ASSERT_EQ(Rgb(Reg(f, 40)->Hintergrund()), Rgb(hellgelb));
    Zustand erwartet = Aufnehmen(f);

    f.AllesGrau();

    for (int i = 0; i < 56; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rgb(Reg(f, i)->Hintergrund()), Rgb(grau));
        EXPECT_EQ(Rgb(Fuß(f, i)->Hintergrund()), Rgb(grau));
    }
    EXPECT_EQ(U8(Reg(f, 3)->Text()), "Trompete");
    EXPECT_EQ(Rgb(Reg(f, 3)->Textfarbe()), Rgb(rot));
    EXPECT_EQ(U8(Fuß(f, 40)->Text()), "4'");
    EXPECT_EQ(Rgb(Fuß(f, 40)->Textfarbe()), Rgb(schwarz));
    // Entries 80 and 81 are the two boxes of tab 40. Their expected string repeats the format
    // Aufnehmen builds, "0,0,0 auf 214,214,214"; everything else in the snapshot, such as the
    // current tab and the open frame, must stay as it was after the click.
    for (int n : {80, 81})
        erwartet.farben[n] = "0,0,0 auf " + Rgb(grau);
    ErwarteGleich(erwartet, Aufnehmen(f));
}

// What one tab must show, and in belegung the entry the window must hold for it.
struct Sicht {
    std::string fuss, reg;
    QColor farbe;
    RegEintrag belegung;
};

struct Vorgabe {
    std::string was;
    std::optional<std::vector<std::string>> inhalt;  // no file when empty
    std::map<int, Sicht> gefuellt;                   // every other tab is empty
};

std::vector<std::string> NichtBelegt(int n)
{
    return std::vector<std::string>(n, "Nicht belegt");
}

// The list is taken by value and returned, so calls can be nested to replace several lines. The
// index is not checked and must be below the size of z.
std::vector<std::string> Mit(std::vector<std::string> z, int i, const std::string& zeile)
{
    z[i] = zeile;
    return z;
}

TEST_F(FensterAnzeige, VorgabeLaden)
{
    const Sicht trompete{"8'", "Trompete", rot, {U"r", U"8'", U"Trompete", U"Trompete 8'"}};
    // The line number in the file is the tab number. A short file therefore leaves the later tabs
    // empty, and a line that is dropped, like number 30, must not shift number 31. The character
    // after the kennung may vary ("s-16'" loads like "s;16'"), and the byte F6 must arrive as "ö".
    const std::vector<Vorgabe> faelle = {
        {"nur Wippe 20, rot",
         Mit(NichtBelegt(56), 20, "r;8';Trompete;Trompete 8'"),
         {{20, trompete}}},
        {"schwarz, Windows-1252, beliebiger Trenner",
         Mit(Mit(NichtBelegt(56), 0, "s-16';Gedackt;Gedackt 16'"), 55,
             "R;2';Bauernfl\xF6te;Bauernfl\xF6te 2'"),
         {{0, {"16'", "Gedackt", schwarz, {U"s", U"16'", U"Gedackt", U"Gedackt 16'"}}},
          {55, {"2'", "Bauernflöte", schwarz, {U"R", U"2'", U"Bauernflöte", U"Bauernflöte 2'"}}}}},
        {"keine Datei", std::nullopt, {}},
        {"kurze Datei",
         std::vector<std::string>{"Nicht belegt", "r;8';Trompete;Trompete 8'"},
         {{1, trompete}}},
        {"verworfenes Element",
         Mit(Mit(NichtBelegt(56), 30, "Trompete ohne Trenner"), 31, "r;8';Trompete;Trompete 8'"),
         {{31, trompete}}},
        {"leere Datei", std::vector<std::string>{}, {}},
    };
    for (const Vorgabe& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // The cases share one folder, so the previous file has to go first, above all for "keine
        // Datei". With an error_code the removal reports trouble without throwing.
        std::error_code egal;
        fs::remove("Vorgabe.txt", egal);
        if (fall.inhalt)
            Schreiben("Vorgabe.txt", *fall.inhalt);
        Hauptfenster f;
        f.VorgabeLaden();
        Zeigen(f);
        for (int i = 0; i < 56; ++i) {
            SCOPED_TRACE(i);
            const auto it = fall.gefuellt.find(i);
            const Sicht leer{"", "", schwarz, {}};
            // Tabs not named in the case are compared with an empty entry in black, so each case
            // checks all 56 tabs.
            const Sicht& s = it == fall.gefuellt.end() ? leer : it->second;
            EXPECT_EQ(U8(Fuß(f, i)->Text()), s.fuss);
            EXPECT_EQ(U8(Reg(f, i)->Text()), s.reg);
            EXPECT_EQ(Rgb(Fuß(f, i)->Textfarbe()), Rgb(s.farbe));
            EXPECT_EQ(Rgb(Reg(f, i)->Textfarbe()), Rgb(s.farbe));
            EXPECT_EQ(Rgb(Reg(f, i)->Hintergrund()), Rgb(grau));
            EXPECT_EQ(Rgb(Fuß(f, i)->Hintergrund()), Rgb(grau));
            EXPECT_EQ(Zeilen(f.Belegung()[i]), Zeilen(s.belegung));
        }
        EXPECT_FALSE(RegWahl(f)->isVisible());
        EXPECT_TRUE(Ende(f)->isVisible());
    }
}

// A FIFO would hold a reader until a writer comes; the guard plays the
// writer after a while, so a blocking load fails instead of hanging.
TEST_F(FensterAnzeige, VorgabeAlsFifoBlockiertNicht)
{
    ASSERT_EQ(::mkfifo("Vorgabe.txt", 0600), 0);
    const std::string pfad = (ordner_ / "Vorgabe.txt").string();
    std::mutex m;
    std::condition_variable fertig_cv;
    bool fertig = false;
    bool befreit = false;
    std::thread waechter([&] {
        std::unique_lock<std::mutex> sperre(m);
        // The predicate is tested before waiting too, so a notification sent before this thread
        // gets here is not lost. The result is false only if five seconds pass without fertig.
        if (fertig_cv.wait_for(sperre, std::chrono::seconds(5), [&] { return fertig; }))
            return;
        befreit = true;
        // Opening for writing with O_NONBLOCK fails at once when nobody reads, so the guard cannot
        // hang itself. If a reader is waiting, the open releases it and the close gives it end of
        // file.
        const int fd = ::open(pfad.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    });

    Hauptfenster f;
    f.VorgabeLaden();
    {
        std::lock_guard<std::mutex> sperre(m);
        fertig = true;
    }
    fertig_cv.notify_one();
    // The join has to come before befreit is read, since the thread writes it, and a std::thread
    // destroyed while still joinable ends the program.
    waechter.join();

    EXPECT_FALSE(befreit) << "VorgabeLaden waited for a writer on the FIFO";
    for (int i = 0; i < 56; ++i) {
        EXPECT_EQ(U8(Reg(f, i)->Text()), "");
        EXPECT_EQ(f.Belegung()[i], RegEintrag{});
    }
}

// The place of a widget in window coordinates, however deeply it is nested, so that it can be used
// on a grab of the window.
QRect Fensterplatz(const QWidget* w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

// Leaves room for smoothed glyph edges. Grey (214,214,214) and light yellow (255,255,128) pass the
// red limit but fail on green.
bool Rot(QRgb p)
{
    return qRed(p) >= 200 && qGreen(p) <= 60 && qBlue(p) <= 60;
}

int Zaehlen(const QImage& bild, const QRect& platz, bool (*passt)(QRgb))
{
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence <=. The
    // rectangle must lie within the image.
    for (int y = platz.top(); y <= platz.bottom(); ++y)
        for (int x = platz.left(); x <= platz.right(); ++x)
            n += passt(bild.pixel(x, y)) ? 1 : 0;
    return n;
}

TEST_F(FensterAnzeige, Gezeichnet)
{
    Schreiben("Vorgabe.txt", Mit(Mit(NichtBelegt(56), 20, "r;8';Trompete;Trompete 8'"), 21,
                                 "s;8';Trompete;Trompete 8'"));
    Hauptfenster f;
    f.VorgabeLaden();
    Zeigen(f);
    WippeKlicken(f, 5);
    const QImage bild = f.grab().toImage();
    // With this size one image pixel is one window coordinate, which all lookups below rely on.
    ASSERT_EQ(bild.size(), QSize(1031, 723));

    const QRect reg0 = Fensterplatz(Reg(f, 0));
    // The centre and two opposite corners of an empty box are plain grey, so the fill reaches the
    // edge and no border is drawn.
    for (const QPoint p : {reg0.center(), reg0.topLeft(), reg0.bottomRight()})
        EXPECT_EQ(Rgb(bild.pixelColor(p)), Rgb(grau)) << p.x() << "," << p.y();
    EXPECT_EQ(Rgb(bild.pixelColor(Fensterplatz(Fuß(f, 5)).center())), Rgb(hellgelb));
    EXPECT_EQ(Rgb(bild.pixelColor(Fensterplatz(Reg(f, 5)).topLeft())), Rgb(hellgelb));

    // The same text in red and in black: only the red tab has red pixels.
    EXPECT_GT(Zaehlen(bild, Fensterplatz(Reg(f, 20)), Rot), 10);
    // The limit is lower than for Reg because "8'" covers far fewer pixels than "Trompete".
    EXPECT_GT(Zaehlen(bild, Fensterplatz(Fuß(f, 20)), Rot), 3);
    EXPECT_EQ(Zaehlen(bild, Fensterplatz(Reg(f, 21)), Rot), 0);
    // Dark pixels must be present, or the zero above would also hold for a box with no text at
    // all.
    EXPECT_GT(Zaehlen(bild, Fensterplatz(Reg(f, 21)),
                      [](QRgb p) { return qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80; }),
              10);

    // Wherever no control lies, the console picture shows at its own size
    // from the corner; a stretched picture would differ at most of them.
    const QImage konsole(QStringLiteral(":/konsole.bmp"));
    ASSERT_FALSE(konsole.isNull());
    // The picture must cover the window, so every point sampled below exists in it.
    ASSERT_GE(konsole.width(), 1031);
    ASSERT_GE(konsole.height(), 723);
    const QImage gestreckt = konsole.scaled(1031, 723);
    int frei = 0, anders_gestreckt = 0;
    for (int y = 1; y < 723; y += 6) {
        for (int x = 1; x < 1031; x += 6) {
            // Skips points covered by a visible control, the tab pictures included.
            if (f.childAt(x, y) != nullptr)
                continue;
            ++frei;
            EXPECT_EQ(Rgb(bild.pixelColor(x, y)), Rgb(konsole.pixelColor(x, y))) << x << "," << y;
            anders_gestreckt += gestreckt.pixel(x, y) != konsole.pixel(x, y);
        }
    }
    // Keeps the loop from passing with hardly any points compared; the grid has 172 by 121 points
    // before the covered ones are skipped.
    EXPECT_GT(frei, 2000);
    EXPECT_GT(anders_gestreckt, frei / 2);
    // A fixed point in the gap between the last tab picture of the bottom row, which ends near x =
    // 725, and Ende, which starts at 748.
    EXPECT_EQ(f.childAt(735, 700), nullptr);
    EXPECT_EQ(Rgb(bild.pixelColor(735, 700)), Rgb(konsole.pixelColor(735, 700)));
}

}  // namespace
