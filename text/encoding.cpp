/*
 * Converts text between UTF-8 and Windows-1250. Both directions copy runs of ASCII bytes
 * unchanged, since these are the same in both codes, and translate every other character one at a
 * time through the cp1250 tables. Toward Windows-1250, a character the table lacks, or a malformed
 * or truncated sequence, becomes "?" and clears the caller's lossless flag. Toward UTF-8, each
 * high byte is looked up in kCp1250High, and a zero entry becomes U+FFFD.
 */
#include "text/encoding.h"

#include <cstdint>

#include "text/cp1250_table.h"

namespace text {
namespace {

// At most three bytes are needed, because the code points come from a 16-bit table. For example,
// 0x010D gives 0xC4 (0xC0 | 4) followed by 0x8D (0x80 | 0x0D).
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Cp1250ByteOf returns a negative value for a code point the code page lacks, and that becomes
// "?".
char EncodeOne(char32_t cp) {
    const int byte = Cp1250ByteOf(cp);
    return byte < 0 ? '?' : static_cast<char>(byte);
}

// Length of the UTF-8 sequence that starts with byte b, or 0 for a byte that cannot start one.
std::size_t SequenceLength(unsigned char b) {
    if (b < 0x80) {
        return 1;
    }
    if ((b & 0xE0) == 0xC0) {
        return 2;
    }
    if ((b & 0xF0) == 0xE0) {
        return 3;
    }
    if ((b & 0xF8) == 0xF0) {
        return 4;
    }
    return 0;
}

// The length of the run of ASCII bytes (the same in both codes) at the start of s.
std::size_t AsciiRun(std::string_view s) {
    std::size_t n = 0;
    while (n < s.size() && static_cast<unsigned char>(s[n]) < 0x80) {
        ++n;
    }
    return n;
}

}  // namespace

std::string Utf8ToCp1250(std::string_view utf8) {
    bool lossless = true;
    return Utf8ToCp1250(utf8, lossless);
}

bool HasLettersCp1250Lacks(std::string_view utf8) {
    // Text that is all ASCII cannot lose anything, so it skips the conversion entirely.
    if (AsciiRun(utf8) == utf8.size()) {
        return false;
    }
    bool lossless = true;
    Utf8ToCp1250(utf8, lossless);
    return !lossless;
}

std::string Utf8ToCp1250(std::string_view utf8, bool& lossless) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Member cells are mostly ASCII: copied in runs, not letter by letter.
        const std::size_t ascii = AsciiRun(utf8.substr(i));
        out.append(utf8.substr(i, ascii));
        i += ascii;
        if (i == utf8.size()) {
            break;
        }
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t len = SequenceLength(lead);
        // A byte that cannot start a sequence, or a sequence cut off by the end of the text,
        // becomes one "?" for that byte alone. The following bytes are then examined afresh.
        if (len == 0 || i + len > utf8.size()) {
            out += '?';
            lossless = false;
            ++i;
            continue;
        }
        // The lead byte keeps 7 - len payload bits: masks 0x1F, 0x0F and 0x07 for lengths 2, 3 and
        // 4. For C4 8D, the lead gives 4, and then (4 << 6) | 0x0D = 0x10D.
        char32_t cp = len == 1 ? lead : (lead & (0x7Fu >> len));
        bool valid = true;
        for (std::size_t k = 1; k < len; ++k) {
            const auto b = static_cast<unsigned char>(utf8[i + k]);
            valid = valid && (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3Fu);
        }
        const char byte = valid ? EncodeOne(cp) : '?';
        if (!valid || (byte == '?' && cp != U'?')) {
            lossless = false;
        }
        out += byte;
        // After a bad continuation byte, only the lead is consumed, so a valid sequence that
        // begins at the bad byte is still decoded.
        i += valid ? len : 1;
    }
    return out;
}

std::string Cp1250ToUtf8(std::string_view cp1250) {
    std::string out;
    out.reserve(cp1250.size() * 2);
    std::size_t i = 0;
    while (i < cp1250.size()) {
        const std::size_t ascii = AsciiRun(cp1250.substr(i));
        out.append(cp1250.substr(i, ascii));
        i += ascii;
        if (i == cp1250.size()) {
            break;
        }
        // This byte is at least 0x80 because the ASCII run stopped before it, so subtracting 0x80
        // stays inside the table.
        const char16_t cp = kCp1250High[static_cast<unsigned char>(cp1250[i]) - 0x80];
        AppendUtf8(out, cp == 0 ? char32_t{0xFFFD} : char32_t{cp});
        ++i;
    }
    return out;
}

}  // namespace text
