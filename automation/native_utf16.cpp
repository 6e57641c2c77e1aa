/*
 * Turns native bytes into UTF-16 by decoding well-formed UTF-8 and escaping each other byte as a
 * lone low surrogate. Utf16ToNative reverses this: it re-encodes pairs and ordinary units as UTF-8
 * and turns escapes back into their byte. The private helpers handle one code point at a time.
 */
#include "automation/native_utf16.h"

#include <cstdint>

namespace automation {
namespace {

// ASCII bytes always decode, so only bytes 0x80..0xFF are escaped, giving U+DC80..U+DCFF.
constexpr char32_t kEscapeBase = 0xDC00;  // + byte 0x80..0xFF
constexpr char32_t kReplacement = 0xFFFD;

std::uint8_t Byte(std::string_view s, std::size_t i) {
    return static_cast<std::uint8_t>(s[i]);
}

bool IsContinuation(std::uint8_t b) {
    return (b & 0xC0U) == 0x80U;
}

// Decodes one well-formed UTF-8 sequence at bytes[i]; gives its length, or 0 when the bytes
// there are not well-formed (overlong forms, surrogates and values above U+10FFFF included).
std::size_t DecodeOne(std::string_view bytes, std::size_t i, char32_t& out) {
    const std::uint8_t lead = Byte(bytes, i);
    std::size_t length = 0;
    char32_t value = 0;
    char32_t least = 0;
    if (lead < 0x80U) {
        out = lead;
        return 1;
    } else if ((lead & 0xE0U) == 0xC0U) {
        length = 2, value = lead & 0x1FU, least = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3, value = lead & 0x0FU, least = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4, value = lead & 0x07U, least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the input fails here, and its lead byte is then escaped
    // on its own.
    if (i + length > bytes.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const std::uint8_t b = Byte(bytes, i + k);
        if (!IsContinuation(b)) {
            return 0;
        }
        value = (value << 6U) | (b & 0x3FU);
    }
    // Overlong forms fail here: C0 80 decodes to 0, which is below 0x80, so it is rejected and
    // becomes U+DCC0 U+DC80. ED A0 80 decodes to 0xD800, a surrogate, and is rejected too.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0;
    }
    out = value;
    return length;
}

// U+1F600 minus 0x10000 is 0xF600. Shifting right by 10 gives 0x3D, so the high unit is 0xD83D.
// The low 10 bits are 0x200, so the low unit is 0xDE00.
void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out.push_back(static_cast<char16_t>(c));
        return;
    }
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10U)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FFU)));
}

void AppendUtf8(std::string& out, char32_t c) {
    auto put = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6U));
        put(0x80 | (c & 0x3FU));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12U));
        put(0x80 | ((c >> 6U) & 0x3FU));
        put(0x80 | (c & 0x3FU));
    } else {
        put(0xF0 | (c >> 18U));
        put(0x80 | ((c >> 12U) & 0x3FU));
        put(0x80 | ((c >> 6U) & 0x3FU));
        put(0x80 | (c & 0x3FU));
    }
}

bool IsHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::u16string NativeToUtf16(std::string_view bytes) {
    std::u16string out;
    // Each decoded sequence of n bytes gives at most n units, and an escaped byte gives one, so
    // the output never exceeds bytes.size().
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeOne(bytes, i, c);
        if (length == 0) {
            out.push_back(static_cast<char16_t>(kEscapeBase + Byte(bytes, i)));
            ++i;
        } else {
            AppendUtf16(out, c);
            i += length;
        }
    }
    return out;
}

std::string Utf16ToNative(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char32_t c = utf16[i];
        // A pair is tested first, so a high surrogate followed by a low one in U+DC80..U+DCFF is
        // joined as a pair and not read as an escape.
        if (IsHighSurrogate(c) && i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
            const char32_t low = utf16[++i];
            AppendUtf8(out, 0x10000 + ((c - 0xD800) << 10U) + (low - 0xDC00));
        } else if (c >= kEscapeBase + 0x80 && c <= kEscapeBase + 0xFF) {
            out.push_back(static_cast<char>(c - kEscapeBase));
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace automation
