#pragma once

#include <string>

#include "calc/governing.h"
#include "cli/options.h"

namespace cli {

// Writes the report and fills the template that the options ask for, from a calculated member
// (its class list shows in the report when it has several classes).
// A .docx or .doc report that Word cannot write is kept as RTF beside it (named on stderr) and
// still counts as success. The full path of each file written goes to stdout, one line each.
// Gives 0 on success; on an error prints its Croatian text on stderr
// and gives 1. A file that could not be written is left as it was before.
int WriteDocuments(const Options& o, const calc::GoverningCover& cover);

}  // namespace cli
