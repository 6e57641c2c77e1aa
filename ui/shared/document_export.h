#pragma once

// The windows' side of writing a document in the format the report save dialog planned
// (conversion::WriteDocument): the hourglass while the office converts, the message when the
// document was kept as RTF, and the hand-over to the desktop.

#include <filesystem>
#include <functional>

#include "conversion/export_names.h"
#include "conversion/word_export.h"

class QWidget;

namespace ui {

class DesktopServices;

// conversion::WriteDocument with the hourglass up while the office converts. writeRtf writes the
// whole document to the path it is given (and throws on failure, which leaves nothing behind).
// Gives the file that holds the document and whether the chosen format was reached.
conversion::WordExportResult ExportDocument(
    const conversion::ExportPlan& plan,
    const std::function<void(const std::filesystem::path& rtf)>& writeRtf);

// ExportDocument, then the document kept as RTF told in the plain message box (owned by
// owner), then the file handed to desktop; the hourglass stays up from the start of the
// conversion until the hand-over. Throws what ExportDocument throws, before anything is shown.
void ExportAndOpen(QWidget* owner, DesktopServices& desktop, const conversion::ExportPlan& plan,
                   const std::function<void(const std::filesystem::path& rtf)>& writeRtf);

// True when file does not exist (nor a link of that name), or when the user answers Yes to
// the replace question (ReplaceQuestion through AskYesNo, No the default).
bool MayReplaceFile(QWidget* owner, const std::filesystem::path& file);

// The save dialog asked about the name as typed; a name completed with an extension may hit
// another file, which is replaced only when the user says so.
bool MayWriteReport(QWidget* owner, const conversion::ExportPlan& plan);

}  // namespace ui
