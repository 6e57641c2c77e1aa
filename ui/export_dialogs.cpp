/*
 * Prepares the two save dialogs and builds the Croatian messages of the export commands; message
 * texts are written as UTF-8 literals, compiled to Windows-1250 bytes by _w, and turned into
 * QStrings through the platform conversion.
 */
#include "ui/export_dialogs.h"

#include <string_view>

#include "platform/encoding.h"
#include "platform/file_names.h"
#include "report/word_export.h"
#include "text/literal.h"

namespace ui {
namespace {

using namespace text::literals;

// CR LF joins the lines of each message.
const QString kLineBreak = QStringLiteral("\r\n");

QString Cp1250(std::string_view s) {
    return platform::ToQString(s);
}

}  // namespace

void SetUpReportDialog(TSaveDialog& dialog) {
    dialog.Filter = QStringLiteral(
        "RTF dokument (*.rtf)|*.rtf|Word dokument (*.docx)|*.docx|Word 97-2003 (*.doc)|*.doc|"
        "PDF dokument (*.pdf)|*.pdf");
    dialog.FilterIndex = 1;
    // The report dialog offers four formats, so no single default extension is set; the template
    // dialog offers only RTF and sets rtf.
    dialog.DefaultExt.clear();
    dialog.FileName = QStringLiteral("Izvjestaj_Valdorin_Sloj");
    dialog.Options |= TSaveDialog::ofOverwritePrompt;
}

void SetUpTemplateDialog(TSaveDialog& dialog) {
    dialog.Filter = QStringLiteral("RTF dokument (*.rtf)|*.rtf");
    dialog.FilterIndex = 1;
    dialog.DefaultExt = QStringLiteral("rtf");
    dialog.FileName = QStringLiteral("Izvjestaj_Valdorin_Sloj.rtf");
    dialog.Options |= TSaveDialog::ofOverwritePrompt;
}

QString WordFallbackMessage(const std::filesystem::path& kept) {
    // Three lines: the report's line on Word being unavailable, its line on saving as RTF, then
    // the path of the file kept.
    return Cp1250(report::kWordUnavailableLine) + kLineBreak + Cp1250(report::kSavedAsRtfLine) +
           kLineBreak + platform::FromPath(kept);
}

QString ReplaceQuestion(const std::filesystem::path& file) {
    return Cp1250("Datoteka „"_w) + platform::FromPath(file) + Cp1250("“ već postoji."_w) +
           kLineBreak + Cp1250("Želite li je zamijeniti?"_w);
}

QString MissingTemplateMessage() {
    return Cp1250("Predložak t1.rtf nije pronađen u mapi programa!"_w);
}

}  // namespace ui
