#pragma once

#include <optional>
#include <string>

#include "calc/governing.h"
#include "cli/options.h"

namespace cli {

// Writes the report and fills the template that the options ask for, from a calculated member
// (its class list shows in the report when it has several classes).
// A .docx, .doc or .pdf report that the office cannot write is kept as RTF beside it (named on
// stderr). The full path of each file written goes to stdout, one line each. Gives 0 on
// success, kKeptAsRtf when everything was written but the report only as RTF; on an error
// prints its Croatian text on stderr and gives 1. A file that could not be written is left as
// it was before.
int WriteDocuments(const Options& o, const calc::GoverningCover& cover);

// The message that stops a single-member run before anything is written when the report or the
// filled copy of the template would replace a file without --overwrite (exit status
// kFileStandsStatus of cli/existing_files.h); nothing when the run may go on.
std::optional<std::string> RefuseExistingDocuments(const Options& o);

// The exit status of a run that wrote everything, but a .docx, .doc or .pdf document asked
// for only as RTF (the office suite missing or failing); an error's status 1 wins over it.
inline constexpr int kKeptAsRtf = 3;

}  // namespace cli
