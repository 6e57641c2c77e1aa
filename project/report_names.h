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

// Makes the folder of member reports with its parents, as both the command line and the project
// window do before writing them. Nothing when it is a folder now; else the Croatian message
// (UTF-8) naming the folder, and the system's reason when it could not be made.
std::optional<std::string> MakeReportFolder(const std::filesystem::path& folder);

}  // namespace project
