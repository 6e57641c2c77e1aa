#include "project/summary_report.h"

#include <algorithm>
#include <string>

#include "project/cell_notes.h"
#include "report/rtf_blocks.h"
#include "report/rtf_document.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;
using report::RtfCell;

// Right edges of the nine columns, twips from the left margin; the last ends where the
// calculation report's tables end.
constexpr int kEdges[] = {1800, 3050, 4100, 4950, 5950, 6700, 7550, 8300, 9300};

void AddTitleBlock(text::LineList& lines, const Project& project, std::string_view dateText) {
    report::AddRtfDocumentStart(lines);
    report::AddRtfPageNumbers(lines);
    lines.Add("\\pard\\qc\\sa120\\b\\fs32 " +
              report::RtfEscape("Zbirni proračun zaštitnog sloja betona"_w) + "\\b0\\fs20\\par");
    lines.Add("\\pard\\qc\\sa240 " + report::RtfEscape("prema HRN EN 1992-1-1, poglavlje 4.4.1") +
              "\\par");
    if (!project.projekt.empty()) {
        lines.Add("\\pard\\sa60 " + report::RtfEscapeUtf8("Projekt: " + ProjektUtf8(project)) +
                  "\\par");
    }
    if (!project.autor.empty()) {
        lines.Add("\\pard\\sa60 " + report::RtfEscapeUtf8("Autor: " + AutorUtf8(project)) +
                  "\\par");
    }
    lines.Add("\\pard\\sa120 " + report::RtfEscape(std::string("Datum izrade: ").append(dateText)) +
              "\\par");
}

// A summary with members that were not calculated says so above the table, in bold.
void AddFailureWarning(text::LineList& lines, const std::vector<MemberResult>& results) {
    const auto failed =
        std::count_if(results.begin(), results.end(), [](const MemberResult& r) { return !r.ok; });
    if (failed > 0) {
        lines.Add("\\pard\\sa120\\b " +
                  report::RtfEscape("Upozorenje: elementi označeni s GREŠKA nisu izračunati "
                                    "(broj elemenata s greškom: "_w) +
                  std::to_string(failed) + ").\\b0\\par");
    }
}

void AddHeaderRow(text::LineList& lines) {
    const std::string_view titles[] = {"Oznaka",
                                       "Razredi izloženosti"_w,
                                       "Mjerodavni razred",
                                       "c_min,b",
                                       "c_min,dur",
                                       "c_min",
                                       "Delta c_dev",
                                       "c_nom",
                                       "Min. razred betona"};
    std::vector<RtfCell> cells;
    for (std::size_t i = 0; i < std::size(titles); ++i) {
        cells.push_back({std::string(titles[i]), kEdges[i], true});
    }
    report::AddRtfCellsRow(lines, cells, true);
}

// The message on one line: the line breaks of a many-line message become blanks.
std::string OneLine(const std::string& message) {
    std::string line;
    for (const char c : message) {
        if (c == '\r') {
            continue;
        }
        line += c == '\n' ? ' ' : c;
    }
    return line;
}

void AddMemberRow(text::LineList& lines, const Member& m, const MemberResult& r) {
    const std::string oznaka = text::TrimControl(OznakaUtf8(m));  // UTF-8
    if (!r.ok) {
        report::AddRtfCellsRow(
            lines,
            {{oznaka, kEdges[0], false, true},
             {text::TrimControl(m.razredi), kEdges[1], false},
             {std::string("GREŠKA (stupac "_w) + r.column + "): " + OneLine(r.message), kEdges[8],
              true}},
            false);
        return;
    }
    std::string classes;
    for (const auto& code : r.classes) {
        classes += (classes.empty() ? "" : ", ") + code;
    }
    const TRezultatProracuna& rec = r.record;
    report::AddRtfCellsRow(lines,
                           {{oznaka, kEdges[0], false, true},
                            {classes, kEdges[1], false},
                            {r.governing, kEdges[2], false},
                            {std::to_string(rec.CminB), kEdges[3], false},
                            {std::to_string(rec.CminDur), kEdges[4], false},
                            {std::to_string(rec.Cmin), kEdges[5], false},
                            {std::to_string(rec.DeltaCdev), kEdges[6], false},
                            {std::to_string(rec.Cnom), kEdges[7], true},
                            {rec.MinRazredBetona, kEdges[8], true}},
                           false);
}

void AddNotes(text::LineList& lines, const std::vector<MemberResult>& results) {
    const auto any = [&](auto test) { return std::any_of(results.begin(), results.end(), test); };
    report::AddRtfHeading(lines, "2. Napomene");
    report::AddRtfListItem(lines, report::kNoteRecommendedValues);
    report::AddRtfListItem(lines, report::kNoteSingleBar);
    if (any([](const MemberResult& r) { return r.ok && r.classes.size() > 1; })) {
        report::AddRtfListItem(
            lines,
            "- Za elemente s više razreda izloženosti mjerodavan je razred s najvećim c_min,dur; "
            "minimalni razred čvrstoće betona najviši je u popisu, a smanjenje za razred "
            "čvrstoće primijenjeno je samo kad ga dopuštaju svi razredi."_w);
    }
    if (any([](const MemberResult& r) { return r.ok && r.record.NacinTemelja != 0; })) {
        report::AddRtfListItem(
            lines,
            "- Temelji betonirani na podložni beton imaju c_min najmanje 40 mm, a betonirani "
            "izravno na tlo najmanje 75 mm (čl. 4.4.1.3(4))."_w);
    }
    if (any([](const MemberResult& r) { return r.ok && r.record.JePrednapeti; })) {
        report::AddRtfListItem(lines, report::kNoteTendons);
    }
    if (any([](const MemberResult& r) { return !r.ok; })) {
        report::AddRtfListItem(
            lines,
            "- Elementi označeni s GREŠKA nisu izračunati: ispraviti navedeni podatak u tablici "
            "i ponoviti proračun."_w);
    }
}

}  // namespace

text::LineList BuildSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                                  std::string_view dateText) {
    text::LineList lines;
    AddTitleBlock(lines, project, dateText);
    AddFailureWarning(lines, results);
    report::AddRtfHeading(lines, "1. Zaštitni slojevi elemenata"_w);
    lines.Add("\\pard\\sa120 " + report::RtfEscape("Duljine u tablici su u milimetrima.") +
              "\\par");
    AddHeaderRow(lines);
    const std::size_t count = std::min(project.members.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        AddMemberRow(lines, project.members[i], results[i]);
    }
    lines.Add("\\pard\\sa120\\par");
    AddNotes(lines, results);
    lines.Add("\\pard\\sb600\\sa60 " + report::RtfEscape("Izradio: ______________________") +
              "\\par");
    lines.Add("}");
    return lines;
}

void WriteSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                        std::string_view dateText, const std::filesystem::path& rtfFile) {
    BuildSummaryReport(project, results, dateText).SaveToFile(rtfFile);
}

}  // namespace project
