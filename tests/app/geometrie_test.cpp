/*
 * Compares the main window with tables of expected places, sizes and fonts, so a layout change
 * shows up control by control. Each test builds its own window and reads the widgets back. Places
 * are listed in twips and go through the rounding in fensterhilfe.h, while the window size and the
 * fonts are compared directly in pixels.
 */
#include "fensterhilfe.h"

#include <QFontInfo>

#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;

struct Platz {
    std::string name;
    const QWidget* w;
    const QWidget* eltern;
    // Relative to eltern, so the three lists count from the frame's corner, not the window's. A
    // left of 60 is 4 px; a width of 2650 is 176.67 and rounds to 177.
    int links, oben, breite, hoehe;  // twips
};

// One row of tabs: index of the first, how many, and the top of their pictures in twips.
struct Reihe {
    int erste, anzahl, T;
};

// The rows must join without gaps, since the index is erste + k: 0-16, 17-31, 32-43, 44-55.
const Reihe reihen[] = {{0, 17, 600}, {17, 15, 3300}, {32, 12, 6000}, {44, 12, 8700}};

TEST(FensterGeometrie, JedesSteuerelementAmPlatz)
{
    Hauptfenster f;
    const QWidget* r = f.RegWahl;
    std::vector<Platz> plaetze = {
        {"Image3", f.Image3, &f, 60, 60, 2650, 470},
        {"Image4", f.Image4, &f, 60, 2820, 2670, 465},
        {"Image5", f.Image5, &f, 60, 5520, 2670, 465},
        {"Image6", f.Image6, &f, 60, 8220, 2670, 465},
        {"Label1", f.Label1, &f, 7560, 0, 7815, 555},
        {"Image7", f.Image7, &f, 11220, 5520, 3915, 2055},
        {"Keine_Datei", f.Keine_Datei, &f, 11220, 7620, 3915, 555},
        {"RegWahl", f.RegWahl, &f, 11220, 8220, 3915, 1635},
        {"Fußlage", f.Fußlage, r, 120, 300, 3675, 360},
        {"Klangfamilie", f.Klangfamilie, r, 120, 720, 3675, 360},
        {"Register", f.Register, r, 120, 1140, 3675, 360},
        {"Ende", f.Ende, &f, 11220, 9960, 3975, 495},
        {"Label2", f.Label2, &f, 12840, 10560, 2355, 195},
    };
    int wippen = 0;
    for (const Reihe& reihe : reihen) {
        for (int k = 0; k < reihe.anzahl; ++k) {
            const int i = reihe.erste + k;
            const std::string n = std::to_string(i);
            // The step of 900 is 15 twips less than the picture's width, so neighbours share one
            // pixel column. Tab 18 is k = 1 in the second row: left 960 or 64 px, top 3300 or 220
            // px.
            plaetze.push_back({"Image1_" + n, f.Image1[i], &f, 60 + 900 * k, reihe.T, 915, 2055});
            plaetze.push_back({"Reg_" + n, f.Reg[i], &f, 120 + 900 * k, reihe.T + 600, 795, 555});
            plaetze.push_back({"Fuß_" + n, f.Fuß[i], &f, 120 + 900 * k, reihe.T + 1140, 795, 255});
            ++wippen;
        }
    }
    ASSERT_EQ(wippen, 56);

    for (const Platz& p : plaetze) {
        SCOPED_TRACE(p.name);
        // Stops the test here, because the checks below dereference the pointer.
        ASSERT_NE(p.w, nullptr);
        EXPECT_EQ(p.w->objectName().toStdString(), p.name);
        // Finding the same widget by name also shows that no other child found earlier carries
        // that name.
        EXPECT_EQ(f.findChild<QWidget*>(QString::fromStdString(p.name)), p.w);
        EXPECT_EQ(p.w->parentWidget(), p.eltern);
        const QRect soll = PxRect(p.links, p.oben, p.breite, p.hoehe);
        EXPECT_EQ(p.w->x(), soll.x());
        EXPECT_EQ(p.w->y(), soll.y());
        EXPECT_EQ(p.w->width(), soll.width());
        EXPECT_EQ(p.w->height(), soll.height());
    }
}

TEST(FensterGeometrie, FesteFenstergroesseUndTitel)
{
    Hauptfenster f;
    Zeigen(f);
    EXPECT_EQ(f.width(), 1031);
    EXPECT_EQ(f.height(), 723);
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    EXPECT_EQ(f.minimumSize(), QSize(1031, 723));
    EXPECT_EQ(f.windowTitle().toStdString(), "Tabulon...");
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);

    // A resize by the program or the window manager must not take.
    f.resize(1200, 800);
    EXPECT_EQ(f.size(), QSize(1031, 723));
}

struct Schrift {
    std::string was;
    const QWidget* w;
    int pixel;
    bool fett;
};

TEST(FensterGeometrie, Schriften)
{
    Hauptfenster f;
    std::vector<Schrift> faelle = {
        {"Keine_Datei", f.Keine_Datei, 13, true},
        {"Fußlage", f.Fußlage, 13, false},
        {"Klangfamilie", f.Klangfamilie, 13, false},
        {"Register", f.Register, 13, false},
        {"Feld von Fußlage", f.Fußlage->lineEdit(), 13, false},
        {"Ende", f.Ende, 15, false},
    };
    for (int i = 0; i < 56; ++i) {
        faelle.push_back({"Reg " + std::to_string(i), f.Reg[i], 12, true});
        // Tab 1 is the one exception among the lower boxes, at 13 px instead of 12.
        faelle.push_back({"Fuß " + std::to_string(i), f.Fuß[i], i == 1 ? 13 : 12, true});
    }
    // Outside the table because only the size is checked for this label, not weight or family.
    EXPECT_EQ(f.Label1->font().pixelSize(), 24);
    for (const Schrift& s : faelle) {
        SCOPED_TRACE(s.was);
        const QFont font = s.w->font();
        EXPECT_EQ(font.pixelSize(), s.pixel);
        EXPECT_EQ(font.bold(), s.fett);
        // Either family passes, so the result does not depend on which of the two is named.
        const std::string familie = font.family().toStdString();
        EXPECT_TRUE(familie == "Arial Narrow" || familie == "Liberation Sans Narrow") << familie;
        // The family the text is really drawn in, not only the one asked for.
        EXPECT_NE(QFontInfo(font).family().indexOf(QStringLiteral("Narrow")), -1)
            << QFontInfo(font).family().toStdString();
        EXPECT_EQ(QFontInfo(font).pixelSize(), s.pixel);
    }
}

}  // namespace
