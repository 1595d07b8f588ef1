// The toolkit's floor for start-up and memory: what Qt alone costs to show
// one window of the program's client size.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setFixedSize(1031, 723);
    fenster.show();
    return QApplication::exec();
}
