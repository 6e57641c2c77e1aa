// The window's two document writers: the calculation report and the filled template, both
// from the current calculation record and dated today.
#include <string_view>

#include "platform/desktop.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "report/calculation_report.h"
#include "report/template_report.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/message_box.h"

void TForm1::WriteRtfReport(const QString& file) {
    // The class list of the calculation: one class gives exactly the single-class report.
    calc::GoverningCover cover{FKlase, FRezultat.Razred, FRezultat};
    if (cover.classes.empty()) {
        cover.classes = {FRezultat.Razred};
    }
    // Without an element, project or author the report is the plain calculation report.
    if (const auto heading = ReportHeading()) {
        report::WriteCalculationReport(cover, platform::ShortDateText(), *heading,
                                       platform::ToPath(file));
    } else {
        report::WriteCalculationReport(cover, platform::ShortDateText(), platform::ToPath(file));
    }
}

void TForm1::FillTemplate(const QString& templ, const QString& target) {
    // The warning is modal: the fill goes on once the user has closed it.
    report::FillTemplate(FRezultat, platform::ShortDateText(), platform::ToPath(templ),
                         platform::ToPath(target), [this](std::string_view warning) {
                             ui::ShowPlainMessage(this, platform::ToQString(warning));
                         });
}
