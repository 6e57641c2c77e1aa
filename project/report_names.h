#pragma once

// File names of the members' calculation reports, made from their names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// A file-name stem of a member name (UTF-8): "/", "\", ":", "*", "?", '"', "<", ">", "|"
// and control bytes become "_" (every other letter is kept), leading and trailing blanks and
// dots are dropped, and it is cut to 100 letters, and further to 240 bytes (so that a numbered
// name with its extension stays a valid file name), never inside a letter; an empty result
// gives "element".
std::string MemberFileStem(std::string_view oznaka);

// One file name per member, in order: folder / (stem + extension), where a stem already given
// (compared without regard to ASCII case) gets " (2)", " (3)", … until it is unused.
std::vector<std::filesystem::path> MemberReportNames(const std::vector<std::string>& oznake,
                                                     const std::filesystem::path& folder,
                                                     std::string_view extension);

// The one naming policy of member reports, in the command line and the project window alike:
// one name per member, in order, in folder. With replace false (the default of both), a name
// under which something already stands on disk (a file, a folder, a link, also a dangling one)
// is never used: the member takes the next free name of its series, " (2)", " (3)", …, skipping
// the names given to members before it (compared without regard to ASCII case). Each name is
// then claimed only as its report is written (ClaimReportName), so a file that appears during
// a run is never replaced either. With replace true (the command line's --overwrite) the names
// are MemberReportNames' and files standing there are replaced. Looks at the disk only.
std::vector<std::filesystem::path> PlanMemberReportNames(const std::vector<std::string>& oznake,
                                                         const std::filesystem::path& folder,
                                                         std::string_view extension,
                                                         bool replace = false);

// Claims a planned name by creating an empty file under it exclusively, and gives it; when
// something stands there meanwhile, the first free name of its own series ("Zid (2) (2).rtf")
// is claimed instead. The writer replaces the empty file whole; a claim left unused must be
// removed (RemoveUnusedClaims). Throws text::FileError when the folder takes no new file.
std::filesystem::path ClaimReportName(const std::filesystem::path& planned);

// Removes the empty files that ClaimReportName created for names left unused (a report that
// failed, or one kept as RTF beside its name); a file with content is never removed.
void RemoveUnusedClaims(const std::vector<std::filesystem::path>& names);

// Makes the folder of member reports with its parents, as both the command line and the project
// window do before writing them. Nothing when it is a folder now; else the Croatian message
// (UTF-8) naming the folder, and the system's reason when it could not be made.
std::optional<std::string> MakeReportFolder(const std::filesystem::path& folder);

}  // namespace project
