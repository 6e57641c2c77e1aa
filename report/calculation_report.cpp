/*
 * Builds the cover-calculation report as RTF lines: a title block, the input table, the
 * calculation steps from TraceText, the results table, the notes and a signature line, ending with
 * the document's closing brace. One BuildReport serves every overload. A member heading adds page
 * numbers, the member's lines and page keeping. A class list appears only when a GoverningCover
 * has more than one class, and the Write overloads save the built lines to a file.
 */
#include "report/calculation_report.h"

#include <string>
#include <vector>

#include "calc/lengths.h"
#include "calc/parameters.h"
#include "report/clause_lines.h"
#include "report/rtf_blocks.h"
#include "report/rtf_document.h"
#include "report/trace_text.h"
#include "text/literal.h"

namespace report {
namespace {

using namespace text::literals;

// Empty paragraph that closes a table.
constexpr std::string_view kTableEnd = "\\pard\\sa120\\par";

// Foundation kinds 1 and 2 have their own texts; any other value shows as no.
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

void AddListItem(text::LineList& lines, std::string_view item) {
    AddRtfListItem(lines, item);
}

// A heading without the member's name (the single calculation naming only its project) leaves
// the element's line out.
void AddMemberHeading(text::LineList& lines, const MemberHeading& heading) {
    // Each field gets its own paragraph and an empty one is left out; these texts are escaped as
    // UTF-8, unlike the fixed labels.
    if (!heading.oznaka.empty()) {
        lines.Add("\\pard\\sa60 " + RtfEscapeUtf8("Element: " + heading.oznaka) + "\\par");
    }
    if (!heading.projekt.empty()) {
        lines.Add("\\pard\\sa60 " + RtfEscapeUtf8("Projekt: " + heading.projekt) + "\\par");
    }
    if (!heading.autor.empty()) {
        lines.Add("\\pard\\sa60 " + RtfEscapeUtf8("Autor: " + heading.autor) + "\\par");
    }
}

// heading: the member's lines under the title, or null for a single calculation's report.
void AddTitleBlock(text::LineList& lines, const TRezultatProracuna& r, std::string_view dateText,
                   const MemberHeading* heading) {
    AddRtfDocumentStart(lines);
    // Page numbers appear only in a member's report.
    if (heading != nullptr) {
        AddRtfPageNumbers(lines);
    }
    lines.Add("\\pard\\qc\\sa120\\b\\fs32 " + RtfEscape("Proračun zaštitnog sloja betona"_w) +
              "\\b0\\fs20\\par");
    // Uses the edition's own subtitle when EditionSubtitle gives one, otherwise the general
    // reference line.
    lines.Add("\\pard\\qc\\sa240 " +
              RtfEscape(EditionSubtitle(r).value_or("prema HRN EN 1992-1-1, poglavlje 4.4.1")) +
              "\\par");
    if (heading != nullptr) {
        AddMemberHeading(lines, *heading);
    }
    AddEditionLine(lines, r);
    lines.Add("\\pard\\sa120 " + RtfEscape(std::string("Datum izrade: ").append(dateText)) +
              "\\par");
}

// classList: the member's classes when it has several, else null (the record's class alone).
void AddInputData(text::LineList& lines, const TRezultatProracuna& r,
                  const std::vector<std::string>* classList) {
    AddRtfHeading(lines, "1. Ulazni podaci");
    AddRtfTableRow(lines, "Parametar", "Vrijednost", true, false);
    // Without a list, the record's class is the only one. With several, they are joined (XC1 and
    // XD2 as "XC1, XD2") and the record's class is named as the governing one.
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
    AddRtfTableRow(lines, DiameterLabel(r), DiameterValue(r), false, false);
    // The 2023 edition asks for the design service life in years; the others ask only for the
    // 100-year flag.
    if (r.Izdanje == calc::kEdition2023) {
        AddRtfTableRow(lines, "Projektirani uporabni vijek",
                       std::to_string(r.VijekGodina) + " godina", false, false);
    } else {
        AddRtfTableRow(lines, "Uporabni vijek 100 godina", YesNo(r.Vijek100), false, false);
    }
    AddEditionInputRows(lines, r);
    // The strength-class row appears only when the record names a class.
    if (!r.RazredCvrstoce.empty()) {
        AddRtfTableRow(lines, std::string("Razred čvrstoće >= "_w) + r.RazredCvrstoce,
                       YesNo(r.SmanjenjeRazreda), false, false);
    }
    AddRtfTableRow(lines, "Prednapeti element", PrestressedValue(r), false, false);
    AddRtfTableRow(lines, "Betoniranje temelja", FoundationText(r.NacinTemelja), false, false);
    AddRtfTableRow(lines, "Dopušteno odstupanje Delta c_dev"_w, calc::Millimetres(r.DeltaCdev),
                   false, false);
    AddFurtherInputRows(lines, r);
    // The empty paragraph ends the input table before the parameter set follows.
    lines.Add(std::string(kTableEnd));
    AddParameterSet(lines, r);
}

void AddCalculationSteps(text::LineList& lines, const TRezultatProracuna& r) {
    AddRtfHeading(lines, "2. Postupak proračuna"_w);
    text::LineList trace;
    // SetText splits the trace into lines, and each line becomes a list item starting with a dash.
    trace.SetText(TraceText(r));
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
    AddLinkResultRow(lines, r);
    AddEditionResultRows(lines, r);
    // The minimum strength-class row is left out for the 2023 edition.
    if (r.Izdanje != calc::kEdition2023) {
        AddRtfTableRow(lines, "Minimalni razred čvrstoće betona"_w, RequiredStrengthClass(r), false,
                       true);
    }
    lines.Add(std::string(kTableEnd));
}

void AddNotes(text::LineList& lines, const TRezultatProracuna& r) {
    AddRtfHeading(lines, "4. Napomene");
    // A parameter-set note takes the place of the edition note or the recommended-values note, and
    // it goes through the UTF-8 list item.
    if (const auto note = ParameterSetNote(r)) {
        AddRtfListItemUtf8(lines, *note);
    } else {
        AddListItem(lines, EditionValuesNote(r).value_or(std::string(kNoteRecommendedValues)));
    }
    // Uses the bond note when there is one, otherwise the single-bar note.
    AddListItem(lines, BondNote(r).value_or(std::string(kNoteSingleBar)));
    if (const auto note = ReductionNote(r)) {
        AddListItem(lines, *note);
    }
    // A duct or tendon gives the rule used; the prestressed box alone keeps the general note.
    if (const auto note = TendonRuleNote(r)) {
        AddListItem(lines, *note);
    } else if (r.JePrednapeti) {
        AddListItem(lines, kNoteTendons);
    }
    if (const auto note = LinkNote(r)) {
        AddListItem(lines, *note);
    }
}

// The page breaks of a member's report, in one pass: the list paragraphs from line `notes` on
// keep with the paragraph that follows them, so that the notes and the signature line beneath
// them share a page; the shaded header rows of the tables repeat at the top of every page
// (\trhdr after the row start, as the summary's header row has it).
void KeepTogetherOnPages(text::LineList& lines, std::size_t notes) {
    constexpr std::string_view kListItem = "\\pard\\fi-284";
    constexpr std::string_view kRowStart = "\\trowd\\trgaph100\\trleft0";
    text::LineList kept;
    for (std::size_t i = 0; i < lines.Count(); ++i) {
        // Each line is copied, changed where needed and collected into a new list that then
        // replaces the old one.
        std::string line = lines[i];
        // List paragraphs from the notes on get \keepn right after \pard, so "\pard\fi-284..."
        // becomes "\pard\keepn\fi-284..."; this chains each note to the next paragraph, down to
        // the signature line, while the calculation steps before the notes stay free.
        if (i >= notes && line.starts_with(kListItem)) {
            line.insert(std::string_view("\\pard").size(), "\\keepn");
        } else if (line.starts_with(kRowStart) && line.find("\\clcbpat2") != std::string::npos) {
            line.insert(kRowStart.size(), "\\trhdr");
        }
        kept.Add(std::move(line));
    }
    lines = std::move(kept);
}

text::LineList BuildReport(const TRezultatProracuna& r, std::string_view dateText,
                           const std::vector<std::string>* classList,
                           const MemberHeading* heading = nullptr) {
    text::LineList lines;
    AddTitleBlock(lines, r, dateText, heading);
    AddInputData(lines, r, classList);
    AddCalculationSteps(lines, r);
    AddResults(lines, r);
    // The line count before the notes marks where KeepTogetherOnPages starts keeping list items.
    const std::size_t notes = lines.Count();
    AddNotes(lines, r);
    if (heading != nullptr) {
        KeepTogetherOnPages(lines, notes);
    }
    // The signature line is added after KeepTogetherOnPages, so the last note's \keepn ties that
    // note to this line.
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
    // The class list is passed only when the cover names more than one class; a single class reads
    // as a single record.
    return BuildReport(cover.record, dateText, cover.classes.size() > 1 ? &cover.classes : nullptr);
}

void WriteCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                            const std::filesystem::path& file) {
    BuildCalculationReport(cover, dateText).SaveToFile(file);
}

text::LineList BuildCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                                      const MemberHeading& heading) {
    return BuildReport(cover.record, dateText, cover.classes.size() > 1 ? &cover.classes : nullptr,
                       &heading);
}

void WriteCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                            const MemberHeading& heading, const std::filesystem::path& file) {
    BuildCalculationReport(cover, dateText, heading).SaveToFile(file);
}

void WriteCalculationReport(const TRezultatProracuna& r, std::string_view dateText,
                            const std::filesystem::path& file) {
    BuildCalculationReport(r, dateText).SaveToFile(file);
}

}  // namespace report
