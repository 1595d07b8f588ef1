// The window as a keyboard user meets it: where the focus is, what a box too
// narrow for its text shows, the arrow keys in an opened list, and the
// Register field once its list was emptied.

#include "fensterhilfe.h"

#include <QGuiApplication>
#include <QImage>
#include <QSignalSpy>
#include <QStyleHints>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace fensterhilfe;

// A box named in a table row: "Reg" or "Fuß" and its tab.
Textfeld* Kasten(const QWidget& f, const char* art, int i)
{
    return Kind<Textfeld>(f, QString::fromUtf8(art) + QLatin1Char('_') + QString::number(i));
}

// The caret's blinking must not decide what a test sees.
class Blinktakt {
public:
    explicit Blinktakt(int ms) : alt_(QGuiApplication::styleHints()->cursorFlashTime())
    {
        QGuiApplication::styleHints()->setCursorFlashTime(ms);
    }
    ~Blinktakt() { QGuiApplication::styleHints()->setCursorFlashTime(alt_); }
    Blinktakt(const Blinktakt&) = delete;
    Blinktakt& operator=(const Blinktakt&) = delete;

private:
    int alt_;
};

QImage Bild(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Columns of the first and last pixel that is not the background, in the
// top rows of the picture, or in all of them.
struct Tinte {
    int links = -1, rechts = -1;
};

Tinte TinteSuchen(const QImage& b, QColor grund, int zeilen = -1)
{
    const int unten = zeilen < 0 ? b.height() : std::min(zeilen, b.height());
    Tinte t;
    for (int x = 0; x < b.width(); ++x) {
        for (int y = 0; y < unten; ++y) {
            if (b.pixelColor(x, y) != grund) {
                if (t.links < 0)
                    t.links = x;
                t.rechts = x;
                break;
            }
        }
    }
    return t;
}

// The caret as the difference of the focused and the unfocused picture of a
// box: the columns that differ, and in the first of them where the
// difference begins and how many pixels it has.
struct Marke {
    int x = -1, oben = -1, hoehe = 0;
    int spalten = 0;
    std::set<std::string> farben;
};

Marke MarkeSuchen(const QImage& mit, const QImage& ohne)
{
    Marke m;
    if (mit.size() != ohne.size()) {
        ADD_FAILURE() << "pictures of different sizes";
        return m;
    }
    std::set<int> spalten;
    for (int x = 0; x < mit.width(); ++x) {
        for (int y = 0; y < mit.height(); ++y) {
            if (mit.pixel(x, y) == ohne.pixel(x, y))
                continue;
            spalten.insert(x);
            m.farben.insert(Rgb(mit.pixelColor(x, y)));
            if (m.x < 0) {
                m.x = x;
                m.oben = y;
            }
            if (x == m.x)
                ++m.hoehe;
        }
    }
    m.spalten = static_cast<int>(spalten.size());
    return m;
}

std::vector<std::string> NichtBelegt()
{
    return std::vector<std::string>(56, "Nicht belegt");
}

class Tastatur : public Arbeitsordner {};

struct Markenfall {
    const char* was;
    const char* art;
    int wippe;
    QColor farbe;
    enum { mitte, vor_der_tinte, links } ort;
};

TEST_F(Tastatur, MarkeKommtUndGehtMitDemFokus)
{
    const Blinktakt steht(0);
    std::vector<std::string> vorgabe = NichtBelegt();
    vorgabe[3] = "r;8';Trompete;Trompete 8'";
    vorgabe[4] = "s;2 2/3' Quinte aus Holz;Gedackt Pommer Rohrgedackt;x";
    Schreiben("Vorgabe.txt", vorgabe);
    Hauptfenster f;
    f.VorgabeLaden();
    ZeigenUndAktivieren(f);
    auto* ende = Ende(f);

    const std::vector<Markenfall> faelle = {
        {"leerer Reg-Kasten: in der Mitte", "Reg", 2, schwarz, Markenfall::mitte},
        {"leerer Fuß-Kasten: in der Mitte", "Fuß", 2, schwarz, Markenfall::mitte},
        {"kurzer roter Fußtext", "Fuß", 3, rot, Markenfall::vor_der_tinte},
        {"roter Registername", "Reg", 3, rot, Markenfall::vor_der_tinte},
        {"Name über zwei Zeilen: vor der ersten", "Reg", 4, schwarz, Markenfall::vor_der_tinte},
        {"zu langer Fußtext: am linken Rand", "Fuß", 4, schwarz, Markenfall::links},
    };
    for (const Markenfall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Textfeld* t = Kasten(f, fall.art, fall.wippe);
        ASSERT_NE(t, nullptr);
        ende->setFocus(Qt::TabFocusReason);
        ASSERT_FALSE(t->hasFocus());
        const QImage ohne = Bild(t);
        t->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(t->hasFocus());
        const QImage mit = Bild(t);

        const Marke m = MarkeSuchen(mit, ohne);
        ASSERT_GE(m.x, 0) << "a focused box looks like an unfocused one";
        EXPECT_EQ(m.spalten, 1);
        EXPECT_EQ(m.farben, std::set<std::string>{Rgb(fall.farbe)});
        // A line as high as a line of text, from the top of the box.
        EXPECT_EQ(m.oben, 0);
        EXPECT_GE(m.hoehe, 12);
        EXPECT_LE(m.hoehe, t->height());
        const Tinte tinte = TinteSuchen(ohne, grau, m.hoehe);
        switch (fall.ort) {
        case Markenfall::mitte:
            EXPECT_EQ(tinte.links, -1);
            EXPECT_NEAR(m.x, t->width() / 2, 1);
            break;
        case Markenfall::vor_der_tinte:
            ASSERT_GE(tinte.links, 0);
            EXPECT_LE(m.x, tinte.links);
            EXPECT_GE(m.x, tinte.links - 2);
            EXPECT_GT(m.x, 3) << "the text is centred, so its start is not at the edge";
            break;
        case Markenfall::links: EXPECT_EQ(m.x, 0); break;
        }

        // Typing still changes nothing, not even where the caret stands.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab 1"));
        for (const Qt::Key k :
             {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_End, Qt::Key_Return})
            QTest::keyClick(QApplication::focusWidget(), k);
        EXPECT_EQ(QApplication::focusWidget(), t);
        EXPECT_TRUE(Bild(t) == mit);

        // Gone once the focus leaves the box.
        ende->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(Bild(t) == ohne);
    }
}

TEST_F(Tastatur, TabNimmtDieMarkeMit)
{
    const Blinktakt steht(0);
    Hauptfenster f;
    ZeigenUndAktivieren(f);
    Textfeld* reg2 = Reg(f, 2);
    Textfeld* fuss2 = Fuß(f, 2);
    Textfeld* fuss0 = Fuß(f, 0);
    ASSERT_TRUE(reg2 && fuss2 && fuss0);
    ASSERT_TRUE(reg2->hasFocus()) << "the focus starts on Reg(2)";

    const QImage reg2_mit = Bild(reg2);
    const QImage fuss2_ohne = Bild(fuss2);
    const QImage fuss0_ohne = Bild(fuss0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(fuss2->hasFocus());
    const QImage reg2_ohne = Bild(reg2);
    const QImage fuss2_mit = Bild(fuss2);
    EXPECT_EQ(MarkeSuchen(reg2_mit, reg2_ohne).spalten, 1);
    EXPECT_EQ(MarkeSuchen(fuss2_mit, fuss2_ohne).spalten, 1);
    EXPECT_TRUE(Bild(fuss0) == fuss0_ohne);

    // The whole window shows the step, not just the box.
    const QImage vorher = Bild(&f);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(fuss0->hasFocus());
    EXPECT_FALSE(Bild(&f) == vorher);
    EXPECT_TRUE(Bild(fuss2) == fuss2_ohne);
    EXPECT_EQ(MarkeSuchen(Bild(fuss0), fuss0_ohne).spalten, 1);
}

// Counts the timer events each box receives.
class Uhrzaehler : public QObject {
public:
    explicit Uhrzaehler(const QWidget& f)
    {
        for (Textfeld* t : f.findChildren<Textfeld*>()) {
            t->installEventFilter(this);
            anzahl_[t] = 0;
        }
    }
    int Von(const QObject* o) const { return anzahl_.at(o); }
    // Boxes other than the one that has had timer events.
    std::vector<std::string> Andere(const QObject* ausser) const
    {
        std::vector<std::string> namen;
        for (const auto& [o, n] : anzahl_)
            if (o != ausser && n > 0)
                namen.push_back(o->objectName().toStdString());
        return namen;
    }
    std::size_t Kaesten() const { return anzahl_.size(); }
    void Nullen()
    {
        for (auto& [o, n] : anzahl_)
            n = 0;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Timer)
            ++anzahl_[o];
        return false;
    }

private:
    std::map<const QObject*, int> anzahl_;
};

bool MarkeZu(Textfeld* t, const QImage& ohne, bool sichtbar)
{
    return (MarkeSuchen(Bild(t), ohne).spalten == 1) == sichtbar;
}

TEST_F(Tastatur, MarkeBlinktNurImKastenMitDemFokus)
{
    const Blinktakt blinkt(60);
    Hauptfenster f;
    Uhrzaehler uhr(f);
    ASSERT_EQ(uhr.Kaesten(), 112u);
    Textfeld* reg2 = Reg(f, 2);
    Textfeld* fuss2 = Fuß(f, 2);
    ASSERT_TRUE(reg2 && fuss2);
    ZeigenUndAktivieren(f);
    ASSERT_TRUE(reg2->hasFocus());
    // Empty boxes of the same kind and size, without the focus.
    const QImage reg_leer = Bild(Reg(f, 6));
    const QImage fuss_leer = Bild(Fuß(f, 6));

    // Qt's flash time is a whole period: the caret goes and comes back.
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarkeZu(reg2, reg_leer, false); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarkeZu(reg2, reg_leer, true); }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return uhr.Von(reg2) >= 4; }, 5000));
    EXPECT_EQ(uhr.Andere(reg2), std::vector<std::string>{});

    // The box that loses the focus falls silent while the next one blinks.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(fuss2->hasFocus());
    EXPECT_TRUE(MarkeZu(fuss2, fuss_leer, true)) << "the caret shows at once on focus";
    uhr.Nullen();
    EXPECT_TRUE(QTest::qWaitFor([&] { return uhr.Von(fuss2) >= 4; }, 5000));
    EXPECT_EQ(uhr.Andere(fuss2), std::vector<std::string>{});
    EXPECT_TRUE(Bild(reg2) == reg_leer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return MarkeZu(fuss2, fuss_leer, false); }, 5000));
}

