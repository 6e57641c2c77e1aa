#pragma once

// Writes an RTF document to the file the report save dialog planned: straight to the file for
// RTF, or through a temporary RTF that Word converts into DOCX, DOC or PDF, the RTF being kept
// when the conversion fails. The same path as the calculation report's export.

#include <filesystem>
#include <functional>

#include "report/export_names.h"
#include "report/word_export.h"

class QWidget;

namespace ui {

// writeRtf writes the whole document to the path it is given (and throws on failure, which
// leaves nothing behind). Gives the file that holds the document and whether the chosen
// format was reached. The hourglass shows while Word converts.
report::WordExportResult ExportDocument(
    const report::ExportPlan& plan,
    const std::function<void(const std::filesystem::path& rtf)>& writeRtf);

// The save dialog asked about the name as typed; a name completed with an extension may hit
// another file, which is replaced only when the user says so.
bool MayWriteReport(QWidget* owner, const report::ExportPlan& plan);

}  // namespace ui
