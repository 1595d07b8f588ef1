/*
 * Sends real mouse and key events to a Hauptfenster and checks who receives them and what they
 * change. A left click on a tab's picture makes that tab current, colours it light yellow and
 * swaps Ende for the RegWahl frame, while a click on one of its boxes only moves the focus. The
 * other tests cover unfinished clicks, the Tab order in both directions and typing into the boxes.
 * Each case builds its own window, so no selection carries over.
 */
#include "fensterhilfe.h"

#include <QWindow>

#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;

class FensterKlick : public Arbeitsordner {};

// Left edge and top of tab i's picture, in twips.
int Links(int i)
{
    // First tab of each row; the loop walks down from the last row until the row starts at or
    // before i. Tab 20 stops at row 1: 60 + 900 * 3 = 2760 twips, 184 px. A negative i would run
    // off the array.
    const int erste[] = {0, 17, 32, 44};
    int r = 3;
    while (i < erste[r])
        --r;
    return 60 + 900 * (i - erste[r]);
}

int Oben(int i)
{
    return i < 17 ? 600 : i < 32 ? 3300 : i < 44 ? 6000 : 8700;
}

enum class Ziel { wippe, reg, fuss };

// A point in window pixels and the control that must get it; wippe is the number of the tab that
// control belongs to.
struct Klick {
    std::string was;
    QPoint punkt;  // in the window
    Ziel ziel;
    int wippe;
};

TEST_F(FensterKlick, KlickWirdZugeordnet)
{
    // The strip both pictures cover: from 21's left edge to 20's right edge.
    const int ueberlapp_links = Px(Links(21));
    // In numbers: tab 21 starts at 244, and tab 20 covers 184 to 184 + 61 - 1 = 244. The strip is
    // thus one column wide, and the case one pixel further left belongs to tab 20.
    const int rechts20 = Px(Links(20)) + Px(915) - 1;
    ASSERT_LE(ueberlapp_links, rechts20);

    // The points lie close to borders. For tab 17 the picture starts at x = 4 and its boxes at 8,
    // so x = 5 still hits the picture beside them.
    const std::vector<Klick> faelle = {
        {"20 px unter der Oberkante", {Px(Links(20)) + 30, Px(Oben(20)) + 20}, Ziel::wippe, 20},
        {"Überlappung 20/21 gehört 21", {ueberlapp_links, Px(Oben(20)) + 20}, Ziel::wippe, 21},
        {"rechter Rand von 20", {ueberlapp_links - 1, Px(Oben(20)) + 20}, Ziel::wippe, 20},
        {"Streifen links der Kästen von 17",
         {Px(Links(17)) + 1, Px(Oben(17) + 600) + 10},
         Ziel::wippe,
         17},
        {"unteres Band von 40", {Px(Links(40)) + 30, Px(Oben(40) + 2055) - 3}, Ziel::wippe, 40},
        {"unteres Band von 55", {Px(Links(55)) + 5, Px(Oben(55) + 2055) - 1}, Ziel::wippe, 55},
        {"Oberkante von 0", {Px(Links(0)) + 30, Px(Oben(0))}, Ziel::wippe, 0},
        {"Reg-Kasten von 20", {Px(Links(20) + 60) + 20, Px(Oben(20) + 600) + 10}, Ziel::reg, 20},
        {"Fuß-Kasten von 50", {Px(Links(50) + 60) + 2, Px(Oben(50) + 1140) + 2}, Ziel::fuss, 50},
    };
    for (const Klick& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Hauptfenster f;
        ZeigenUndAktivieren(f);
        // The casts give the branches one common type; Bild and Textfeld pointers do not convert
        // to each other.
        QWidget* soll = fall.ziel == Ziel::wippe ? static_cast<QWidget*>(Image1(f, fall.wippe))
                        : fall.ziel == Ziel::reg ? static_cast<QWidget*>(Reg(f, fall.wippe))
                                                 : static_cast<QWidget*>(Fuß(f, fall.wippe));
        // Checked before the click, so a wrong stacking order is told apart from a click that is
        // handled wrongly.
        ASSERT_EQ(f.childAt(fall.punkt), soll)
            << (f.childAt(fall.punkt) ? f.childAt(fall.punkt)->objectName().toStdString() : "-");
        // Through the window, so Qt itself finds the receiver.
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, fall.punkt);

        const bool bearbeitet = fall.ziel == Ziel::wippe;
        // Tab 0 is also the initial value, so for the case on tab 0 this line proves little; the
        // visible frame and the yellow boxes show that the click took effect.
        EXPECT_EQ(f.AktWippe(), bearbeitet ? fall.wippe : 0);
        EXPECT_EQ(RegWahl(f)->isVisible(), bearbeitet);
        EXPECT_EQ(Ende(f)->isVisible(), !bearbeitet);
        for (int i = 0; i < 56; ++i) {
            SCOPED_TRACE(i);
            const QColor grund = bearbeitet && i == fall.wippe ? hellgelb : grau;
            EXPECT_EQ(Rgb(Reg(f, i)->Hintergrund()), Rgb(grund));
            EXPECT_EQ(Rgb(Fuß(f, i)->Hintergrund()), Rgb(grund));
        }
        // A picture does not take the focus, so it stays on Reg 2 where it began; a clicked box
        // does take it.
        EXPECT_EQ(QApplication::focusWidget(), bearbeitet ? Reg(f, 2) : soll);
    }
}

