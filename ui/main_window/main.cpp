// Valdorin sloj betona: the window's program. Builds the window, shows it and runs the event
// loop until the window is closed; nothing is saved at exit.
#include <QApplication>

#include <exception>

#include "office/word_server.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/display_check.h"
#include "ui/shared/first_paint.h"
#include "ui/shared/font_configuration.h"
#include "ui/shared/message_box.h"
#include "ui/shared/program_identity.h"
#include "ui/shared/translation.h"

int main(int argc, char* argv[]) {
    if (const auto status = ui::AnswerCommandLine(argc, argv)) {
        return *status;
    }
    ui::ExitWithMessageWhenNoDisplay(argc, argv);
    auto fontConfiguration = ui::LoadFontConfigurationInBackground();
    QApplication app(argc, argv);
    // The title of boxes shown before the window exists, and equal to the window's caption so
    // that the desktop adds nothing to it.
    QApplication::setApplicationDisplayName(QStringLiteral("Valdorin sloj betona"));
    ui::IdentifyToDesktop();
    ui::InstallCroatianTranslation(app);
    office::RegisterOfficeServer();
    fontConfiguration.wait();
    try {
        TForm1 Form1;
        ui::ExitAfterFirstPaintWhenAsked(Form1);
        Form1.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
