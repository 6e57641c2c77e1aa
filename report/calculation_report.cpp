#include "report/calculation_report.h"

#include <string>
#include <vector>

#include "calc/lengths.h"
#include "report/rtf_blocks.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;

// Opens the document: code page 1250 and Croatian (language 1050), font 0 Arial with the Central
// European character set, colour 2 light grey for header cells, A4 portrait with a 25 mm left
// and 20 mm other margins, body text 10 pt.
constexpr std::string_view kDocumentStart[] = {
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1050",
    "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}",
    "{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;}",
    "\\paperw11906\\paperh16838\\margl1418\\margr1134\\margt1134\\margb1134",
    "\\f0\\fs20",
};

// Empty paragraph that closes a table.
constexpr std::string_view kTableEnd = "\\pard\\sa120\\par";

std::string_view FoundationText(std::int32_t nacinTemelja) {
    switch (nacinTemelja) {
        case 1:
            return "na podložni beton"_w;
        case 2:
            return "izravno na tlo"_w;
        default:
            return "ne";
    }
}

// A hanging paragraph (5 mm indent) for a trace line or a note.
void AddListItem(text::LineList& lines, std::string_view item) {
    lines.Add("\\pard\\fi-284\\li284\\sa60 " + RtfEscape(item) + "\\par");
}

void AddTitleBlock(text::LineList& lines, std::string_view dateText) {
    for (const auto line : kDocumentStart) {
        lines.Add(std::string(line));
    }
    lines.Add("\\pard\\qc\\sa120\\b\\fs32 " + RtfEscape("Proračun zaštitnog sloja betona"_w) +
              "\\b0\\fs20\\par");
    lines.Add("\\pard\\qc\\sa240 " + RtfEscape("prema HRN EN 1992-1-1, poglavlje 4.4.1") + "\\par");
    lines.Add("\\pard\\sa120 " + RtfEscape(std::string("Datum izrade: ").append(dateText)) +
              "\\par");
}

// classList: the member's classes when it has several, else null (the record's class alone).
void AddInputData(text::LineList& lines, const TRezultatProracuna& r,
                  const std::vector<std::string>* classList) {
    AddRtfHeading(lines, "1. Ulazni podaci");
    AddRtfTableRow(lines, "Parametar", "Vrijednost", true, false);
    if (classList == nullptr) {
        AddRtfTableRow(lines, "Razred izloženosti"_w, r.Razred, false, false);
    } else {
        std::string joined;
        for (const auto& code : *classList) {
            joined += (joined.empty() ? "" : ", ") + code;
        }
        AddRtfTableRow(lines, "Razredi izloženosti"_w, joined, false, false);
        AddRtfTableRow(lines, "Mjerodavni razred (najveći c_min,dur)"_w, r.Razred, false, true);
    }
    AddRtfTableRow(lines, "Opis razreda", r.Opis, false, false);
    AddRtfTableRow(lines, "Promjer armature", calc::Millimetres(r.Promjer), false, false);
    AddRtfTableRow(lines, "Uporabni vijek 100 godina", YesNo(r.Vijek100), false, false);
    if (!r.RazredCvrstoce.empty()) {
        AddRtfTableRow(lines, std::string("Razred čvrstoće >= "_w) + r.RazredCvrstoce,
                       YesNo(r.SmanjenjeRazreda), false, false);
    }
    AddRtfTableRow(lines, "Prednapeti element", YesNo(r.JePrednapeti), false, false);
    AddRtfTableRow(lines, "Betoniranje temelja", FoundationText(r.NacinTemelja), false, false);
    AddRtfTableRow(lines, "Dopušteno odstupanje Delta c_dev"_w, calc::Millimetres(r.DeltaCdev),
                   false, false);
    lines.Add(std::string(kTableEnd));
}

void AddCalculationSteps(text::LineList& lines, const TRezultatProracuna& r) {
    AddRtfHeading(lines, "2. Postupak proračuna"_w);
    text::LineList trace;
    trace.SetText(r.Postupak);
    for (const auto& step : trace.Lines()) {
        AddListItem(lines, "- " + step);
    }
}

void AddResults(text::LineList& lines, const TRezultatProracuna& r) {
    AddRtfHeading(lines, "3. Rezultati");
    AddRtfTableRow(lines, "Veličina"_w, "Vrijednost", true, false);
    AddRtfTableRow(lines, "c_min,b", calc::Millimetres(r.CminB), false, false);
    AddRtfTableRow(lines, "c_min,dur", calc::Millimetres(r.CminDur), false, false);
    AddRtfTableRow(lines, "c_min", calc::Millimetres(r.Cmin), false, false);
    AddRtfTableRow(lines, "Nazivni zaštitni sloj c_nom"_w, calc::Millimetres(r.Cnom), false, true);
    AddRtfTableRow(lines, "Minimalni razred čvrstoće betona"_w, r.MinRazredBetona, false, true);
    lines.Add(std::string(kTableEnd));
}

void AddNotes(text::LineList& lines, const TRezultatProracuna& r) {
    AddRtfHeading(lines, "4. Napomene");
    AddListItem(lines,
                "- Korištene su preporučene vrijednosti iz EN 1992-1-1 (tablice 4.2, 4.3N, "
                "4.4N, 4.5N i E.1N). Provjeriti nacionalni dodatak HRN EN 1992-1-1/NA."_w);
    AddListItem(lines,
                "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata do 32 mm."_w);
    if (r.JePrednapeti) {
        AddListItem(lines,
                    "- Za natege provjeriti c_min,b posebno (2,5 x promjer užeta kod prethodnog "
                    "napinjanja, promjer zaštitne cijevi kod naknadnog)."_w);
    }
}

text::LineList BuildReport(const TRezultatProracuna& r, std::string_view dateText,
                           const std::vector<std::string>* classList) {
    text::LineList lines;
    AddTitleBlock(lines, dateText);
    AddInputData(lines, r, classList);
    AddCalculationSteps(lines, r);
    AddResults(lines, r);
    AddNotes(lines, r);
    lines.Add("\\pard\\sb600\\sa60 " + RtfEscape("Izradio: ______________________") + "\\par");
    lines.Add("}");
    return lines;
}

}  // namespace

text::LineList BuildCalculationReport(const TRezultatProracuna& r, std::string_view dateText) {
    return BuildReport(r, dateText, nullptr);
}

text::LineList BuildCalculationReport(const calc::GoverningCover& cover,
                                      std::string_view dateText) {
    return BuildReport(cover.record, dateText, cover.classes.size() > 1 ? &cover.classes : nullptr);
}

void WriteCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                            const std::filesystem::path& file) {
    BuildCalculationReport(cover, dateText).SaveToFile(file);
}

void WriteCalculationReport(const TRezultatProracuna& r, std::string_view dateText,
                            const std::filesystem::path& file) {
    BuildCalculationReport(r, dateText).SaveToFile(file);
}

}  // namespace report
