#pragma once

// Where a calculation report goes: from the name chosen in the save dialog and the file type
// selected there, the report file, its format, and on the Word path the temporary RTF file that
// is converted and the RTF file kept when the conversion fails. Names only; nothing is looked
// up on disk here.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace conversion {

enum class ReportFormat { Rtf, Docx, Doc, Pdf };

struct ExportPlan {
    std::filesystem::path reportFile;  // the chosen name, completed with an extension if needed
    ReportFormat format = ReportFormat::Rtf;
    std::int32_t saveFormat = 0;     // Word's save format: 12 DOCX, 0 DOC, 17 PDF; unused for RTF
    bool extensionAppended = false;  // reportFile is the chosen name plus an added extension
    // Word path only (empty for RTF): "<name less extension>_privremeno.rtf", and the name
    // with its ".docx"/".doc"/".pdf" (letters as entered) replaced by ".rtf".
    std::filesystem::path temporaryFile;
    std::filesystem::path fallbackFile;
};

// The extension of a file name: from its last dot to the end, dot included, provided that no
// "/" follows the dot; otherwise empty. "/x/faza.2/zid" has none, "zid.DOC" gives ".DOC".
std::string_view NameExtension(std::string_view name);

// Plans the export of the report to chosen (a full path as the dialog gives it) with the file
// type filterIndex selected (1 RTF, 2 DOCX, 3 DOC, 4 PDF). An extension ".rtf", ".docx",
// ".doc" or ".pdf" in any mix of capital and small letters decides over the file type; a name
// without one gets the type's extension appended (".rtf" for any index other than 2, 3 and 4).
// Any input is accepted.
ExportPlan PlanExport(const std::filesystem::path& chosen, int filterIndex);

}  // namespace conversion
