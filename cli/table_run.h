#pragma once

#include "cli/options.h"

namespace cli {

// A whole building from o.table, driven through project::Document: reads the table, chooses its
// set, calculates every member, prints one line per member on stdout (with --json an array of
// records), writes the summary report, the results table and the member reports asked for, and
// tells every failed row on stderr with its row number and column. A table that cannot be used,
// a report folder that cannot be made, or a summary or results table that would replace a file
// already there (without --overwrite) stop before anything is written; member reports take
// free names unless --overwrite (project::PlanMemberReportNames).
// Every document is written whole or not at all; Word and PDF documents go through one warm
// office. Gives 0 when every member was calculated and every document written, kKeptAsRtf
// (3) when so but a Word or PDF document was kept as RTF, else 1.
int RunTable(const Options& o);

}  // namespace cli
