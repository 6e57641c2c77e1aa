#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// An ordered list of Windows-1250 text lines: the trace of a calculation and the lines of an
// RTF document. Its text form is every line followed by CR LF, the last one too.
class LineList {
public:
    // Appends one line (it should hold no line break of its own).
    void Add(std::string line) { lines_.push_back(std::move(line)); }

    std::size_t Count() const { return lines_.size(); }
    // The line at index i; i must be below Count().
    const std::string& operator[](std::size_t i) const { return lines_[i]; }
    const std::vector<std::string>& Lines() const { return lines_; }

    // Every line followed by CR LF.
    std::string Text() const;

    // Empties the list and splits s into lines: CR LF, a lone CR and a lone LF each end a line,
    // a break at the very end adds no empty line, and a NUL byte ends the text.
    void SetText(std::string_view s);

    // Reads all bytes of the file and sets them as the text form. Throws FileError.
    void LoadFromFile(const std::filesystem::path& file);

    // Writes the text form (no byte-order mark) to the file, replacing it whole or not at all
    // (see WriteFileSafely). Throws FileError.
    void SaveToFile(const std::filesystem::path& file) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace text
