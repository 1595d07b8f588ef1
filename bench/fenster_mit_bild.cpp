// The fair floor for start-up and memory: what any window of this kind pays
// beyond an empty one. It loads the console picture as the program does,
// paints it over the whole client area and draws one line of text over it,
// which loads the font list and shapes a first text.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class Fenster : public QWidget {
public:
    Fenster()
    {
        setFixedSize(1031, 723);
        const QImage bild(QStringLiteral(":/konsole.bmp"));
        konsole_ = QPixmap::fromImage(bild.copy(bild.rect().intersected(rect())));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, konsole_);
        p.drawText(QPoint(20, 40), QStringLiteral("Speichern und Ende"));
    }

private:
    QPixmap konsole_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Fenster fenster;
    fenster.show();
    return QApplication::exec();
}
