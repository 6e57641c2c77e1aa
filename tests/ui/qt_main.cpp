// GoogleTest main for tests that need the application object: one QApplication for the whole
// run, with Qt's Croatian texts loaded as the program loads them.
#include <gtest/gtest.h>

#include <QApplication>

#include "ui/translation.h"

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery runs the program outside ctest's environment: never try a real display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    ui::InstallCroatianTranslation(app);
    return RUN_ALL_TESTS();
}
