// The bare window with one line of text in the window's font: what the first text of any Qt
// window costs (the font configuration, Qt's font list, one font face, a few glyphs), beside the
// bare window and the program in startup.sh.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

#include "ui/shared/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Prozor s jednim retkom"));
    window.resize(1416, 708);
    QLabel label(QStringLiteral("Zaštitni sloj betona"), &window);
    label.setFont(QFont(QStringLiteral("Arial Narrow"), 12));
    label.move(20, 20);
    ui::ExitAfterFirstPaintWhenAsked(window);
    window.show();
    return QApplication::exec();
}
