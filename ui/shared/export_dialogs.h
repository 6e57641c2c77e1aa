#pragma once

// What the two export commands set in the save dialog and tell the user.

#include <QString>

#include <filesystem>

#include "conversion/word_export.h"
#include "ui/shared/TSaveDialog.h"

namespace ui {

// The report export's dialog: four file types (RTF, DOCX, DOC, PDF), the first selected, no
// default extension, the offered name "Izvjestaj_Valdorin_Sloj", and a question before an
// existing file is accepted. Whatever an earlier command left in the dialog is replaced.
void SetUpReportDialog(TSaveDialog& dialog);

// The template export's dialog: the one type RTF, default extension "rtf", the offered name
// "Izvjestaj_Valdorin_Sloj.rtf", and a question before an existing file is accepted.
void SetUpTemplateDialog(TSaveDialog& dialog);

// The three lines, joined by CR LF, that tell the user the conversion failed (or the office
// suite is not installed) and the report was kept as the RTF file done.file (a full path).
QString WordFallbackMessage(const conversion::WordExportResult& done);

// Asks whether the existing file, whose name the export completed with an extension, may be
// replaced.
QString ReplaceQuestion(const std::filesystem::path& file);

// The message for a template t1.rtf missing from the program's folder.
QString MissingTemplateMessage();

}  // namespace ui
