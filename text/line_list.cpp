/*
 * Converts between the line list and its CR LF text form; loading reads the file's bytes and
 * parses them with SetText, and saving writes Text().
 */
#include "text/line_list.h"

#include "text/file_io.h"

namespace text {

std::string LineList::Text() const {
    std::size_t size = 0;
    for (const auto& line : lines_) {
        // Two bytes per line for the CR LF, so the reserve covers the whole text.
        size += line.size() + 2;
    }
    std::string out;
    out.reserve(size);
    for (const auto& line : lines_) {
        out += line;
        out += "\r\n";
    }
    return out;
}

void LineList::SetText(std::string_view s) {
    lines_.clear();
    if (const auto nul = s.find('\0'); nul != std::string_view::npos) {
        s = s.substr(0, nul);
    }
    std::size_t start = 0;
    while (start < s.size()) {
        std::size_t end = start;
        while (end < s.size() && s[end] != '\r' && s[end] != '\n') {
            ++end;
        }
        lines_.emplace_back(s.substr(start, end - start));
        // CR followed by LF counts as one break: skipping the LF keeps "a\r\nb" at two lines
        // instead of adding an empty one between them.
        if (end < s.size() && s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') {
            ++end;
        }
        start = end + 1;
    }
}

void LineList::LoadFromFile(const std::filesystem::path& file) {
    SetText(ReadFileBytes(file));
}

void LineList::SaveToFile(const std::filesystem::path& file) const {
    WriteFileSafely(file, Text());
}

}  // namespace text