struct Fusstexte {
    const char* was;
    std::string a, b;  // shown on the same tabs in two windows
    bool passt;
};

TEST_F(Tastatur, FusstextZeigtSeinenAnfang)
{
    const Blinktakt steht(0);
    const std::vector<Fusstexte> faelle = {
        {"gleicher Anfang, verschiedene Enden", "2 2/3' Nasat offen",
         "2 2/3' Nasat aus Holz sehr weit und lang", false},
        {"kurzer Anfang, ein Ende länger", "16' Subbass gedeckt", "16' Subbass gedeckt aus Eiche",
         false},
        {"was passt, bleibt in der Mitte", "8'", "2 2/3'", true},
    };
    // Fuß(1) has the larger font; 17 is in the second row.
    const std::vector<int> wippen = {1, 3, 17};
    for (const Fusstexte& fall : faelle) {
        SCOPED_TRACE(fall.was);
        std::map<int, QImage> bilder[2];
        for (int n = 0; n < 2; ++n) {
            const std::string& text = n == 0 ? fall.a : fall.b;
            std::vector<std::string> vorgabe = NichtBelegt();
            for (int i : wippen)
                vorgabe[i] = "s;" + text + ";Name;Liste";
            Schreiben("Vorgabe.txt", vorgabe);
            Hauptfenster f;
            f.VorgabeLaden();
            ZeigenUndAktivieren(f);
            Ende(f)->setFocus(Qt::TabFocusReason);
            for (int i : wippen) {
                Textfeld* t = Fuß(f, i);
                ASSERT_NE(t, nullptr);
                ASSERT_EQ(U8(t->Text()), text);
                bilder[n][i] = Bild(t);
            }
        }
        for (int i : wippen) {
            SCOPED_TRACE("Fuß " + std::to_string(i));
            for (const auto& b : bilder) {
                const QImage& bild = b.at(i);
                const Tinte t = TinteSuchen(bild, grau);
                ASSERT_GE(t.links, 0) << "nothing painted";
                if (fall.passt) {
                    EXPECT_GT(t.links, 3);
                    EXPECT_NEAR(t.links, bild.width() - 1 - t.rechts, 2);
                } else {
                    EXPECT_LE(t.links, 1);
                    EXPECT_GE(t.rechts, bild.width() - 2) << "cut at the right edge";
                }
            }
            if (!fall.passt) {
                // Painted from their first characters, both start alike.
                const QImage& a = bilder[0].at(i);
                const QRect links(0, 0, a.width() / 2, a.height());
                EXPECT_TRUE(a.copy(links) == bilder[1].at(i).copy(links));
            }
        }
    }
}

