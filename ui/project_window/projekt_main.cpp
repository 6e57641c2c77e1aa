// Valdorin sloj betona – projekt: the program of the project window. Opens the table named on
// the command line, if any, and runs the event loop until the window is closed.
#include <QApplication>
#include <QStringList>

#include <exception>

#include "office/word_server.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/display_check.h"
#include "ui/shared/first_paint.h"
#include "ui/shared/font_configuration.h"
#include "ui/shared/message_box.h"
#include "ui/shared/program_identity.h"
#include "ui/shared/translation.h"

namespace {

const char* const kHelp =
    "Upotreba: valdorin-sloj-projekt [--version] [--help] [TABLICA.csv|TABLICA.json]\n"
    "\n"
    "Valdorin sloj betona \u2013 projekt: tablica svih elemenata zgrade s nazivnim\n"
    "zaštitnim slojem c_nom prema HRN EN 1992-1-1, točka 4.4.1, zbirnim izvještajem i\n"
    "izvještajima elemenata. Otvara navedenu tablicu, ako je zadana.\n"
    "\n"
    "Opcije:\n"
    "  --version  ispiše inačicu programa i završi\n"
    "  --help     ova pomoć\n";

}  // namespace

int main(int argc, char* argv[]) {
    if (const auto status = ui::AnswerCommandLine(argc, argv, "valdorin-sloj-projekt", kHelp)) {
        return *status;
    }
    ui::ExitWithMessageWhenNoDisplay(argc, argv);
    auto fontConfiguration = ui::LoadFontConfigurationInBackground();
    QApplication app(argc, argv);
    // The icon and the data folders of the calculator; the project window has its own desktop
    // entry.
    ui::IdentifyToDesktop();
    QGuiApplication::setDesktopFileName(QStringLiteral("hr.valdorin.SlojBetona.Projekt"));
    QApplication::setOrganizationName(QStringLiteral("Valdorin"));
    QApplication::setApplicationName(QStringLiteral("valdorin-sloj-projekt"));
    QApplication::setApplicationDisplayName(
        QString::fromUtf8("Valdorin sloj betona \u2013 projekt"));
    ui::InstallCroatianTranslation(app);
    office::RegisterOfficeServer();
    fontConfiguration.wait();
    try {
        ui::ProjectWindow window;
        ui::ExitAfterFirstPaintWhenAsked(window);
        // Shown first: a large table's progress then stands over its own window.
        window.show();
        const QStringList arguments = QApplication::arguments();
        if (arguments.size() > 1) {
            window.LoadFile(arguments.at(1));
        }
        return QApplication::exec();
    } catch (const std::exception& e) {
        ui::ShowErrorMessage(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
}
