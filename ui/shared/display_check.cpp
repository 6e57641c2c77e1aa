#include "ui/shared/display_check.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace ui {
namespace {

QtMessageHandler previousHandler = nullptr;

[[noreturn]] void ExitWithoutDisplay(const QByteArray& display) {
    if (display.isEmpty()) {
        std::fputs(
            "Nema zaslona (DISPLAY nije postavljen), pa se prozor programa ne može "
            "otvoriti.\n",
            stderr);
    } else {
        std::fprintf(stderr,
                     "Zaslon \u201E%s\u201C nije dostupan, pa se prozor programa ne može "
                     "otvoriti.\n",
                     display.constData());
    }
    std::fputs("Proračun radi i iz naredbenog retka: valdorin-sloj-cli --help\n", stderr);
    // The application object may be half built: end here without running destructors.
    std::_Exit(1);
}

// Qt ends its start-up with a fatal message when no platform plugin could connect to a display.
void OnQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        ExitWithoutDisplay(qgetenv("DISPLAY"));
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

// X (xcb) is Qt's platform here unless "-platform" or QT_QPA_PLATFORM names another one.
bool UsesX(int argc, const char* const* argv) {
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "-platform") == 0 || qstrcmp(argv[i], "--platform") == 0) {
            platform = argv[i + 1];
        }
    }
    return platform.isEmpty() || platform.startsWith("xcb");
}

}  // namespace

void ExitWithMessageWhenNoDisplay(int argc, const char* const* argv) {
    if (UsesX(argc, argv) && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        ExitWithoutDisplay({});
    }
    previousHandler = qInstallMessageHandler(OnQtMessage);
}

}  // namespace ui
