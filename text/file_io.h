#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace text {

// Reads every byte of a file. Throws FileError (Croatian text) when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& file);

// Replaces the file's content with exactly these bytes, or creates it, without ever leaving a
// half-written file: the bytes go to a temporary file in the same folder, are flushed to disk,
// and only then take the target's name. On any error the temporary file is removed, an existing
// target keeps its bytes, and FileError is thrown. A replaced file keeps its permission bits
// (and its owner where the writer may set it); a symbolic link stays a link and its target is
// replaced. A target that exists but is not a regular file (a device, a pipe), or a writable
// file in a folder where no new file may be made, is written in place.
void WriteFileSafely(const std::filesystem::path& file, std::string_view bytes);

}  // namespace text
