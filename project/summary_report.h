#pragma once

// The summary report of a building: one A4 RTF document in the calculation report's style with
// a title, the project and author when given, the date, the design parameter set when it is
// not the built-in one (its name and every value that differs), one table row per member
// (oznaka, razredi, the governing class, the structural class, c_min,b, c_min,dur, c_min,
// Δc,dev, c_nom with the cover to the links where a member has them, the conditions as short
// marks, the strength class the cover relies on), failed members marked with their message,
// the marks explained under the table, and the notes that apply.

#include <filesystem>
#include <string_view>
#include <vector>

#include "calc/parameters.h"
#include "project/member.h"
#include "text/line_list.h"

namespace project {

// The whole summary, one element per line of the file, bytes below 0x80 only. results[i] is the
// outcome of project.members[i] (CalculateMember); members without a result are left out.
// dateText is Windows-1250 (the caller's short date); it is escaped here. parameters is the set
// the members were calculated with, null for the built-in set; a set equal to the built-in one
// (values and name) is taken as no set, as the calculation takes it.
text::LineList BuildSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                                  std::string_view dateText,
                                  const calc::DesignParameters* parameters = nullptr);

// Writes the summary to rtfFile (CR LF after every line, no byte-order mark), whole or not at
// all. Throws text::FileError (Croatian text naming the file); an existing file then keeps its
// bytes.
void WriteSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                        std::string_view dateText, const std::filesystem::path& rtfFile,
                        const calc::DesignParameters* parameters = nullptr);

}  // namespace project
