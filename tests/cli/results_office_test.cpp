// The results workbook read by another program: LibreOffice turns it into CSV, which must be
// the CSV results table row for row and hold every member's c_nom as the run calculated it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "run_program.h"
#include "tests/support/test_files.h"

namespace fs = std::filesystem;

namespace {

using test_support::Bytes;
using testing_support::RunProgram;

const std::string kCli = VS_BINARY_DIR "/bin/valdorin-sloj-cli";
const fs::path kSample = VS_SOURCE_DIR "/resources/primjer-zgrada.csv";

// The non-blank rows of a CSV text with the empty cells at their ends left off: a spreadsheet
// pads every row to the widest one.
std::vector<std::string> Rows(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ';')) {
            line.pop_back();
        }
        if (!line.empty()) {
            rows.push_back(line);
        }
    }
    return rows;
}

std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, ';');) {
        cells.push_back(cell);
    }
    return cells;
}

TEST(ResultsOffice, WorkbookReadsBackAsTheResultsTable) {
    const fs::path dir =
        fs::temp_directory_path() / ("vs-cli-results-office-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    auto run = RunProgram(kCli, {"--table", kSample.string(), "--results",
                                 (dir / "rezultati.xlsx").string(), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto records = nlohmann::json::parse(run.out);
    ASSERT_EQ(
        RunProgram(kCli, {"--table", kSample.string(), "--results", (dir / "nasi.csv").string()})
            .status,
        0);
    run =
        RunProgram("/usr/bin/env",
                   {"soffice", "--headless", "-env:UserInstallation=file://" + (dir / "p").string(),
                    "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76", "--outdir",
                    (dir / "t").string(), (dir / "rezultati.xlsx").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const auto office = Rows(Bytes(dir / "t" / "rezultati.csv"));
    // Ours is UTF-8 with a byte-order mark, which the office's CSV leaves out.
    const std::string ours = Bytes(dir / "nasi.csv");
    ASSERT_EQ(ours.rfind("\xEF\xBB\xBF", 0), 0u);
    EXPECT_EQ(office, Rows(ours.substr(3)));

    const auto header = Cells(office.at(2));
    const auto cnom = std::find(header.begin(), header.end(), "c_nom (mm)") - header.begin();
    ASSERT_LT(static_cast<std::size_t>(cnom), header.size());
    ASSERT_EQ(office.size(), records.size() + 3);  // project name, parameter set, header
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto cells = Cells(office[i + 3]);
        EXPECT_EQ(cells.at(0), records[i]["oznaka"].get<std::string>());
        EXPECT_EQ(cells.at(static_cast<std::size_t>(cnom)),
                  std::to_string(records[i]["Cnom"].get<int>()));
    }
    fs::remove_all(dir);
}

}  // namespace
