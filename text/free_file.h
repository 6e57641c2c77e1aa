#pragma once

// Files that must never take the place of one already there: a new file under the first free
// name of a series, and a move that never replaces what stands under the new name.

#include <filesystem>
#include <string_view>

namespace text {

// The n-th name of the series stem + extension: n = 1 gives stem + extension itself, n >= 2
// gives stem + " (n)" + extension, e.g. "zid (2).rtf".
std::filesystem::path SeriesName(const std::filesystem::path& stem, std::string_view extension,
                                 int n);

// Creates an empty file under name when nothing stands there (a dangling symbolic link counts
// as something): true when made, false when the name is taken. Creation is exclusive. Throws
// FileError (Write, naming name) when the folder does not take a new file.
bool CreateNewFile(const std::filesystem::path& name);

// Creates an empty file under the first name of the series under which nothing stands (a
// dangling symbolic link counts as something) and gives that name. Creation is exclusive, so
// a file that appears meanwhile is never opened. Throws FileError (Write, naming the name
// tried) when the folder does not take a new file, or no free name is found among the first
// 9999.
std::filesystem::path CreateFreeFile(const std::filesystem::path& stem, std::string_view extension);

// Moves from to the first free name of the series, never replacing anything, and gives the
// name it now has. Throws FileError (Write, naming from) when it cannot be moved; from then
// keeps its name.
std::filesystem::path MoveToFreeName(const std::filesystem::path& from,
                                     const std::filesystem::path& stem, std::string_view extension);

}  // namespace text