// Catalogues for one foot and two families, and the mixtures.
void Kataloge()
{
    Schreiben("32F.txt", {"s;32';Untersatz;Untersatz 32'", "r;32';Bordun;Bordun 32'",
                          "s;32';Gedackt;Gedackt 32'"});
    Schreiben("32S.txt", {"s;32';Violon;Violon 32'", "s;32';Kontrabass;Kontrabass 32'"});
    Schreiben("MI.txt", {"s;IV;Mixtur;Mixtur IV", "r;III;Cymbel;Cymbel III"});
}

// Waits for the popup to open; the focus is then in its view.
QAbstractItemView* Offen(Liste* l)
{
    QAbstractItemView* v = l->view();
    if (!QTest::qWaitForWindowExposed(v->window()))
        return nullptr;
    return v;
}

bool Zu(Liste* l)
{
    return QTest::qWaitFor([&] { return !l->view()->window()->isVisible(); });
}

struct Oeffnen {
    const char* was;
    Qt::Key taste;
    Qt::KeyboardModifiers mit;
};

TEST_F(Tastatur, ErstesRunterErreichtDenErstenEintrag)
{
    Kataloge();
    for (const Oeffnen& auf : {Oeffnen{"F4", Qt::Key_F4, Qt::NoModifier},
                               Oeffnen{"Alt+Down", Qt::Key_Down, Qt::AltModifier}}) {
        SCOPED_TRACE(auf.was);
        Hauptfenster f;
        ZeigenUndAktivieren(f);
        WippeKlicken(f, 5);
        for (const char* name : {"Fußlage", "Klangfamilie", "Register"}) {
            SCOPED_TRACE(name);
            Liste* l = Kind<Liste>(f, QString::fromUtf8(name));
            ASSERT_NE(l, nullptr);
            ASSERT_TRUE(l->isEnabled());
            ASSERT_EQ(l->currentIndex(), -1);
            ASSERT_GT(l->count(), 1);
            QSignalSpy picks(l, &QComboBox::activated);
            l->setFocus(Qt::TabFocusReason);
            const std::string feld = Feld(l);
            // Enter before any arrow closes the list and picks nothing.
            QTest::keyClick(QApplication::focusWidget(), auf.taste, auf.mit);
            ASSERT_NE(Offen(l), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(Zu(l));
            EXPECT_EQ(picks.count(), 0);
            EXPECT_EQ(l->currentIndex(), -1);
            EXPECT_EQ(Feld(l), feld);

            l->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), auf.taste, auf.mit);
            QAbstractItemView* v = Offen(l);
            ASSERT_NE(v, nullptr);
            ASSERT_EQ(QApplication::focusWidget(), v);
            EXPECT_FALSE(v->currentIndex().isValid()) << "a row is current with nothing picked";
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(v->currentIndex().row(), 0);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            ASSERT_TRUE(Zu(l));
            ASSERT_EQ(picks.count(), 1);
            EXPECT_EQ(picks.at(0).at(0).toInt(), 0);
            EXPECT_EQ(l->currentIndex(), 0);
            EXPECT_EQ(Feld(l), l->itemText(0).toStdString());
        }
        // The three picks were the first items: 32', Flöten, Untersatz.
        EXPECT_EQ(U8(Reg(f, 5)->Text()), "Untersatz");
        EXPECT_EQ(U8(Fuß(f, 5)->Text()), "32'");

        // With an item picked the opened list starts on it, as before.
        WippeKlicken(f, 6);
        Liste* l = Fußlage(f);
        l->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), auf.taste, auf.mit);
        QAbstractItemView* v = Offen(l);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->currentIndex().row(), 0);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(Zu(l));
        EXPECT_EQ(Feld(l), "16' Lage");
        EXPECT_EQ(l->currentIndex(), 1);
    }
}

