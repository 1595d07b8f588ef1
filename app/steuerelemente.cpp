#include "steuerelemente.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleHints>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

QString Anzeige(const disposition::Text& t)
{
    return QString::fromStdU32String(t);
}

disposition::Text AusAnzeige(const QString& s)
{
    return s.toStdU32String();
}

Bild::Bild(const QPixmap& bild, int index, QWidget* eltern)
    : QWidget(eltern), bild_(bild), index_(index)
{
    setFocusPolicy(Qt::NoFocus);
}

void Bild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(rect(), bild_);
}

void Bild::mousePressEvent(QMouseEvent* e)
{
    gedrueckt_ = e->button() == Qt::LeftButton;
}

void Bild::mouseReleaseEvent(QMouseEvent* e)
{
    // A click is a press and a release of the left button over the picture.
    const bool klick =
        gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    gedrueckt_ = false;
    if (klick)
        emit Click(index_);
}

Textfeld::Textfeld(Zeilen zeilen, QWidget* eltern) : QWidget(eltern), zeilen_(zeilen)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Textfeld::SetzeText(const disposition::Text& text)
{
    if (text == text_)
        return;
    text_ = text;
    anzeige_ = Anzeige(text);
    update();
}

void Textfeld::SetzeTextfarbe(QColor farbe)
{
    if (farbe == textfarbe_)
        return;
    textfarbe_ = farbe;
    update();
}

void Textfeld::SetzeHintergrund(QColor farbe)
{
    if (farbe == hintergrund_)
        return;
    hintergrund_ = farbe;
    update();
}

QTextOption Textfeld::Ausrichtung() const
{
    // Like an edit box: a word too long for the width is broken where the
    // line ends, and lines beyond the box's height are cut off, never
    // scrolled. A one-line box too narrow for its text shows its beginning.
    if (zeilen_ == Zeilen::mehrere) {
        QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return option;
    }
    const bool passt =
        anzeige_.isEmpty() || QFontMetricsF(font(), this).horizontalAdvance(anzeige_) <= width();
    QTextOption option((passt ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    option.setWrapMode(QTextOption::NoWrap);
    return option;
}

QRect Textfeld::Marke() const
{
    // Where an edit box leaves its caret once its text is set: before the
    // first character, or in the middle of an empty centred box.
    if (anzeige_.isEmpty())
        return QRect(width() / 2, 0, 1, QFontMetrics(font(), this).height());
    QTextLayout satz(anzeige_, font(), this);
    satz.setTextOption(Ausrichtung());
    satz.beginLayout();
    QTextLine zeile = satz.createLine();
    zeile.setLineWidth(width());
    satz.endLayout();
    const int x = static_cast<int>(std::floor(zeile.naturalTextRect().left()));
    return QRect(std::clamp(x, 0, std::max(0, width() - 1)), 0, 1,
                 static_cast<int>(std::ceil(zeile.height())));
}

void Textfeld::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), hintergrund_);
    p.setPen(textfarbe_);
    p.setFont(font());
    p.setClipRect(rect());
    p.drawText(QRectF(rect()), anzeige_, Ausrichtung());
    if (marke_an_ && hasFocus())
        p.fillRect(Marke(), textfarbe_);
}

void Textfeld::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    marke_an_ = true;
    // Qt's own caret setting; 0 means a steady caret.
    const int takt = QGuiApplication::styleHints()->cursorFlashTime();
    if (takt > 0)
        blinken_.start(std::max(1, takt / 2), this);
    else
        blinken_.stop();
    update(Marke());
}

void Textfeld::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    blinken_.stop();
    marke_an_ = false;
    update(Marke());
}

void Textfeld::timerEvent(QTimerEvent* e)
{
    if (e->timerId() != blinken_.timerId()) {
        QWidget::timerEvent(e);
        return;
    }
    marke_an_ = !marke_an_;
    update(Marke());
}

void Textfeld::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
}

void Textfeld::inputMethodEvent(QInputMethodEvent* e)
{
    e->accept();
}

Rahmen::Rahmen(const QString& titel, QColor hintergrund, QWidget* eltern)
    : QWidget(eltern), titel_(titel), hintergrund_(hintergrund)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Rahmen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), hintergrund_);
    const QFontMetrics m(font());
    const int mitte = m.height() / 2;
    // An etched line: dark, with a light line inside it.
    const QRect linie = rect().adjusted(0, mitte, -1, -1);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(linie.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(linie.adjusted(1, 1, 0, 0));
    const int breite = m.horizontalAdvance(titel_);
    const QRect feld(6, 0, breite + 4, m.height());
    p.fillRect(feld, hintergrund_);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(feld, Qt::AlignCenter, titel_);
}

Liste::Liste(const QString& anfangstext, QWidget* eltern) : QComboBox(eltern)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(20);
    // Without a placeholder Qt picks the first item of an empty list as soon
    // as one is added; the list must only ever show the user's own pick.
    setPlaceholderText(anfangstext);
    lineEdit()->installEventFilter(this);
    // QComboBox picks the item whose text was typed when Enter is pressed or
    // the field loses the focus; typing must pick nothing.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    setCurrentIndex(-1);
    setEditText(anfangstext);
}

void Liste::Leeren()
{
    // Emptied, the list has nothing picked, and its field says so as at the
    // start, whatever was picked or typed before.
    clear();
    setEditText(placeholderText());
}

void Liste::showPopup()
{
    QComboBox::showPopup();
    // The opened view makes its first row current as it takes the focus,
    // so the first Down would go to the second row. With nothing picked,
    // no row is current and Down goes to the first one.
    if (currentIndex() < 0)
        view()->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    // Only now: making the view of every list would cost the start-up.
    if (!ansicht_) {
        ansicht_ = view();
        ansicht_->installEventFilter(this);
    }
}

void Liste::Hinzufuegen(const disposition::Text& text)
{
    addItem(Anzeige(text));
}

disposition::Text Liste::Eintrag(int index) const
{
    return AusAnzeige(itemText(index));
}

static bool IstEingabetaste(QEvent* e)
{
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease
        && e->type() != QEvent::ShortcutOverride)
        return false;
    const int taste = static_cast<QKeyEvent*>(e)->key();
    return taste == Qt::Key_Return || taste == Qt::Key_Enter;
}

bool Liste::eventFilter(QObject* o, QEvent* e)
{
    // Enter on an opened list with no row current closes it and picks
    // nothing, as a classic drop-down does.
    if (o == ansicht_ && e->type() == QEvent::KeyPress && IstEingabetaste(e)
        && !ansicht_->currentIndex().isValid()) {
        hidePopup();
        return true;
    }
    if (o == lineEdit() && IstEingabetaste(e)) {
        e->accept();
        return true;
    }
    return QComboBox::eventFilter(o, e);
}

void Liste::keyPressEvent(QKeyEvent* e)
{
    if (IstEingabetaste(e)) {
        e->accept();
        return;
    }
    QComboBox::keyPressEvent(e);
}

void Liste::wheelEvent(QWheelEvent* e)
{
    e->ignore();
}
