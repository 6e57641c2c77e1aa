/*
 * Fills the shared save dialog for the two export commands and builds the texts shown to the user.
 * Croatian text is passed through Hr and paths through platform::FromPath. Lines are joined with
 * CR LF, which the message box turns into plain line breaks.
 */
#include "ui/shared/export_dialogs.h"

#include <string_view>

#include "conversion/word_export.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "text/literal.h"
#include "ui/shared/hr_text.h"

namespace ui {
namespace {

using namespace text::literals;

const QString kLineBreak = QStringLiteral("\r\n");

}  // namespace

void SetUpReportDialog(TSaveDialog& dialog) {
    // Pairs of "name|pattern"; this order is the one behind ReportFolderChoice's numbers 1 RTF, 2
    // DOCX, 3 DOC and 4 PDF.
    dialog.Filter = QStringLiteral(
        "RTF dokument (*.rtf)|*.rtf|Word dokument (*.docx)|*.docx|Word 97-2003 (*.doc)|*.doc|"
        "PDF dokument (*.pdf)|*.pdf");
    dialog.FilterIndex = 1;
    // Cleared so the "rtf" that the template dialog sets does not carry over to the report export.
    dialog.DefaultExt.clear();
    dialog.FileName = QStringLiteral("Izvjestaj_Valdorin_Sloj");
    // OR-ed in, so option bits set earlier are kept.
    dialog.Options |= TSaveDialog::ofOverwritePrompt;
}

void SetUpTemplateDialog(TSaveDialog& dialog) {
    dialog.Filter = QStringLiteral("RTF dokument (*.rtf)|*.rtf");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("rtf");
    dialog.FileName = QStringLiteral("Izvjestaj_Valdorin_Sloj.rtf");
    dialog.Options |= TSaveDialog::ofOverwritePrompt;
}

QString WordFallbackMessage(const conversion::WordExportResult& done) {
    // Reason line, saved-as line, then the full path of the kept RTF file.
    return Hr(conversion::FallbackReasonLine(done)) + kLineBreak + Hr(conversion::kSavedAsRtfLine) +
           kLineBreak + platform::FromPath(done.file);
}

QString ReplaceQuestion(const std::filesystem::path& file) {
    return Hr("Datoteka „"_w) + platform::FromPath(file) + Hr("“ već postoji."_w) + kLineBreak +
           Hr("Želite li je zamijeniti?"_w);
}

QString MissingTemplateMessage() {
    return Hr("Predložak t1.rtf nije pronađen u mapi programa!"_w);
}

}  // namespace ui
