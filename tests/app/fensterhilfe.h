#pragma once

#include "hauptfenster.h"
#include "testhilfe.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QTest>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace fensterhilfe {

// The folder, files and child processes of every test.
using namespace testhilfe;

namespace fs = std::filesystem;

inline const QColor grau(214, 214, 214);
inline const QColor hellgelb(255, 255, 128);
inline const QColor schwarz(0, 0, 0);
inline const QColor rot(255, 0, 0);

// Rounded on its own here, so a slip in the window's conversion shows.
inline int Px(int twips)
{
    return static_cast<int>(std::lround(twips / 15.0));
}

inline QRect PxRect(int links, int oben, int breite, int hoehe)
{
    return QRect(Px(links), Px(oben), Px(breite), Px(hoehe));
}

// The window's controls, found by their object names as a user's tools
// would find them; a missing one fails the test instead of crashing it.
template <class T>
T* Kind(const QWidget& f, const QString& name)
{
    T* k = f.findChild<T*>(name);
    if (!k)
        throw std::runtime_error("no control " + name.toStdString());
    return k;
}

// clang-format off
inline Bild* Image1(const QWidget& f, int i) { return Kind<Bild>(f, QStringLiteral("Image1_%1").arg(i)); }
inline Textfeld* Reg(const QWidget& f, int i) { return Kind<Textfeld>(f, QStringLiteral("Reg_%1").arg(i)); }
inline Textfeld* Fuß(const QWidget& f, int i) { return Kind<Textfeld>(f, QStringLiteral("Fuß_%1").arg(i)); }
inline Liste* Fußlage(const QWidget& f) { return Kind<Liste>(f, QStringLiteral("Fußlage")); }
inline Liste* Klangfamilie(const QWidget& f) { return Kind<Liste>(f, QStringLiteral("Klangfamilie")); }
inline Liste* Register(const QWidget& f) { return Kind<Liste>(f, QStringLiteral("Register")); }
inline Rahmen* RegWahl(const QWidget& f) { return Kind<Rahmen>(f, QStringLiteral("RegWahl")); }
inline QPushButton* Ende(const QWidget& f) { return Kind<QPushButton>(f, QStringLiteral("Ende")); }
inline QLabel* Keine_Datei(const QWidget& f) { return Kind<QLabel>(f, QStringLiteral("Keine_Datei")); }
inline QLabel* Speicherfehler(const QWidget& f) { return Kind<QLabel>(f, QStringLiteral("Speicherfehler")); }
inline QLabel* Label1(const QWidget& f) { return Kind<QLabel>(f, QStringLiteral("Label1")); }
inline QLabel* Label2(const QWidget& f) { return Kind<QLabel>(f, QStringLiteral("Label2")); }
inline Bild* Image3(const QWidget& f) { return Kind<Bild>(f, QStringLiteral("Image3")); }
inline Bild* Image4(const QWidget& f) { return Kind<Bild>(f, QStringLiteral("Image4")); }
inline Bild* Image5(const QWidget& f) { return Kind<Bild>(f, QStringLiteral("Image5")); }
inline Bild* Image6(const QWidget& f) { return Kind<Bild>(f, QStringLiteral("Image6")); }
inline Bild* Image7(const QWidget& f) { return Kind<Bild>(f, QStringLiteral("Image7")); }
// clang-format on

// Readable failure messages: gtest knows neither QString nor QColor.
inline std::string U8(const disposition::Text& t)
{
    return QString::fromStdU32String(t).toStdString();
}

inline std::string U8(const QString& s)
{
    return s.toStdString();
}

inline std::string Rgb(const QColor& c)
{
    if (!c.isValid())
        return "ungültig";
    std::string s =
        std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
    if (c.alpha() != 255)
        s += "/" + std::to_string(c.alpha());
    return s;
}

inline std::vector<std::string> Eintraege(const QComboBox* l)
{
    std::vector<std::string> v;
    for (int k = 0; k < l->count(); ++k)
        v.push_back(l->itemText(k).toStdString());
    return v;
}

// The text the user reads in the list's field.
inline std::string Feld(const QComboBox* l)
{
    return l->lineEdit() ? l->lineEdit()->text().toStdString() : l->currentText().toStdString();
}

// The list, not its edit field, holds the focus the user sees.
inline QWidget* Fokus()
{
    QWidget* w = QApplication::focusWidget();
    if (w && w->parentWidget()) {
        if (auto* l = qobject_cast<QComboBox*>(w->parentWidget()); l && l->lineEdit() == w)
            return l;
    }
    return w;
}

inline bool Sichtbar(const QWidget* w)
{
    return w->isVisibleTo(w->window());
}

inline void Zeigen(Hauptfenster& f)
{
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
}

