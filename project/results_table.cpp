#include "project/results_table.h"

#include <algorithm>
#include <iterator>

#include "calc/cover_calculation.h"
#include "project/column_titles.h"
#include "project/csv.h"
#include "project/ifc_members.h"
#include "project/table_io.h"
#include "report/clause_lines.h"
#include "text/encoding.h"
#include "text/file_io.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;

using Cell = ResultCell (*)(const MemberResult&);

ResultCell Number(int value, bool strong = false) {
    return {value, {}, strong};
}

// A text of the calculation's record (Windows-1250) as the table's UTF-8.
ResultCell Text(std::string_view cp1250) {
    return {std::nullopt, text::Cp1250ToUtf8(cp1250), false};
}

// A text that is UTF-8 already (the member's message).
ResultCell Utf8Text(std::string utf8) {
    return {std::nullopt, std::move(utf8), false};
}

struct ResultColumn {
    const char* header;  // UTF-8
    Cell cell;           // called for a calculated member only
};

ResultCell StructuralClass(const MemberResult& r) {
    return Text(r.record.RazredKonstrukcije > 0
                    ? calc::StructuralClassName(r.record.RazredKonstrukcije)
                    : std::string());
}

// The cover to links is the drawing's value only where the member has links.
ResultCell LinksCover(const MemberResult& r) {
    return r.record.PromjerSpone > 0 ? Number(r.record.CnomSpone) : ResultCell{};
}

// The result columns in their written order, under the project window's titles; the Δc,dev
// used stands before c_nom, which is c_min plus it.
const ResultColumn kResultColumns[] = {
    {kResultColumnTitles[0], [](const MemberResult& r) { return Text(r.governing); }},
    {kResultColumnTitles[1], StructuralClass},
    {kResultColumnTitles[2], [](const MemberResult& r) { return Number(r.record.CminDur); }},
    {kResultColumnTitles[3], [](const MemberResult& r) { return Number(r.record.CminB); }},
    {kResultColumnTitles[4], [](const MemberResult& r) { return Number(r.record.Cmin); }},
    {kUsedDeviationTitle, [](const MemberResult& r) { return Number(r.record.DeltaCdev); }},
    {kResultColumnTitles[5], [](const MemberResult& r) { return Number(r.record.Cnom, true); }},
    {kResultColumnTitles[6], LinksCover},
    // The strength class the cover relies on, as the calculation gives it.
    {kResultColumnTitles[7],
     [](const MemberResult& r) { return Text(r.record.PotrebniRazredBetona); }},
};

// c_nom under one edition, or the message that refused the member there.
ResultCell EditionCell(const std::optional<std::int32_t>& cnom, const std::string& error) {
    return cnom ? Number(*cnom) : Utf8Text("GREŠKA: " + error);
}

// The four cells of kComparisonColumnTitles; empty for a result without izdanja.
std::vector<ResultCell> ComparisonCells(const MemberResult& r) {
    if (!r.izdanja) {
        return std::vector<ResultCell>(kComparisonColumnTitles.size());
    }
    const EditionCovers& e = *r.izdanja;
    const auto difference = e.Difference();
    return {EditionCell(e.cnom2004, e.error2004), EditionCell(e.cnom2023, e.error2023),
            difference ? Number(*difference) : ResultCell{}, Text(e.Grows() ? "da" : "")};
}

std::string CsvRow(const std::vector<std::string>& cells) {
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) {
            row += ';';
        }
        row += csv::FormatField(cells[i], ';');
    }
    return row + "\r\n";
}

}  // namespace

std::vector<std::string> ResultHeaders(bool comparison) {
    std::vector<std::string> headers;
    for (const auto& column : kResultColumns) {
        headers.emplace_back(column.header);
    }
    if (comparison) {
        headers.insert(headers.end(), kComparisonColumnTitles.begin(),
                       kComparisonColumnTitles.end());
    }
    headers.emplace_back(kMessageTitle);
    return headers;
}

std::vector<ResultCell> ResultCells(const MemberResult& result, bool comparison) {
    std::vector<ResultCell> cells;
    for (const auto& column : kResultColumns) {
        cells.push_back(result.ok ? column.cell(result) : ResultCell{});
    }
    if (comparison) {
        const auto more = ComparisonCells(result);
        cells.insert(cells.end(), more.begin(), more.end());
    }
    cells.push_back(result.ok ? ResultCell{}
                              : Utf8Text("stupac " + result.column + ": " + result.message));
    return cells;
}

