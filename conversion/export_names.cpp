/*
 * Turns the name chosen in the save dialog and its selected file type into an ExportPlan.
 * NameExtension takes the final extension, and PlanExport compares it lowercased against the four
 * known ones. When it is not one of them, the filter's extension is appended. The known or
 * appended extension then sets the report format and Word's save format, and its stem gives the
 * two RTF names.
 */
#include "conversion/export_names.h"

#include "automation/word_formats.h"
#include "text/trim.h"

namespace conversion {
namespace {

// Index 1 and any unknown index fall to ".rtf".
std::string_view AppendedExtension(int filterIndex) {
    switch (filterIndex) {
        case 2:
            return ".docx";
        case 3:
            return ".doc";
        case 4:
            return ".pdf";
        default:
            return ".rtf";
    }
}

}  // namespace

std::string_view NameExtension(std::string_view name) {
    const auto dot = name.rfind('.');
    // A dot followed by a "/" lies in a folder name, so the file itself has no extension.
    if (dot == std::string_view::npos || name.find('/', dot) != std::string_view::npos) {
        return {};
    }
    return name.substr(dot);
}

ExportPlan PlanExport(const std::filesystem::path& chosen, int filterIndex) {
    ExportPlan plan;
    std::string name = chosen.native();
    std::string lower = text::LowerAscii(NameExtension(name));
    if (lower != ".rtf" && lower != ".docx" && lower != ".doc" && lower != ".pdf") {
        const std::string_view added = AppendedExtension(filterIndex);
        name += added;
        // From here the appended extension, not the chosen name, decides the format.
        lower = added;
        plan.extensionAppended = true;
    }
    plan.reportFile = name;
    if (lower == ".rtf") {
        return plan;
    }
    if (lower == ".docx") {
        plan.format = ReportFormat::Docx;
        plan.saveFormat = automation::kSaveFormatDocx;
    } else if (lower == ".doc") {
        plan.format = ReportFormat::Doc;
        plan.saveFormat = automation::kSaveFormatDoc;
    } else {
        plan.format = ReportFormat::Pdf;
        plan.saveFormat = automation::kSaveFormatPdf;
    }
    // Lowering keeps the length, so this cuts the extension as typed: "Zid.PDF" gives stem "Zid",
    // "Zid_privremeno.rtf" and "Zid.rtf".
    const std::string stem = name.substr(0, name.size() - lower.size());
    plan.temporaryFile = stem + "_privremeno.rtf";
    plan.fallbackFile = stem + ".rtf";
    return plan;
}

}  // namespace conversion
