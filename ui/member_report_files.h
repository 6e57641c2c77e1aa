#pragma once

// Where the member reports of a project go: one file per member, named from its oznaka, in a
// chosen folder, never taking the place of a file already there.

#include <QString>

#include <filesystem>
#include <string_view>

namespace ui {

// The member's name made safe as a file name (no folder separators, control characters or
// characters other desktops refuse, no leading or trailing blanks and dots, at most 80
// characters); "element N" (N the 1-based row) when nothing is left.
QString MemberFileStem(std::string_view oznakaCp1250, int row);

// Claims the first free name "<stem><extension>", "<stem> (2)<extension>", … in folder by
// creating it empty and exclusively, and gives it. Throws text::FileError when the folder
// takes no new file.
std::filesystem::path ClaimMemberReportFile(const std::filesystem::path& folder,
                                            const QString& stem, std::string_view extension);

}  // namespace ui
