/*
 * Loads the default stops before the window is first shown, then runs the event loop, whose exit
 * code becomes the program's.
 */
#include "hauptfenster.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Hauptfenster fenster;
    fenster.VorgabeLaden();
    fenster.show();
    return QApplication::exec();
}
