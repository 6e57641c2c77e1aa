#pragma once

// The building and its IFC model on the command line: --ifc MODEL --table-out TABLE reads the
// members from the model; --table TABLE --ifc MODEL --ifc-out COPY writes the covers back.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "project/member.h"

namespace CLI {
class App;
}

namespace cli {

struct IfcOptions {
    std::filesystem::path modelFile;  // --ifc: the IFC model (.ifc or .ifczip)
    std::filesystem::path tableOut;   // --table-out: the member table written (.xlsx or .csv)
    std::filesystem::path modelOut;   // --ifc-out: the model with the covers (.ifc)
};

// The option texts as CLI11 fills them (UTF-8).
struct IfcOptionTexts {
    std::string model;
    std::string tableOut;
    std::string modelOut;
};

// Declares --ifc, --table-out and --ifc-out.
void AddIfcOptions(CLI::App& app, IfcOptionTexts& texts);

// Checks the options: --ifc with --table-out and no other option, or --ifc with --ifc-out
// beside --table; gives a Croatian (UTF-8) usage error naming the option, or empty.
std::string FinishIfcOptions(const CLI::App& app, const IfcOptionTexts& texts, IfcOptions& options);

// Reads the model and writes one member row per concrete element into the table, never over a
// file already there; names what it found and what it left out on stderr and the written file
// on stdout. Gives the exit status: 0; 1 for a model that cannot be read (the message names
// the file and the line) or a table that cannot be written; kFileStandsStatus for a table already
// there without --overwrite (nothing is written then).
int RunIfcImport(const IfcOptions& options, bool overwrite);

// The model of a table run that writes covers into it, read before anything is written.
class IfcExport;
struct IfcExportDeleter {
    void operator()(IfcExport* e) const;
};
using IfcExportPtr = std::unique_ptr<IfcExport, IfcExportDeleter>;

// Reads --ifc and checks --ifc-out (never the model itself; a file already there only with
// --overwrite); null after telling on stderr why not, with the exit status in `status`.
IfcExportPtr PrepareIfcExport(const IfcOptions& options, bool overwrite, int& status);

// Writes the covers of the calculated members with ifc_guid into the copy of the model; names
// every member left out (by its table row) and every ifc_guid the model lacks on stderr, adds the
// written file to `written`. False when the copy could not be written.
bool WriteIfcExport(const IfcExport& model, const project::Project& project,
                    const std::vector<int>& rows, const std::vector<project::MemberResult>& results,
                    std::vector<std::filesystem::path>& written);

// The help lines of the IFC options (UTF-8).
std::string IfcHelpText();

}  // namespace cli