bool HasComparison(const std::vector<MemberResult>& results) {
    return std::any_of(results.begin(), results.end(),
                       [](const MemberResult& r) { return r.izdanja.has_value(); });
}

std::vector<std::pair<std::string, std::string>> ResultsTitleRows(
    const Project& project, const calc::DesignParameters* parameters) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (!project.projekt.empty()) {
        rows.emplace_back("projekt", project.projekt);
    }
    if (!project.autor.empty()) {
        rows.emplace_back("autor", project.autor);
    }
    const calc::DesignParameters& set =
        parameters != nullptr ? *parameters : calc::BuiltInParameters();
    rows.emplace_back(kParameterSetRowKey, set.naziv);
    return rows;
}

std::vector<std::string> MemberColumnTitles(const Project& project,
                                            const std::vector<std::string_view>& columns) {
    std::vector<std::string> titles;
    for (const auto name : columns) {
        titles.emplace_back(ColumnTitle(name));
    }
    for (const auto& name : project.extraColumns) {
        titles.push_back(name);
    }
    return titles;
}

std::vector<std::string> ShownMemberCells(const Project& project,
                                          const std::vector<std::string_view>& columns,
                                          const Member& member, const MemberResult* result) {
    const bool prestressingSteel =
        result != nullptr && result->ok && (result->record.KabelA > 0 || result->record.Natega > 0);
    std::vector<std::string> cells;
    const auto typed = MemberCells(columns, member);
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (prestressingSteel && columns[c] == kColumnPrednapeto) {
            cells.push_back(text::Cp1250ToUtf8(report::PrestressedValue(result->record)));
        } else {
            cells.emplace_back(typed[c]);
        }
    }
    // The columns the program does not use, after its own, as they were read.
    const auto extra = ExtraCells(project, member);
    for (std::size_t k = 0; k < extra.size(); ++k) {
        cells.emplace_back(extra[k]);
    }
    return cells;
}

std::string FormatResultsCsv(const Project& project, const std::vector<MemberResult>& results,
                             const calc::DesignParameters* parameters) {
    std::string out = "\xEF\xBB\xBF";
    for (const auto& [label, value] : ResultsTitleRows(project, parameters)) {
        out += CsvRow({label, value});
    }
    const std::vector<std::string_view> columns = ColumnNames(project);
    std::vector<std::string> header = MemberColumnTitles(project, columns);
    const bool comparison = HasComparison(results);
    for (auto& name : ResultHeaders(comparison)) {
        header.push_back(std::move(name));
    }
    const bool modelComparison = HasIfcComparison(project);
    if (modelComparison) {
        header.emplace_back(kColumnIfcComparison);
    }
    out += CsvRow(header);
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        const MemberResult* result = i < results.size() ? &results[i] : nullptr;
        std::vector<std::string> row =
            ShownMemberCells(project, columns, project.members[i], result);
        // Decimals of the member's own columns with a comma, as FormatCsv writes them for a
        // Croatian spreadsheet; the columns the program does not use stay as read.
        for (std::size_t c = 0; c < columns.size(); ++c) {
            row[c] = csv::DecimalComma(row[c]);
        }
        const auto cells = result != nullptr
                               ? ResultCells(*result, comparison)
                               : std::vector<ResultCell>(ResultHeaders(comparison).size());
        for (const auto& cell : cells) {
            row.push_back(cell.number ? std::to_string(*cell.number) : cell.text);
        }
        if (modelComparison) {
            row.push_back(i < results.size()
                              ? IfcComparison(project, project.members[i], results[i])
                              : std::string());
        }
        out += CsvRow(row);
    }
    return out;
}

bool IsResultsWorkbookName(const std::filesystem::path& file) {
    return text::LowerAscii(file.extension().string()) == ".xlsx";
}

void WriteResultsTable(const Project& project, const std::vector<MemberResult>& results,
                       const std::filesystem::path& file,
                       const calc::DesignParameters* parameters) {
    if (IsResultsWorkbookName(file)) {
        WriteResultsWorkbook(project, results, file, parameters);
    } else {
        text::WriteFileSafely(file, FormatResultsCsv(project, results, parameters));
    }
}

}  // namespace project
