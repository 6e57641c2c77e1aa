#include "conversion/word_export.h"

#include <string>
#include <system_error>

#include "conversion/word_conversion.h"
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

}  // namespace

const std::string_view kWordUnavailableLine =
    "Microsoft Word nije dostupan ili ne podržava traženi format."_w;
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
    const WordOutcome outcome =
        ConvertWithWordOutcome(temporary.Path(), plan.reportFile, plan.saveFormat);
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
    if (plan.format == ReportFormat::Rtf) {
        writeRtf(plan.reportFile);
        return {true, plan.reportFile};
    }
    TemporaryReportFile temporary(plan);
    writeRtf(temporary.Path());
    if (converting) {
        converting();
    }
    return ConvertTemporaryReport(temporary, plan);
}

}  // namespace conversion
