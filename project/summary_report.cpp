/*
 * Builds the summary report through a SummaryWriter, either into a line list in memory or into an
 * RTF file. Making the writer writes the title. WriteMembers then hands the writer each member
 * with its result and calls Finish, which writes the rest.
 */
#include "project/summary_report.h"

#include <algorithm>

#include "project/summary_writer.h"

namespace project {
namespace {

// Gives every member with a result to the writer, in table order, and finishes it.
void WriteMembers(SummaryWriter& writer, const Project& project,
                  const std::vector<MemberResult>& results) {
    // Members past the end of results have no result and are left out.
    const std::size_t count = std::min(project.members.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) {
        writer.Add(project.members[i], results[i]);
    }
    writer.Finish();
}

}  // namespace

text::LineList BuildSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                                  std::string_view dateText,
                                  const calc::DesignParameters* parameters) {
    text::LineList lines;
    SummaryWriter writer(project, dateText, lines, parameters);
    WriteMembers(writer, project, results);
    return lines;
}

void WriteSummaryReport(const Project& project, const std::vector<MemberResult>& results,
                        std::string_view dateText, const std::filesystem::path& rtfFile,
                        const calc::DesignParameters* parameters) {
    SummaryWriter writer(project, dateText, rtfFile, parameters);
    WriteMembers(writer, project, results);
}

}  // namespace project
