/*
 * Turns a grid or a refusal message into the helper's answer bytes and back. The encoders append a
 * one-letter kind and then length-prefixed fields through PutCount and PutText. DecodeAnswer walks
 * the bytes once with Reader and checks each claimed length against what remains before it
 * allocates or copies. A shortfall, an unknown kind or a leftover byte becomes a WorkbookError
 * carrying the caller's message.
 */
#include "project/workbook_wire.h"

#include <cstdint>

namespace project {
namespace {

// Writes the low byte first, so 258 becomes the bytes 02 01 00 00.
void PutCount(std::string& out, std::size_t count) {
    const auto value = static_cast<std::uint32_t>(count);
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void PutText(std::string& out, std::string_view text) {
    PutCount(out, text.size());
    out += text;
}

// Reads an answer front to back; false once a length runs past the end.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool Count(std::size_t& count) {
        if (bytes_.size() < 4) {
            return false;
        }
        std::uint32_t value = 0;
        // Builds the value from the fourth byte down, the same little-endian order PutCount
        // writes.
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
        }
        bytes_.remove_prefix(4);
        count = value;
        return true;
    }
    bool Text(std::string& text) {
        std::size_t length = 0;
        // A length larger than the bytes left means a cut-short answer, and nothing is copied.
        if (!Count(length) || length > bytes_.size()) {
            return false;
        }
        text.assign(bytes_.substr(0, length));
        bytes_.remove_prefix(length);
        return true;
    }
    bool AtEnd() const { return bytes_.empty(); }
    // A count of items each taking at least `each` bytes cannot exceed what is left.
    bool Fits(std::size_t count, std::size_t each) const { return count <= bytes_.size() / each; }

private:
    std::string_view bytes_;
};

}  // namespace

std::string EncodeGridAnswer(const WorkbookGrid& grid) {
    std::string out = "G";
    PutCount(out, grid.size());
    for (const auto& row : grid) {
        PutCount(out, row.size());
        for (const auto& cell : row) {
            PutText(out, cell);
        }
    }
    return out;
}

std::string EncodeRefusalAnswer(std::string_view message) {
    std::string out = "E";
    PutText(out, message);
    return out;
}

WorkbookGrid DecodeAnswer(std::string_view answer, const std::string& brokenMessage) {
    if (answer.empty()) {
        throw WorkbookError(brokenMessage);
    }
    const char kind = answer.front();
    Reader reader(answer.substr(1));
    if (kind == 'E') {
        std::string message;
        // A refusal must hold exactly one message that is not empty, and an empty one counts as
        // broken.
        if (!reader.Text(message) || !reader.AtEnd() || message.empty()) {
            throw WorkbookError(brokenMessage);
        }
        throw WorkbookError(message);
    }
    std::size_t rows = 0;
    // Every row takes at least its 4-byte cell count, so a claim of a million rows with 8 bytes
    // left fails here, before the grid is allocated.
    if (kind != 'G' || !reader.Count(rows) || !reader.Fits(rows, 4)) {
        throw WorkbookError(brokenMessage);
    }
    WorkbookGrid grid(rows);
    for (auto& row : grid) {
        std::size_t cells = 0;
        // Each cell takes at least its 4-byte length, which bounds the resize below in the same
        // way.
        if (!reader.Count(cells) || !reader.Fits(cells, 4)) {
            throw WorkbookError(brokenMessage);
        }
        row.resize(cells);
        for (auto& cell : row) {
            if (!reader.Text(cell)) {
                throw WorkbookError(brokenMessage);
            }
        }
    }
    // Bytes after the last cell mean the answer is not in this form.
    if (!reader.AtEnd()) {
        throw WorkbookError(brokenMessage);
    }
    return grid;
}

}  // namespace project