struct Leeren {
    const char* was;
    const char* liste;  // whose pick empties Register
    int eintrag;
    bool gefuellt;  // whether a catalogue fills it again
};

TEST_F(Tastatur, RegisterfeldNachDemLeerenWieAmAnfang)
{
    Kataloge();
    const std::vector<Leeren> faelle = {
        {"andere Familie mit Katalog", "Klangfamilie", 1, true},
        {"Familie ohne Katalog", "Klangfamilie", 2, false},
        {"Mixturen", "Fußlage", 6, true},
    };
    for (const Leeren& fall : faelle) {
        SCOPED_TRACE(fall.was);
        std::optional<QImage> vergleich;
        for (const bool gewaehlt : {false, true}) {
            SCOPED_TRACE(gewaehlt ? "nach einer Wahl in Register" : "nie gewählt");
            Hauptfenster f;
            ZeigenUndAktivieren(f);
            Liste* fusslage = Fußlage(f);
            Liste* register_ = Register(f);
            ASSERT_TRUE(fusslage && register_);
            ASSERT_EQ(Feld(register_), "Register");
            WippeKlicken(f, 5);
            ImPopupWaehlen(fusslage, 0);
            ImPopupWaehlen(Klangfamilie(f), 0);
            ASSERT_EQ(register_->count(), 3);
            if (gewaehlt) {
                ImPopupWaehlen(register_, 1);
                ASSERT_EQ(Feld(register_), "Bordun 32'");
                WippeKlicken(f, 5);
            }
            // What the user typed goes as well.
            register_->lineEdit()->setText(QStringLiteral("getippt"));

            ImPopupWaehlen(Kind<Liste>(f, QString::fromUtf8(fall.liste)), fall.eintrag);
            EXPECT_EQ(register_->count() > 0, fall.gefuellt);
            EXPECT_EQ(register_->currentIndex(), -1);
            EXPECT_EQ(Feld(register_), "Register");
            WippeKlicken(f, 5);  // shows the frame again where no catalogue was found
            ASSERT_TRUE(Sichtbar(register_));
            const QImage bild = Bild(register_);
            if (vergleich) {
                EXPECT_TRUE(bild == *vergleich) << "the field looks different after a pick";
            }
            vergleich = bild;
        }
    }
}

}  // namespace
