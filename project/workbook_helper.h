#pragma once

// The helper program valdorin-sloj-workbook, which parses a workbook in a process of its own:
// a fault or a hang of the parse on a damaged file ends the helper, never the program. It is
// started fresh with posix_spawn (no copy of a program with several threads), reads the file's
// bytes on its standard input and answers on its standard output (workbook_wire.h).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace project {

// The helper's file name.
inline constexpr std::string_view kWorkbookHelperName = "valdorin-sloj-workbook";

// The folders searched for the helper, in order: the running program's own folder, then
// <folder>/../libexec/valdorin-sloj (an installed package), then <folder>/../bin (the tests,
// benchmarks and fuzzers of a build tree, beside its bin/).
std::vector<std::filesystem::path> WorkbookHelperFolders();

// The first helper found in WorkbookHelperFolders(), or nullopt.
std::optional<std::filesystem::path> FindWorkbookHelper();

// How long a parse may take: beyond it the helper is stuck (or the file far beyond a member
// table) and is ended.
inline constexpr std::chrono::milliseconds kWorkbookTimeLimit{60000};

// `input` run through the helper `program`: the grid it answers. Throws WorkbookError with a
// Croatian message when the helper refuses the workbook (its own message), cannot be started,
// ends by a signal or with a failure status, answers something unreadable, or does not finish
// within `limit` (then it is killed).
std::vector<std::vector<std::string>> RunWorkbookHelper(
    const std::filesystem::path& program, std::string_view input,
    std::chrono::milliseconds limit = kWorkbookTimeLimit);

}  // namespace project