TEST_F(FensterKlick, NurLinkeTasteUndLoslassenUeberDemBild)
{
    Hauptfenster f;
    ZeigenUndAktivieren(f);
    QTest::mouseClick(Image1(f, 9), Qt::RightButton, {}, QPoint(30, 10));
    EXPECT_FALSE(RegWahl(f)->isVisible());
    // Pressed on the picture, released beside it: no click.
    QTest::mousePress(Image1(f, 9), Qt::LeftButton, {}, QPoint(30, 10));
    // Coordinates are relative to the picture, so y = -15 lies above its top edge. Tab 9 starts at
    // 40 px, which keeps the release inside the window.
    QTest::mouseRelease(Image1(f, 9), Qt::LeftButton, {}, QPoint(30, -15));
    EXPECT_FALSE(RegWahl(f)->isVisible());
    EXPECT_EQ(Rgb(Reg(f, 9)->Hintergrund()), Rgb(grau));
    // A proper click on the same picture must still work, which shows that the refusals above were
    // not due to a dead control.
    WippeKlicken(f, 9);
    EXPECT_TRUE(RegWahl(f)->isVisible());
    EXPECT_EQ(f.AktWippe(), 9);
}

// A null widget gets a name too, so a missing control or lost focus shows up as a difference in
// the lists and not as a crash.
std::string Name(const QWidget* w)
{
    return w ? w->objectName().toStdString() : "(keiner)";
}

std::vector<std::string> Namen(const std::vector<QWidget*>& v)
{
    std::vector<std::string> n;
    for (const QWidget* w : v)
        n.push_back(Name(w));
    return n;
}

// The steps build on each other: 3 means clicked, pitch picked and family picked. listen names the
// stops expected between tab 16 and tab 17.
struct Reihenfolge {
    std::string was;
    int schritte;  // 0 frame hidden, 1 tab clicked, 2 pitch picked, 3 family picked
    std::vector<std::string> listen;
};

TEST_F(FensterKlick, Tabulatorreihenfolge)
{
    // One entry for the picks made below, item 2 of Fußlage ("8' Lage") and item 0 of Klangfamilie
    // ("Flöten").
    Schreiben("08F.txt", {"s;8';Hohlfl\xF6te;Hohlfl\xF6te 8'"});
    const std::vector<Reihenfolge> faelle = {
        {"Rahmen verborgen", 0, {"Ende"}},
        {"nach Klick auf eine Wippe", 1, {"Fußlage"}},
        {"nach der Fußlage", 2, {"Klangfamilie", "Fußlage"}},
        {"nach der Klangfamilie", 3, {"Klangfamilie", "Fußlage", "Register"}},
    };
    for (const Reihenfolge& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Hauptfenster f;
        ZeigenUndAktivieren(f);
        if (fall.schritte >= 1)
            WippeKlicken(f, 5);
        if (fall.schritte >= 2)
            Waehlen(Fußlage(f), 2);
        if (fall.schritte >= 3)
            Waehlen(Klangfamilie(f), 0);
        ASSERT_EQ(RegWahl(f)->isVisible(), fall.schritte >= 1);

        // The order is irregular at the start: tab 2 comes first with Reg before Fuß, tab 0
        // follows with Fuß before Reg, as do tabs 1 and 3 to 16. From 17 on, all Reg boxes come
        // before all Fuß boxes.
        std::vector<QWidget*> soll = {Reg(f, 2), Fuß(f, 2), Fuß(f, 0),
                                      Reg(f, 0), Fuß(f, 1), Reg(f, 1)};
        for (int i = 3; i <= 16; ++i) {
            soll.push_back(Fuß(f, i));
            soll.push_back(Reg(f, i));
        }
        for (const std::string& n : fall.listen)
            soll.push_back(f.findChild<QWidget*>(QString::fromStdString(n)));
        for (int i = 17; i < 56; ++i)
            soll.push_back(Reg(f, i));
        for (int i = 17; i < 56; ++i)
            soll.push_back(Fuß(f, i));
        // The first box again, to show that the order closes into a ring. With one list stop that
        // makes 114 entries and 113 key presses.
        soll.push_back(Reg(f, 2));

        // The clicks and picks before may have moved the focus, so the walk sets its own start.
        Reg(f, 2)->setFocus(Qt::OtherFocusReason);
        std::vector<QWidget*> vor = {Fokus()};
        for (std::size_t n = 1; n < soll.size(); ++n) {
            // The key goes to the widget that really has the focus, which may be a list's edit
            // field, while Fokus() records the list itself.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            vor.push_back(Fokus());
        }
        EXPECT_EQ(Namen(vor), Namen(soll));

        // Back the same way.
        std::vector<QWidget*> zurueck = {Fokus()};
        for (std::size_t n = 1; n < soll.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            zurueck.push_back(Fokus());
        }
        // The way back starts at the closing Reg 2 and ends at the first one, so the reversed list
        // fits without change. It may only be reversed after the forward comparison.
        std::reverse(soll.begin(), soll.end());
        EXPECT_EQ(Namen(zurueck), Namen(soll));
    }
}

TEST_F(FensterKlick, TippenAendertKeinenKasten)
{
    Hauptfenster f;
    ZeigenUndAktivieren(f);
    // Gives the boxes of tab 2 text that Backspace and Delete could remove; tab 30 stays empty.
    f.WippeBeschriften(2, {U"r", U"8'", U"Trompete", U"Trompete 8'"});
    const Zustand vorher = Aufnehmen(f);
    for (Textfeld* t : {Reg(f, 2), Fuß(f, 2), Reg(f, 30)}) {
        SCOPED_TRACE(t->objectName().toStdString());
        t->setFocus(Qt::MouseFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), t);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc X1;"));
        for (const Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), k);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        // None of the keys, Return included, may move the focus, or the keys after it would go to
        // another control.
        EXPECT_EQ(QApplication::focusWidget(), t);
    }
    // The full snapshot also shows that no key opened the frame or changed the current tab.
    ErwarteGleich(vorher, Aufnehmen(f));
}

}  // namespace
