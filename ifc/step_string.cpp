/*
 * Translates between the escaped content of STEP string literals and UTF-8. Decoding walks the
 * content byte by byte and hands each backslash to DecodeEscape, which either consumes a known
 * escape or declines, so that the backslash is copied literally. DecodeEscape uses Hex and
 * DecodeWide for the hex runs. Encoding uses NextCodePoint to split UTF-8 into code points and
 * AppendHex to write them as fixed-width hex. Every decoded code point reaches the output through
 * AppendUtf8.
 */
#include "ifc/step_string.h"

#include <cstdint>
#include <optional>

namespace ifc {
namespace {

// Values above U+10FFFF or in the surrogate range become U+FFFD first, so no escape yields invalid
// UTF-8. Example: 0xE9 is below 0x800, so it becomes 0xC0|0x03 and 0x80|0x29, the bytes C3 A9.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// The number of `count` hex digits at `at`, or nothing.
std::optional<std::uint32_t> Hex(std::string_view s, std::size_t at, std::size_t count) {
    if (at + count > s.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int d = HexDigit(s[at + i]);
        if (d < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(d);
    }
    return value;
}

// Decodes \X2\ or \X4\ code units from `at` up to \X0\; gives the position after \X0\, or
// nothing when the run is not well formed.
std::optional<std::size_t> DecodeWide(std::string_view s, std::size_t at, std::size_t width,
                                      std::string& out) {
    // Code points collect here and reach out only at \X0\. A malformed run therefore leaves out
    // untouched, and the caller copies its backslash literally.
    std::string decoded;
    std::uint32_t high = 0;
    while (true) {
        if (s.substr(at, 4) == "\\X0\\") {
            if (high != 0) {
                AppendUtf8(decoded, 0xFFFD);
            }
            out += decoded;
            return at + 4;
        }
        const std::optional<std::uint32_t> unit = Hex(s, at, width);
        if (!unit) {
            return std::nullopt;
        }
        at += width;
        // Only 4-digit units pair as surrogates, and a second high surrogate in a row flushes the
        // first as U+FFFD. Example: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        if (width == 4 && *unit >= 0xD800 && *unit <= 0xDBFF) {
            if (high != 0) {
                AppendUtf8(decoded, 0xFFFD);
            }
            high = *unit;
            continue;
        }
        if (width == 4 && *unit >= 0xDC00 && *unit <= 0xDFFF && high != 0) {
            AppendUtf8(decoded, 0x10000 + ((high - 0xD800) << 10) + (*unit - 0xDC00));
            high = 0;
            continue;
        }
        if (high != 0) {
            AppendUtf8(decoded, 0xFFFD);
            high = 0;
        }
        AppendUtf8(decoded, *unit);
    }
}

// Decodes the escape starting with the backslash at `at`; gives the position after it, or
// nothing when it is not one this reader knows.
std::optional<std::size_t> DecodeEscape(std::string_view s, std::size_t at, std::string& out) {
    const std::string_view rest = s.substr(at);
    // Tested first so an escaped backslash is consumed whole and what follows it is not read as an
    // escape.
    if (rest.starts_with("\\\\")) {
        out += '\\';
        return at + 2;
    }
    // Example: \S\D adds 0x80 to 'D' (0x44), giving U+00C4.
    if (rest.starts_with("\\S\\") && rest.size() >= 4) {
        AppendUtf8(out, static_cast<unsigned char>(rest[3]) + 0x80U);
        return at + 4;
    }
    if (rest.starts_with("\\X\\")) {
        if (const std::optional<std::uint32_t> byte = Hex(s, at + 3, 2)) {
            AppendUtf8(out, *byte);
            return at + 5;
        }
        return std::nullopt;
    }
    if (rest.starts_with("\\X2\\")) {
        return DecodeWide(s, at + 4, 4, out);
    }
    if (rest.starts_with("\\X4\\")) {
        return DecodeWide(s, at + 4, 8, out);
    }
    if (rest.size() >= 4 && rest[1] == 'P' && rest[2] >= 'A' && rest[2] <= 'I' && rest[3] == '\\') {
        return at + 4;
    }
    return std::nullopt;
}

// The code point of the UTF-8 sequence at `at` and its length, or nothing when malformed.
std::optional<std::pair<std::uint32_t, std::size_t>> NextCodePoint(std::string_view s,
                                                                   std::size_t at) {
    // Callers guarantee at < s.size(). ASCII bytes, continuation bytes and the leads C0, C1 and F5
    // and above are all refused.
    const auto lead = static_cast<unsigned char>(s[at]);
    std::size_t length = 0;
    std::uint32_t cp = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07U;
    } else {
        return std::nullopt;
    }
    if (at + length > s.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(s[at + i]);
        if ((c & 0xC0U) != 0x80U) {
            return std::nullopt;
        }
        cp = (cp << 6) | (c & 0x3FU);
    }
    // C2 as the lowest two-byte lead already excludes two-byte overlongs; longer ones are caught
    // here, e.g. E0 80 80 decodes to 0.
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return std::nullopt;
    }
    return std::pair{cp, length};
}

// Writes exactly `digits` upper-case hex digits with leading zeros: 0x1F600 with 8 digits is
// 0001F600.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kDigits[(value >> shift) & 0xFU];
    }
}

}  // namespace

std::string DecodeStepString(std::string_view content) {
    std::string out;
    out.reserve(content.size());
    std::size_t at = 0;
    while (at < content.size()) {
        const char c = content[at];
        if (c == '\'' && at + 1 < content.size() && content[at + 1] == '\'') {
            out += '\'';
            at += 2;
        } else if (c == '\\') {
            if (const std::optional<std::size_t> next = DecodeEscape(content, at, out)) {
                at = *next;
            } else {
                // An unknown or malformed escape keeps its backslash, and scanning resumes at the
                // next byte, so the rest of the escape is copied too.
                out += c;
                ++at;
            }
        } else {
            out += c;
            ++at;
        }
    }
    return out;
}

std::string EncodeStepString(std::string_view utf8) {
    std::string out = "'";
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = static_cast<unsigned char>(utf8[at]);
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            if (c == '\'' || c == '\\') {
                out += static_cast<char>(c);
            }
            ++at;
            continue;
        }
        if (c < 0x80) {
            out += "\\X\\";
            AppendHex(out, c, 2);
            ++at;
            continue;
        }
        // A byte of 0x80 or above that starts no valid sequence becomes its own \X\hh, and the
        // next byte is tried.
        if (!NextCodePoint(utf8, at)) {
            out += "\\X\\";
            AppendHex(out, c, 2);
            ++at;
            continue;
        }
        // A run of letters outside ASCII shares one \X2\ (or \X4\) … \X0\.
        bool wide = false;
        std::string run;
        while (at < utf8.size()) {
            const auto next = NextCodePoint(utf8, at);
            if (!next || (next->first > 0xFFFF) != wide) {
                if (!next || !run.empty()) {
                    break;
                }
                wide = next->first > 0xFFFF;
            }
            AppendHex(run, next->first, wide ? 8 : 4);
            at += next->second;
        }
        out += wide ? "\\X4\\" : "\\X2\\";
        out += run;
        out += "\\X0\\";
    }
    out += '\'';
    return out;
}

}  // namespace ifc