inline void ZeigenUndAktivieren(Hauptfenster& f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
}

// In the free band above the boxes, where only the picture takes the click.
inline void WippeKlicken(Hauptfenster& f, int i)
{
    QTest::mouseClick(Image1(f, i), Qt::LeftButton, {}, QPoint(30, 10));
}

// What the list reports on a user's pick, for long sequences of picks.
inline void Waehlen(QComboBox* l, int k)
{
    l->setCurrentIndex(k);
    emit l->activated(k);
}

// A pick as the user makes it: open the list, click the item.
inline void ImPopupWaehlen(QComboBox* l, int k)
{
    l->showPopup();
    QAbstractItemView* v = l->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v->window()));
    const QModelIndex index = l->model()->index(k, l->modelColumn(), l->rootModelIndex());
    v->scrollTo(index);
    const QPoint p = v->visualRect(index).center();
    QTest::mouseMove(v->viewport(), p);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v->window()->isVisible(); }));
}

// The same with the keyboard: F4 opens the list, arrows move, Enter picks.
inline void MitTastenWaehlen(QComboBox* l, int k)
{
    l->setFocus(Qt::TabFocusReason);
    QTest::keyClick(l, Qt::Key_F4);
    QAbstractItemView* v = l->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(v->window()));
    int jetzt = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
    for (; jetzt < k; ++jetzt)
        QTest::keyClick(v, Qt::Key_Down);
    for (; jetzt > k; --jetzt)
        QTest::keyClick(v, Qt::Key_Up);
    ASSERT_EQ(v->currentIndex().row(), k);
    QTest::keyClick(v, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v->window()->isVisible(); }));
}

inline std::vector<std::string> Zeilen(const disposition::RegEintrag& e)
{
    return {U8(e.kennung), U8(e.fuss_text), U8(e.reg_text), U8(e.listen_text)};
}

// All a user can see or the save can write, to show that nothing moved.
struct Zustand {
    std::vector<std::string> texte, farben;
    std::vector<std::vector<std::string>> belegung, auswahl;
    std::vector<std::string> listen, felder;
    std::vector<bool> sichtbar;
    int akt_wippe = 0;
    std::string fl, kf;
};

inline Zustand Aufnehmen(const Hauptfenster& f)
{
    Zustand z;
    for (int i = 0; i < disposition::wippen; ++i) {
        for (const Textfeld* t : {Reg(f, i), Fuß(f, i)}) {
            z.texte.push_back(U8(t->Text()));
            z.farben.push_back(Rgb(t->Textfarbe()) + " auf " + Rgb(t->Hintergrund()));
        }
        z.belegung.push_back(Zeilen(f.Belegung()[i]));
    }
    for (const auto& e : f.Auswahl())
        z.auswahl.push_back(Zeilen(e));
    for (const QComboBox* l : {Fußlage(f), Klangfamilie(f), Register(f)}) {
        std::string s =
            std::to_string(l->currentIndex()) + " | " + (l->isEnabled() ? "an" : "aus") + " |";
        for (const std::string& e : Eintraege(l))
            s += " " + e;
        z.listen.push_back(s);
        z.felder.push_back(Feld(l));
    }
    for (const QWidget* w :
         {static_cast<const QWidget*>(RegWahl(f)), static_cast<const QWidget*>(Keine_Datei(f)),
          static_cast<const QWidget*>(Ende(f)), static_cast<const QWidget*>(Speicherfehler(f))})
        z.sichtbar.push_back(Sichtbar(w));
    z.akt_wippe = f.AktWippe();
    z.fl = U8(f.Fl());
    z.kf = U8(f.Kf());
    return z;
}

// Field by field, so a failure names what changed. What the user typed
// into a list's field may stay there; felder says whether to look at it.
inline void ErwarteGleich(const Zustand& vorher, const Zustand& nachher, bool felder = true)
{
    if (felder) {
        EXPECT_EQ(vorher.felder, nachher.felder);
    }
    EXPECT_EQ(vorher.texte, nachher.texte);
    EXPECT_EQ(vorher.farben, nachher.farben);
    EXPECT_EQ(vorher.belegung, nachher.belegung);
    EXPECT_EQ(vorher.auswahl, nachher.auswahl);
    EXPECT_EQ(vorher.listen, nachher.listen);
    EXPECT_EQ(vorher.sichtbar, nachher.sichtbar) << "RegWahl, Keine_Datei, Ende, Speicherfehler";
    EXPECT_EQ(vorher.akt_wippe, nachher.akt_wippe);
    EXPECT_EQ(vorher.fl, nachher.fl);
    EXPECT_EQ(vorher.kf, nachher.kf);
}

}  // namespace fensterhilfe
