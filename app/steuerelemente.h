#pragma once

// The few controls the window needs, shaped after the classic desktop
// controls: pictures that stretch and report clicks, read-only text boxes
// that still take the focus, and drop-down lists whose only event is a pick.

#include "text.h"

#include <QAbstractItemView>
#include <QBasicTimer>
#include <QColor>
#include <QComboBox>
#include <QPixmap>
#include <QTextOption>
#include <QWidget>

class Bild : public QWidget {
    Q_OBJECT
public:
    // index is what the click carries: the tab number, or -1.
    Bild(const QPixmap& bild, int index, QWidget* eltern);

signals:
    void Click(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap bild_;
    int index_;
    bool gedrueckt_ = false;
};

class Textfeld : public QWidget {
    Q_OBJECT
public:
    enum class Zeilen { eine, mehrere };
    Textfeld(Zeilen zeilen, QWidget* eltern);

    const disposition::Text& Text() const { return text_; }
    void SetzeText(const disposition::Text& text);
    QColor Textfarbe() const { return textfarbe_; }
    void SetzeTextfarbe(QColor farbe);
    QColor Hintergrund() const { return hintergrund_; }
    void SetzeHintergrund(QColor farbe);

protected:
    void paintEvent(QPaintEvent*) override;
    // Read-only: keys other than the focus keys are swallowed.
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    // The caret shows where the keyboard focus is, as in an edit box.
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void timerEvent(QTimerEvent* e) override;

private:
    QTextOption Ausrichtung() const;
    QRect Marke() const;

    Zeilen zeilen_;
    disposition::Text text_;
    QString anzeige_;
    QColor textfarbe_;
    QColor hintergrund_;
    // Runs only while the box has the focus.
    QBasicTimer blinken_;
    bool marke_an_ = false;
};

// A frame with its caption in the top border, filled with its own colour
// throughout; hiding it hides the lists inside.
class Rahmen : public QWidget {
    Q_OBJECT
public:
    Rahmen(const QString& titel, QColor hintergrund, QWidget* eltern);
    const QString& Titel() const { return titel_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString titel_;
    QColor hintergrund_;
};

// Editable drop-down. Typing into its field changes nothing else: Enter and
// the completer pick nothing, and the wheel does not flip through the items.
// A pick is a choice in the opened list, or an arrow key on the closed one.
class Liste : public QComboBox {
    Q_OBJECT
public:
    Liste(const QString& anfangstext, QWidget* eltern);

    // Empties the list; its field shows the start text again.
    void Leeren();
    void Hinzufuegen(const disposition::Text& text);
    disposition::Text Eintrag(int index) const;

    void showPopup() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    // The opened list's view, once it has been opened.
    QAbstractItemView* ansicht_ = nullptr;
};

QString Anzeige(const disposition::Text& t);
disposition::Text AusAnzeige(const QString& s);
