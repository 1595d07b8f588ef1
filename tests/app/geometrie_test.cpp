/*
 * Compares the finished Hauptfenster with fixed tables of positions, sizes, captions and fonts.
 * Positions are written in twips and turned into pixels by PxRect, independently of the window's
 * own conversion. The 56 tabs are not listed singly but computed from four rows, and each table
 * entry then runs through the same checks. Only the test of the fixed size shows the window; the
 * others read the properties straight after construction.
 */
#include "fensterhilfe.h"

#include <QFontInfo>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace fensterhilfe;

// Position and size as expected, measured from eltern, because a widget's x() and y() are relative
// to its parent.
struct Platz {
    std::string name;
    const QWidget* w;
    const QWidget* eltern;
    int links, oben, breite, hoehe;  // twips
};

struct Reihe {
    int erste, anzahl, T;
};

// Each erste is the sum of the counts before it: 17, 17 + 15 = 32, 32 + 12 = 44, and the last row
// ends at 55. A changed count must be carried into the following rows.
const Reihe reihen[] = {{0, 17, 600}, {17, 15, 3300}, {32, 12, 6000}, {44, 12, 8700}};

TEST(FensterGeometrie, JedesSteuerelementAmPlatz)
{
    Hauptfenster f;
    // The three lists are children of the RegWahl frame, so their coordinates in the table start
    // at its corner and not at the window's.
    const QWidget* r = RegWahl(f);
    std::vector<Platz> plaetze = {
        {"Image3", Image3(f), &f, 60, 60, 2650, 470},
        {"Image4", Image4(f), &f, 60, 2820, 2670, 465},
        {"Image5", Image5(f), &f, 60, 5520, 2670, 465},
        {"Image6", Image6(f), &f, 60, 8220, 2670, 465},
        {"Label1", Label1(f), &f, 7560, 0, 7815, 555},
        {"Image7", Image7(f), &f, 11220, 5520, 3915, 2055},
        {"Keine_Datei", Keine_Datei(f), &f, 11220, 7620, 3915, 555},
        {"RegWahl", RegWahl(f), &f, 11220, 8220, 3915, 1635},
        {"Fußlage", Fußlage(f), r, 120, 300, 3675, 360},
        {"Klangfamilie", Klangfamilie(f), r, 120, 720, 3675, 360},
        {"Register", Register(f), r, 120, 1140, 3675, 360},
        {"Ende", Ende(f), &f, 11220, 9960, 3975, 495},
        {"Label2", Label2(f), &f, 12840, 10560, 2355, 195},
    };
    int wippen = 0;
    for (const Reihe& reihe : reihen) {
        for (int k = 0; k < reihe.anzahl; ++k) {
            const int i = reihe.erste + k;
            const std::string n = std::to_string(i);
            // Tab 18 is k = 1 in the second row: left 60 + 900 = 960 twips or 64 px, top 3300 or
            // 220 px. The pictures are 915 twips wide but only 900 apart, so neighbours overlap by
            // one pixel.
            plaetze.push_back({"Image1_" + n, Image1(f, i), &f, 60 + 900 * k, reihe.T, 915, 2055});
            plaetze.push_back({"Reg_" + n, Reg(f, i), &f, 120 + 900 * k, reihe.T + 600, 795, 555});
            plaetze.push_back({"Fuß_" + n, Fuß(f, i), &f, 120 + 900 * k, reihe.T + 1140, 795, 255});
            ++wippen;
        }
    }
    ASSERT_EQ(wippen, 56);

    for (const Platz& p : plaetze) {
        SCOPED_TRACE(p.name);
        ASSERT_NE(p.w, nullptr);
        EXPECT_EQ(p.w->objectName().toStdString(), p.name);
        // Searching by name among all widgets must meet the same object as the typed helper did,
        // which catches a name taken by a different kind of control.
        EXPECT_EQ(f.findChild<QWidget*>(QString::fromStdString(p.name)), p.w);
        EXPECT_EQ(p.w->parentWidget(), p.eltern);
        // Each of the four values is rounded on its own: Image3 is 2650 twips wide, 176.67 px, so
        // 177, and 470 high, 31.33 px, so 31.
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
    // Equal minimum and maximum sizes are what makes Qt refuse the resize tried below.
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

TEST(FensterGeometrie, Beschriftungen)
{
    Hauptfenster f;
    // Expected text first, then the text read from the window; both are compared as UTF-8.
    const std::pair<std::string, QString> faelle[] = {
        {"Tabulon?", Label1(f)->text()},
        {"V1.0 für Linux", Label2(f)->text()},
        {"Keine Register zur gewählten Kombination aus Fußlage und Stimmenfamilie verfügbar.",
         Keine_Datei(f)->text()},
        {"Register auswählen", RegWahl(f)->Titel()},
        {"Speichern und Ende", Ende(f)->text()},
    };
    for (const auto& [soll, ist] : faelle)
        EXPECT_EQ(ist.toStdString(), soll);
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
    // The edit field of Fußlage is a widget of its own with its own font, so it is checked apart
    // from the list. lineEdit() is null for a list that is not editable.
    std::vector<Schrift> faelle = {
        {"Keine_Datei", Keine_Datei(f), 13, true},
        {"Fußlage", Fußlage(f), 13, false},
        {"Klangfamilie", Klangfamilie(f), 13, false},
        {"Register", Register(f), 13, false},
        {"Feld von Fußlage", Fußlage(f)->lineEdit(), 13, false},
        {"Ende", Ende(f), 15, false},
    };
    for (int i = 0; i < 56; ++i) {
        faelle.push_back({"Reg " + std::to_string(i), Reg(f, i), 12, true});
        // Fuß 1 is the single exception at 13 px; a loop that treats all boxes alike would break
        // it.
        faelle.push_back({"Fuß " + std::to_string(i), Fuß(f, i), i == 1 ? 13 : 12, true});
    }
    // For Label1 only the size is fixed, so it stays out of the table, which also demands a weight
    // and a narrow family.
    EXPECT_EQ(Label1(f)->font().pixelSize(), 24);
    for (const Schrift& s : faelle) {
        SCOPED_TRACE(s.was);
        const QFont font = s.w->font();
        EXPECT_EQ(font.pixelSize(), s.pixel);
        EXPECT_EQ(font.bold(), s.fett);
        const std::string familie = font.family().toStdString();
        EXPECT_TRUE(familie == "Arial Narrow" || familie == "Liberation Sans Narrow") << familie;
        // The family the text is really drawn in, not only the one asked for.
        EXPECT_NE(QFontInfo(font).family().indexOf(QStringLiteral("Narrow")), -1)
            << QFontInfo(font).family().toStdString();
        // QFontInfo describes the font Qt really found, so a substitute that exists only in
        // another size fails here.
        EXPECT_EQ(QFontInfo(font).pixelSize(), s.pixel);
    }
}

}  // namespace
