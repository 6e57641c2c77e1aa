#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "cli/ifc_run.h"
#include "cli/table_options.h"

namespace cli {

// What the command line asked for. Texts in `inputs` are already Windows-1250.
struct Options {
    calc::CoverInputs inputs;
    bool json = false;
    bool help = false;
    bool version = false;                 // --version: print the program's version and stop
    std::filesystem::path reportFile;     // --report: calculation report to write
    std::filesystem::path templateFile;   // --template: RTF template to fill
    std::filesystem::path outFile;        // --out: the filled copy of the template
    std::optional<std::string> dateText;  // --date, Windows-1250; otherwise today's date
    TableOptions table;                   // --table and its options; tableFile empty otherwise
    IfcOptions ifc;                       // --ifc and --table-out; modelFile empty otherwise
    std::filesystem::path parameterFile;  // --parameters: design parameter set; empty = built-in
    bool printParameters = false;         // --print-parameters: print the set in force and stop
    std::string diameterTyped = "16";     // --diameter and --dcdev as typed (UTF-8), for
    std::string dcdevTyped = "10";        // messages that echo them
    bool dcdevGiven = false;              // --dcdev given (else a set's dc_dev applies)
    std::optional<int> edition;           // --edition: the built-in set of 2004 or 2023
    bool compare = false;                 // --compare: both editions and the difference
    bool overwrite = false;               // --overwrite: replace files already there
    std::string valueError;               // a further input not of its form (UTF-8): exit 1
};

// The outcome of reading the arguments: the options, or a Croatian (UTF-8) usage error.
struct ParseResult {
    std::optional<Options> options;
    std::string error;
};

// Reads argv (UTF-8 as the terminal gives it); option values are converted to Windows-1250 and
// reach the calculation unchanged otherwise ("  xc1 " stays "  xc1 ").
ParseResult ParseOptions(int argc, const char* const* argv);

// One line naming the options, and the full Croatian help text.
std::string UsageLine();
std::string HelpText();

}  // namespace cli
