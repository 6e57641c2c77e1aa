// Whom the single calculation's report is for: the element's name, the project and the author
// typed under the window's inputs. The project and the author are remembered between runs; the
// element's name belongs to one calculation and is not.

#include <QLineEdit>

#include <utility>

#include "ui/main_window/UnitC1.h"
#include "ui/main_window/program_settings.h"
#include "ui_UnitC1.h"

namespace {

constexpr const char* kProjectKey = "izvjestaj/projekt";
constexpr const char* kAuthorKey = "izvjestaj/autor";

}  // namespace

void TForm1::BindReportHeading() {
    const std::pair<QLineEdit*, const char*> remembered[] = {{ui_->EdProjekt, kProjectKey},
                                                             {ui_->EdAutor, kAuthorKey}};
    for (const auto& [edit, key] : remembered) {
        const QString name = QString::fromLatin1(key);
        edit->setText(mainwin::ProgramSettings().value(name).toString());
        connect(edit, &QLineEdit::textEdited, this,
                [name](const QString& text) { mainwin::ProgramSettings().setValue(name, text); });
    }
}

std::optional<report::MemberHeading> TForm1::ReportHeading() const {
    report::MemberHeading heading{ui_->EdElement->text().trimmed().toStdString(),
                                  ui_->EdProjekt->text().trimmed().toStdString(),
                                  ui_->EdAutor->text().trimmed().toStdString()};
    if (heading.oznaka.empty() && heading.projekt.empty() && heading.autor.empty()) {
        return std::nullopt;
    }
    return heading;
}
