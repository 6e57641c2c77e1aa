#include "project/results_table.h"

#include "calc/cover_calculation.h"
#include "project/csv.h"
#include "project/ifc_members.h"
#include "project/table_io.h"
#include "text/file_io.h"
#include "text/trim.h"

namespace project {
namespace {

using Cell = ResultCell (*)(const MemberResult&);

ResultCell Number(int value, bool strong = false) {
    return {value, {}, strong};
}

ResultCell Text(std::string value) {
    return {std::nullopt, std::move(value), false};
}

struct ResultColumn {
    const char* header;
    Cell cell;  // called for a calculated member only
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

// The result columns in their written order.
const ResultColumn kResultColumns[] = {
    {"mjerodavni razred", [](const MemberResult& r) { return Text(r.governing); }},
    {"razred konstrukcije", StructuralClass},
    {"c_min,dur [mm]", [](const MemberResult& r) { return Number(r.record.CminDur); }},
    {"c_min,b [mm]", [](const MemberResult& r) { return Number(r.record.CminB); }},
    {"c_min [mm]", [](const MemberResult& r) { return Number(r.record.Cmin); }},
    {"c_nom [mm]", [](const MemberResult& r) { return Number(r.record.Cnom, true); }},
    {"c_nom spona [mm]", LinksCover},
    // The strength class the cover relies on, as the calculation gives it.
    {"min. razred betona",
     [](const MemberResult& r) { return Text(r.record.PotrebniRazredBetona); }},
};

constexpr const char* kMessageHeader = "poruka";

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

std::vector<std::string> ResultHeaders() {
    std::vector<std::string> headers;
    for (const auto& column : kResultColumns) {
        headers.emplace_back(column.header);
    }
    headers.emplace_back(kMessageHeader);
    return headers;
}

std::vector<ResultCell> ResultCells(const MemberResult& result) {
    std::vector<ResultCell> cells;
    for (const auto& column : kResultColumns) {
        cells.push_back(result.ok ? column.cell(result) : ResultCell{});
    }
    cells.push_back(result.ok ? ResultCell{}
                              : Text("stupac " + result.column + ": " + result.message));
    return cells;
}

std::string FormatResultsCsv(const Project& project, const std::vector<MemberResult>& results) {
    std::string out;
    if (!project.projekt.empty()) {
        out += CsvRow({"projekt", project.projekt});
    }
    if (!project.autor.empty()) {
        out += CsvRow({"autor", project.autor});
    }
    const std::vector<std::string_view> columns = ColumnNames(project);
    std::vector<std::string> header;
    for (const auto name : columns) {
        header.emplace_back(name);
    }
    header.insert(header.end(), project.extraColumns.begin(), project.extraColumns.end());
    for (auto& name : ResultHeaders()) {
        header.push_back(std::move(name));
    }
    const bool comparison = HasIfcComparison(project);
    if (comparison) {
        header.emplace_back(kColumnIfcComparison);
    }
    out += CsvRow(header);
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        std::vector<std::string> row;
        for (const auto cell : MemberCells(columns, project.members[i])) {
            row.emplace_back(cell);
        }
        for (const auto cell : ExtraCells(project, project.members[i])) {
            row.emplace_back(cell);
        }
        const auto cells = i < results.size() ? ResultCells(results[i])
                                              : std::vector<ResultCell>(ResultHeaders().size());
        for (const auto& cell : cells) {
            row.push_back(cell.number ? std::to_string(*cell.number) : cell.text);
        }
        if (comparison) {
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
                       const std::filesystem::path& file) {
    if (IsResultsWorkbookName(file)) {
        WriteResultsWorkbook(project, results, file);
    } else {
        text::WriteFileSafely(file, FormatResultsCsv(project, results));
    }
}

}  // namespace project
