// GoogleTest main for tests that need the application object: one QApplication for the whole
// run, with Qt's Croatian texts loaded as the program loads them. The offscreen screen's size
// comes from the file VS_TEST_SCREEN names (Qt's own offscreen default is 800 x 600); the
// user's settings live in a scratch folder for the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "ui/shared/translation.h"

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the program outside ctest's environment: never try a real display.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" VS_TEST_SCREEN);
    }
    // The windows remember choices in the user's settings: never the real ones in a test.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    ui::InstallCroatianTranslation(app);
    return RUN_ALL_TESTS();
}
