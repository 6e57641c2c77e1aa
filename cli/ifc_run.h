#pragma once

// The building from its IFC model on the command line: --ifc MODEL --table-out TABLE.

#include <filesystem>
#include <string>

namespace CLI {
class App;
}

namespace cli {

struct IfcOptions {
    std::filesystem::path modelFile;  // --ifc: the IFC model (.ifc or .ifczip)
    std::filesystem::path tableOut;   // --table-out: the member table written (.xlsx or .csv)
};

// The option texts as CLI11 fills them (UTF-8).
struct IfcOptionTexts {
    std::string model;
    std::string tableOut;
};

// Declares --ifc and --table-out.
void AddIfcOptions(CLI::App& app, IfcOptionTexts& texts);

// Checks the options: --ifc and --table-out go together, with no other option; gives a Croatian
// (UTF-8) usage error naming the option, or empty.
std::string FinishIfcOptions(const CLI::App& app, const IfcOptionTexts& texts, IfcOptions& options);

// Reads the model and writes one member row per concrete element into the table, never over a
// file already there; names what it found and what it left out on stderr and the written file
// on stdout. Gives the exit status: 0, or 1 for a model that cannot be read (the message names
// the file and the line) or a table that cannot be written (nothing is written then).
int RunIfcImport(const IfcOptions& options);

// The help lines of the IFC options (UTF-8).
std::string IfcHelpText();

}  // namespace cli
