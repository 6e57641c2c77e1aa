#include "conversion/word_export.h"

#include <string>
#include <system_error>
#include <vector>

#include "automation/word_formats.h"
#include "conversion/docx_header_rows.h"
#include "conversion/header_rows.h"
#include "conversion/word_conversion.h"
#include "text/file_io.h"
#include "text/free_file.h"
#include "text/literal.h"

namespace conversion {
namespace {

using namespace text::literals;
namespace fs = std::filesystem;

constexpr std::string_view kRtf = ".rtf";

// Both planned names end with ".rtf"; the series of free names is built on what precedes it.
fs::path Stem(const fs::path& rtfName) {
    const std::string& name = rtfName.native();
    return name.substr(0, name.size() - kRtf.size());
}

// The header rows the RTF report marks (RtfHeaderRows); none when it cannot be read.
std::vector<std::size_t> HeaderRowsOf(const fs::path& rtf) {
    try {
        return RtfHeaderRows(text::ReadFileBytes(rtf));
    } catch (...) {
        return {};
    }
}

// A PDF whose tables repeat their header rows: the RTF becomes a DOCX beside it, claimed under
// a free name and removed afterwards, the DOCX gets the marks the office dropped, and the office
// prints the DOCX. A DOCX that could not be marked is printed as it is.
WordOutcome ConvertThroughDocx(const fs::path& rtf, const ExportPlan& plan,
                               const std::vector<std::size_t>& headerRows) {
    fs::path docx;
    try {
        docx = text::CreateFreeFile(Stem(plan.temporaryFile), ".docx");
    } catch (...) {
        return ConvertWithWordOutcome(rtf, plan.reportFile, plan.saveFormat);
    }
    WordOutcome outcome = ConvertWithWordOutcome(rtf, docx, automation::kSaveFormatDocx);
    if (outcome == WordOutcome::Converted) {
        MarkDocxHeaderRows(docx, headerRows);
        outcome = ConvertWithWordOutcome(docx, plan.reportFile, plan.saveFormat);
    }
    std::error_code ignored;
    fs::remove(docx, ignored);
    return outcome;
}

// Converts the RTF report into plan.reportFile. Rows the RTF marks to repeat at the top of
// every page stay so in a DOCX and a PDF; the office drops that mark when it reads RTF.
WordOutcome ConvertReport(const fs::path& rtf, const ExportPlan& plan) {
    const std::vector<std::size_t> headerRows =
        plan.format == ReportFormat::Doc ? std::vector<std::size_t>{} : HeaderRowsOf(rtf);
    if (!HasHeaderRows(headerRows)) {
        return ConvertWithWordOutcome(rtf, plan.reportFile, plan.saveFormat);
    }
    if (plan.format == ReportFormat::Pdf) {
        return ConvertThroughDocx(rtf, plan, headerRows);
    }
    const WordOutcome outcome = ConvertWithWordOutcome(rtf, plan.reportFile, plan.saveFormat);
    if (outcome == WordOutcome::Converted) {
        MarkDocxHeaderRows(plan.reportFile, headerRows);
    }
    return outcome;
}

}  // namespace

const std::string_view kWordUnavailableLine =
    "LibreOffice Writer nije uspio pretvoriti izvještaj u traženi format."_w;
const std::string_view kOfficeMissingLine =
    "LibreOffice Writer nije instaliran (sudo apt install libreoffice-writer), pa traženi format "
    "nije dostupan."_w;
const std::string_view kSavedAsRtfLine = "Izvještaj je spremljen kao RTF (otvara se u Wordu):"_w;

TemporaryReportFile::TemporaryReportFile(const ExportPlan& plan)
    : path_(text::CreateFreeFile(Stem(plan.temporaryFile), kRtf)) {}

TemporaryReportFile::~TemporaryReportFile() {
    Remove();
}

void TemporaryReportFile::Remove() noexcept {
    if (held_) {
        std::error_code ignored;
        fs::remove(path_, ignored);
        held_ = false;
    }
}

std::string_view FallbackReasonLine(const WordExportResult& done) {
    return done.officeMissing ? kOfficeMissingLine : kWordUnavailableLine;
}

WordExportResult ConvertTemporaryReport(TemporaryReportFile& temporary, const ExportPlan& plan) {
    const WordOutcome outcome = ConvertReport(temporary.Path(), plan);
    if (outcome == WordOutcome::Converted) {
        temporary.Remove();
        return {true, plan.reportFile};
    }
    const bool missing = outcome == WordOutcome::NotInstalled;
    try {
        const fs::path kept = text::MoveToFreeName(temporary.Path(), Stem(plan.fallbackFile), kRtf);
        temporary.Release();
        return {false, kept, missing};
    } catch (...) {
        // The report is still whole under the temporary name: keep it there and say so.
        temporary.Release();
        return {false, temporary.Path(), missing};
    }
}

WordExportResult WriteDocument(const ExportPlan& plan,
                               const std::function<void(const fs::path& rtf)>& writeRtf,
                               const std::function<void()>& converting) {
    DocumentExport exporting(plan);
    writeRtf(exporting.RtfFile());
    return exporting.Finish(converting);
}

DocumentExport::DocumentExport(const ExportPlan& plan)
    : plan_(plan),
      temporary_(plan.format == ReportFormat::Rtf ? nullptr
                                                  : std::make_unique<TemporaryReportFile>(plan)) {}

DocumentExport::~DocumentExport() = default;

const fs::path& DocumentExport::RtfFile() const {
    return temporary_ ? temporary_->Path() : plan_.reportFile;
}

WordExportResult DocumentExport::Finish(const std::function<void()>& converting) {
    if (!temporary_) {
        return {true, plan_.reportFile};
    }
    if (converting) {
        converting();
    }
    return ConvertTemporaryReport(*temporary_, plan_);
}

}  // namespace conversion
