/*
 * Fills a user-made RTF template with the values of a calculation result. FillTemplate reads the
 * template bytes and passes them to FillTemplateText. FillTemplateText normalises them through a
 * LineList, warns once when the [CNOM] marker is absent, and hands the text to
 * ReplaceTemplateMarkers. ReplaceTemplateMarkers builds all fifteen marker values from the record
 * and the date before any replacement, then substitutes them one marker after another. Its output
 * goes through the LineList again before FillTemplate writes it.
 */
#include "report/template_report.h"

#include <array>
#include <utility>

#include "calc/cover_calculation.h"
#include "calc/lengths.h"
#include "report/clause_lines.h"
#include "report/rtf_blocks.h"
#include "text/file_io.h"
#include "text/line_list.h"
#include "text/literal.h"
#include "text/replace.h"

namespace report {

using namespace text::literals;

const std::string_view kMissingCnomWarning =
    "Upozorenje: oznaka [CNOM] nije pronađena u predlošku.\r\n"
    "Word često \"razlomi\" oznaku RTF kodovima. Upišite oznake u WordPadu\r\n"
    "ili svaku oznaku upišite odjednom, bez ispravljanja."_w;

std::string ReplaceTemplateMarkers(std::string_view templateText, const TRezultatProracuna& r,
                                   std::string_view dateText) {
    // The closing bracket tells "[CMIN]" from "[CMINB]" and "[CMINDUR]", so no marker is found
    // inside another. Each pass runs over the output of the one before.
    const std::array<std::pair<std::string_view, std::string>, 15> markers = {{
        {"[RAZRED]", RtfEscape(r.Razred)},
        {"[OPIS]", RtfEscape(r.Opis)},
        {"[PROMJER]", calc::Millimetres(r.Promjer)},
        {"[CMINB]", calc::Millimetres(r.CminB)},
        {"[CMINDUR]", calc::Millimetres(r.CminDur)},
        {"[CMIN]", calc::Millimetres(r.Cmin)},
        {"[DCDEV]", calc::Millimetres(r.DeltaCdev)},
        {kCnomMarker, calc::Millimetres(r.Cnom)},
        {"[BETON]", RtfEscape(RequiredStrengthClass(r))},
        {"[DATUM]", RtfEscape(dateText)},
        {"[RAZRED_KONSTRUKCIJE]", calc::StructuralClassName(r.RazredKonstrukcije)},
        {"[CNOM_SPONE]", r.PromjerSpone > 0 ? calc::Millimetres(r.CnomSpone) : "-"},
        {"[PROMJER_SPONE]", r.PromjerSpone > 0 ? calc::Millimetres(r.PromjerSpone) : "-"},
        {"[BETON_E1N]", RtfEscape(r.MinRazredBetona)},
        {"[PARAMETRI]", RtfEscapeUtf8(calc::ParametersOf(r.Parametri).naziv)},
    }};
    // The values are all built before the first pass, so every occurrence of a marker receives the
    // same text; a record without links (PromjerSpone 0 or less) puts "-" into both link markers.
    std::string filled(templateText);
    for (const auto& [marker, value] : markers) {
        filled = text::ReplaceAll(filled, marker, value);
    }
    return filled;
}

std::string FillTemplateText(std::string_view templateBytes, const TRezultatProracuna& r,
                             std::string_view dateText,
                             const std::function<void(std::string_view warning)>& warn) {
    text::LineList lines;
    // Setting the raw bytes and reading Text() back means the marker search and the replacement
    // both work on text with CR LF line ends, however the template was saved.
    lines.SetText(templateBytes);
    const std::string templateText = lines.Text();
    // The search runs on the template before any replacement, so a [CNOM] that only a later
    // inserted value would bring in does not stop the warning; an empty warn skips it.
    if (templateText.find(kCnomMarker) == std::string::npos && warn) {
        warn(kMissingCnomWarning);
    }
    // The filled text goes through the LineList a second time, so a line break that an inserted
    // value brings in is written as CR LF too.
    lines.SetText(ReplaceTemplateMarkers(templateText, r, dateText));
    return lines.Text();
}

void FillTemplate(const TRezultatProracuna& r, std::string_view dateText,
                  const std::filesystem::path& templateFile,
                  const std::filesystem::path& targetFile,
                  const std::function<void(std::string_view warning)>& warn) {
    // The template is read whole before the target is written, so it may be its own target.
    const std::string filled =
        FillTemplateText(text::ReadFileBytes(templateFile), r, dateText, warn);
    // Nothing is written until the filled text is complete, so a throw from reading, filling or
    // the warn callback leaves targetFile as it was.
    text::WriteFileSafely(targetFile, filled);
}

}  // namespace report
