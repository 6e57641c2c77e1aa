/*
 * Puts together the project window's About text from Croatian lines and the version constant, and
 * shows it in the plain message box.
 */
#include "ui/project_window/about_box.h"

#include "platform/version.h"
#include "text/literal.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/message_box.h"

namespace ui {

using namespace text::literals;

QString AboutText() {
    // The version is joined as Latin-1 text, and blank lines separate the name, the purpose and
    // the licence.
    return Hr("Valdorin sloj betona – projekt"_w) + QStringLiteral("\n") + Hr("Inačica "_w) +
           QString::fromLatin1(platform::kVersion) + QStringLiteral("\n\n") +
           Hr("Nazivni zaštitni sloj betona c_nom armature prema HRN EN 1992-1-1, "
              "točka 4.4.1, za sve elemente zgrade."_w) +
           QStringLiteral("\n\n") + Hr("Licenca: MIT"_w);
}

void ShowAbout(QWidget* owner) {
    ShowPlainMessage(owner, AboutText());
}

}  // namespace ui
