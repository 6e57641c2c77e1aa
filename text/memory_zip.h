#pragma once

// An archive's bytes held in memory behind minizip's file callbacks, so that a zip archive (a
// DOCX, an ifcZIP) is read and written without a temporary file.

#include <minizip/ioapi.h>

#include <cstddef>
#include <string>

namespace text {

// The name minizip is given for a memory file: it only hands it on to the callbacks.
inline constexpr const char* kMemoryZipName = "/";

// The bytes and the read/write position. Writing past the end grows the bytes, as a file does.
struct MemoryZipFile {
    std::string bytes;
    std::size_t position = 0;
};

// minizip's callbacks over file (which must outlive every use of them).
zlib_filefunc64_def MemoryZipCallbacks(MemoryZipFile& file);

}  // namespace text
