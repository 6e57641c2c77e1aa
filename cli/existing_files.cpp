/*
 * Decides, before a run writes anything, whether any named output would replace something already
 * on disk. RefuseExistingFiles walks the planned files in order and stops at the first name that
 * stands, turning its option into the wording of the message through WhatIsWritten.
 */
#include "cli/existing_files.h"

#include <string_view>
#include <system_error>

namespace cli {
namespace {

namespace fs = std::filesystem;

// What the file of each option is, as the message names it.
std::string_view WhatIsWritten(std::string_view option) {
    if (option == "--summary") {
        return "Zbirni izvještaj";
    }
    if (option == "--results") {
        return "Tablica rezultata";
    }
    if (option == "--out") {
        return "Popunjena kopija predloška";
    }
    if (option == "--table-out") {
        return "Tablica elemenata";
    }
    if (option == "--ifc-out") {
        return "IFC model";
    }
    // Any other option, "--report" among them, is named as a plain report.
    return "Izvještaj";
}

// symlink_status does not follow links, so a dangling link still counts as standing; a lookup that
// fails for another reason gives type none, which also counts as standing.
bool Stands(const fs::path& file) {
    std::error_code ec;
    return fs::symlink_status(file, ec).type() != fs::file_type::not_found;
}

}  // namespace

std::optional<std::string> RefuseExistingFiles(const std::vector<PlannedFile>& files,
                                               bool overwrite) {
    if (overwrite) {
        return std::nullopt;
    }
    for (const PlannedFile& planned : files) {
        if (Stands(planned.file)) {
            return std::string(WhatIsWritten(planned.option)) +
                   " već postoji: " + planned.file.string() + " (opcija " + planned.option +
                   ")\nNijedna datoteka nije zapisana; za zamjenu postojeće datoteke dodajte "
                   "--overwrite.";
        }
    }
    return std::nullopt;
}

}  // namespace cli
