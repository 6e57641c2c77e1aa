// The smallest Qt Widgets program with a window of the same size, built like valdorin-sloj:
// the yardstick for its start-up time (startup.sh).
#include <QApplication>
#include <QWidget>

#include "ui/shared/first_paint.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Prazan prozor"));
    window.resize(1416, 708);
    ui::ExitAfterFirstPaintWhenAsked(window);
    window.show();
    return QApplication::exec();
}
