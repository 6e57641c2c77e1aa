#include "cli/documents.h"

#include <iostream>
#include <stdexcept>

#include "platform/desktop.h"
#include "report/calculation_report.h"
#include "report/template_report.h"
#include "text/encoding.h"
#include "text/trim.h"

namespace cli {
namespace {

std::string ExtensionLower(const std::filesystem::path& file) {
    return text::LowerAscii(file.extension().string());
}

void WriteReport(const Options& o, const TRezultatProracuna& r, const std::string& date) {
    std::filesystem::path target = o.reportFile;
    const std::string ext = ExtensionLower(target);
    if (ext == ".docx" || ext == ".doc") {
        throw std::runtime_error("Pretvorba izvještaja u Wordov format još nije dostupna: " +
                                 target.string());
    }
    if (ext != ".rtf") {
        target += ".rtf";
    }
    report::WriteCalculationReport(r, date, target);
}

}  // namespace

int WriteDocuments(const Options& o, const TRezultatProracuna& r) {
    const std::string date = o.dateText ? *o.dateText : platform::ShortDateText();
    try {
        if (!o.reportFile.empty()) {
            WriteReport(o, r, date);
        }
        if (!o.templateFile.empty()) {
            report::FillTemplate(r, date, o.templateFile, o.outFile, [](std::string_view warning) {
                std::cerr << text::Cp1250ToUtf8(warning) << "\n";
            });
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace cli
