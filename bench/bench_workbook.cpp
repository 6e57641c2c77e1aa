// Workbooks against CSV on the same building of 10,000 members: reading the member table from
// .xlsx bytes and from CSV bytes, the workbook's parse alone in this process (what the helper
// program does, without starting it), and writing the results table as an .xlsx workbook and as
// CSV (each written whole to a file in the temporary folder, flushed as the program does).
// Wall-clock times: a workbook is parsed by the helper program valdorin-sloj-workbook.
#include <benchmark/benchmark.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

#include "project/member.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "project/workbook_parse.h"
#include "text/file_io.h"

namespace {

namespace fs = std::filesystem;

constexpr int kMembers = 10000;

struct Row {
    std::string oznaka, razredi;
    int promjer;
    std::string vijek, temelj;
};

std::vector<Row> Rows(int n) {
    const char* const classes[] = {"XC2", "XC1", "XC4, XF1", "XD3+XC4", "XD1 XC3", "XC3"};
    const int diameters[] = {20, 16, 12, 16, 20, 12};
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i) {
        rows.push_back({"Element " + std::to_string(i), classes[i % 6], diameters[i % 6],
                        i % 5 == 0 ? "da" : "", i % 6 == 0 ? "tlo" : ""});
    }
    return rows;
}

std::string Csv(const std::vector<Row>& rows) {
    std::string csv = "oznaka;razredi;promjer;odstupanje;vijek_100;temelj\r\n";
    for (const auto& r : rows) {
        csv += r.oznaka + ";" + r.razredi + ";" + std::to_string(r.promjer) + ";10;" + r.vijek +
               ";" + r.temelj + "\r\n";
    }
    return csv;
}

// The same table as a workbook a spreadsheet would save: texts as text cells, numbers as
// number cells.
std::string Xlsx(const std::vector<Row>& rows) {
    const fs::path file =
        fs::temp_directory_path() / ("bench-tablica-" + std::to_string(::getpid()) + ".xlsx");
    lxw_workbook* book = workbook_new(file.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const char* header[] = {"oznaka", "razredi", "promjer", "odstupanje", "vijek_100", "temelj"};
    for (lxw_col_t c = 0; c < 6; ++c) {
        worksheet_write_string(sheet, 0, c, header[c], nullptr);
    }
    lxw_row_t row = 1;
    for (const auto& r : rows) {
        worksheet_write_string(sheet, row, 0, r.oznaka.c_str(), nullptr);
        worksheet_write_string(sheet, row, 1, r.razredi.c_str(), nullptr);
        worksheet_write_number(sheet, row, 2, r.promjer, nullptr);
        worksheet_write_number(sheet, row, 3, 10, nullptr);
        if (!r.vijek.empty()) {
            worksheet_write_string(sheet, row, 4, r.vijek.c_str(), nullptr);
        }
        if (!r.temelj.empty()) {
            worksheet_write_string(sheet, row, 5, r.temelj.c_str(), nullptr);
        }
        ++row;
    }
    workbook_close(book);
    std::string bytes = text::ReadFileBytes(file);
    fs::remove(file);
    return bytes;
}

void ReadTable(benchmark::State& state, const std::string& bytes) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::ParseTable(bytes, false));
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void BM_ReadTableCsv(benchmark::State& state) {
    ReadTable(state, Csv(Rows(kMembers)));
}
BENCHMARK(BM_ReadTableCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTableXlsx(benchmark::State& state) {
    ReadTable(state, Xlsx(Rows(kMembers)));
}
BENCHMARK(BM_ReadTableXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParseXlsxInProcess(benchmark::State& state) {
    const std::string bytes = Xlsx(Rows(kMembers));
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::ParseWorkbook(bytes));
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_ParseXlsxInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void WriteResults(benchmark::State& state, const char* extension) {
    const project::Project p = project::ParseTable(Csv(Rows(kMembers)), false);
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    const fs::path file =
        fs::temp_directory_path() / ("bench-rezultati-" + std::to_string(::getpid()) + extension);
    for (auto _ : state) {
        project::WriteResultsTable(p, results, file);
    }
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
    fs::remove(file);
    state.SetItemsProcessed(state.iterations() * kMembers);
}

void BM_WriteResultsCsv(benchmark::State& state) {
    WriteResults(state, ".csv");
}
BENCHMARK(BM_WriteResultsCsv)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteResultsXlsx(benchmark::State& state) {
    WriteResults(state, ".xlsx");
}
BENCHMARK(BM_WriteResultsXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
