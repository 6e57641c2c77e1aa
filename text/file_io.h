#pragma once

#include <filesystem>
#include <memory>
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

// WriteFileSafely for bytes that come piece by piece: they go to the temporary file beside the
// target as they come (a few KB held at a time), and Commit puts the file at its name whole.
// Until then nothing at the name changes; a writer destroyed without Commit, or whose Commit
// failed, removes its temporary file and an existing target keeps its bytes. A target that is
// not a regular file, or a writable file in a folder where no new file may be made, is
// written in place at Commit from bytes held until then.
class SafeFileWriter {
public:
    // Checks the target and makes the temporary file. Throws FileError (Croatian) as
    // WriteFileSafely does: a folder, a read-only file, a folder that takes no new file.
    explicit SafeFileWriter(const std::filesystem::path& file);
    ~SafeFileWriter();
    SafeFileWriter(const SafeFileWriter&) = delete;
    SafeFileWriter& operator=(const SafeFileWriter&) = delete;

    // Appends bytes. Throws FileError (the disk full).
    void Write(std::string_view bytes);
    // Flushes the bytes to disk and gives the file its name; call once. Throws FileError.
    void Commit();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Bytes set aside on disk while a document is written, for a part whose place in the document
// comes before something known only at its end.
// An unnamed temporary file, gone when the spool is destroyed (or the program ends), holding a
// few KB in memory at a time.
class SpoolFile {
public:
    // Makes the file in folder, else (a folder that takes no new file) in the system's
    // temporary folder. Throws FileError (Croatian, naming folder) when neither takes it.
    explicit SpoolFile(const std::filesystem::path& folder);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;

    // Appends bytes. Throws FileError (the disk full).
    void Write(std::string_view bytes);
    // Appends every byte spooled so far to out and empties the spool. Throws FileError.
    void MoveTo(SafeFileWriter& out);
    // Whether nothing is spooled.
    bool Empty() const { return size_ == 0; }

private:
    void Flush();

    std::filesystem::path folder_;
    int fd_ = -1;
    std::string buffer_;
    std::size_t size_ = 0;
};

}  // namespace text
