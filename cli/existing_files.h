#pragma once

// The one rule for every named file the command line writes: a file already standing under its
// name is replaced only with --overwrite; otherwise the run stops before anything is written.
// Member reports (--reports) follow the project's naming policy instead: they take free names
// (project::PlanMemberReportNames).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// A file a run is about to write and the option that names it ("--summary", "--report",
// "--results", "--out", "--table-out", "--ifc-out").
struct PlannedFile {
    std::filesystem::path file;
    const char* option = "";
};

// With overwrite false, the Croatian (UTF-8) message naming the first planned file under
// whose name something already stands (a file, a folder, a link, also a dangling one) and its
// option; nothing when every name is free or overwrite is true. Looks at the disk only.
std::optional<std::string> RefuseExistingFiles(const std::vector<PlannedFile>& files,
                                               bool overwrite);

// The exit status of a run stopped by RefuseExistingFiles, as for a usage error.
inline constexpr int kFileStandsStatus = 2;

}  // namespace cli
