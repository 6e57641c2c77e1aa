#include "cli/documents.h"

#include <filesystem>
#include <iostream>

#include "cli/existing_files.h"
#include "conversion/export_names.h"
#include "conversion/word_export.h"
#include "platform/desktop.h"
#include "report/calculation_report.h"
#include "report/template_report.h"
#include "text/encoding.h"

namespace cli {
namespace {

// The report as the window writes it with its first file type selected: a name without .rtf,
// .docx, .doc or .pdf gets ".rtf". A Word or PDF file goes through a temporary RTF file; when
// the conversion fails the report is kept as RTF and the fallback message on stderr names it.
conversion::WordExportResult WriteReport(const Options& o, const calc::GoverningCover& r,
                                         const std::string& date) {
    const conversion::WordExportResult done = conversion::WriteDocument(
        conversion::PlanExport(o.reportFile, 1),
        [&](const auto& file) { report::WriteCalculationReport(r, date, file); });
    if (!done.converted) {
        std::cerr << text::Cp1250ToUtf8(conversion::FallbackReasonLine(done)) << "\n"
                  << text::Cp1250ToUtf8(conversion::kSavedAsRtfLine) << "\n"
                  << done.file.string() << "\n";
    }
    return done;
}

// One line on stdout with the full path of a file written, so that a script knows where the
// report went (the RTF fallback included).
void PrintWritten(const std::filesystem::path& file) {
    std::cout << std::filesystem::absolute(file).lexically_normal().string() << std::endl;
}

}  // namespace

std::optional<std::string> RefuseExistingDocuments(const Options& o) {
    std::vector<PlannedFile> files;
    if (!o.reportFile.empty()) {
        files.push_back({conversion::PlanExport(o.reportFile, 1).reportFile, "--report"});
    }
    if (!o.templateFile.empty()) {
        files.push_back({o.outFile, "--out"});
    }
    return RefuseExistingFiles(files, o.overwrite);
}

int WriteDocuments(const Options& o, const calc::GoverningCover& cover) {
    const std::string date = o.dateText ? *o.dateText : platform::ShortDateText();
    int status = 0;
    try {
        if (!o.reportFile.empty()) {
            const conversion::WordExportResult done = WriteReport(o, cover, date);
            PrintWritten(done.file);
            status = done.converted ? 0 : kKeptAsRtf;
        }
        if (!o.templateFile.empty()) {
            report::FillTemplate(
                cover.record, date, o.templateFile, o.outFile,
                [](std::string_view warning) { std::cerr << text::Cp1250ToUtf8(warning) << "\n"; });
            PrintWritten(o.outFile);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return status;
}

}  // namespace cli
