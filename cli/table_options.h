#pragma once

// The options of a table run: a whole building from a member table.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace cli {

// What a table run asks for. Texts are Windows-1250.
struct TableOptions {
    std::filesystem::path tableFile;      // --table: CSV or JSON member table
    std::filesystem::path summaryFile;    // --summary: .rtf, .docx, .doc or .pdf
    std::filesystem::path reportsFolder;  // --reports: one calculation report per member
    std::string format = "rtf";           // --format of the member reports
    std::optional<std::string> project;   // --project, over the table's own
    std::optional<std::string> author;    // --author, over the table's own
    std::filesystem::path resultsFile;    // --results: .xlsx workbook or CSV of the results
};

// The option texts as CLI11 fills them (UTF-8).
struct TableOptionTexts {
    std::string table;
    std::string summary;
    std::string reports;
    std::string format = "rtf";
    std::string project;
    std::string author;
    std::string results;
};

// Declares --table, --summary, --reports, --format, --project, --author and --results.
void AddTableOptions(CLI::App& app, TableOptionTexts& texts);

// Checks the parsed table options against each other and against the single-member options
// given; gives the options, or a Croatian (UTF-8) usage error naming the option.
struct TableParse {
    std::optional<TableOptions> options;
    std::string error;
};
TableParse FinishTableOptions(const CLI::App& app, const TableOptionTexts& texts);

// How many times the option `name` was given; 0 for a name app does not declare.
std::size_t TimesGiven(const CLI::App& app, const char* name);

// The help lines of the table options (UTF-8).
std::string TableHelpText();

}  // namespace cli
