#include "report/rtf_blocks.h"

#include "text/cp1250_table.h"
#include "text/replace.h"

namespace report {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

constexpr std::string_view kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

// Both cells get identical borders; a header adds the colour-2 shading to each cell before its
// right edge.
std::string RowDefinition(bool header) {
    const std::string_view shading = header ? "\\clcbpat2" : "";
    std::string line = "\\trowd\\trgaph100\\trleft0";
    line.append(kCellBorders).append(shading).append("\\cellx4300");
    line.append(kCellBorders).append(shading).append("\\cellx9300");
    return line;
}

}  // namespace

std::string RtfEscape(std::string_view s) {
    std::string out;
    // A quarter extra is a guess at escape growth; longer output only reallocates.
    out.reserve(s.size() + s.size() / 4);
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            // CR becomes a paragraph break and LF is dropped, so CR LF gives one break and a lone
            // LF none.
            case '\r':
                out += "\\par ";
                break;
            case '\n':
                break;
            case '\\':
                out += "\\\\";
                break;
            case '{':
                out += "\\{";
                break;
            case '}':
                out += "\\}";
                break;
            default:
                // Byte 0xE8 becomes "\'e8": high nibble e, low nibble 8.
                if (byte >= 0x80) {
                    out += "\\'";
                    out += kHexDigits[byte >> 4];
                    out += kHexDigits[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    // Run over the escaped result, so a ">" and "=" that only LF bytes kept apart are joined
    // first; no escape above contains ">", "=" or "D", so none can be mistaken for a sign.
    out = text::ReplaceAll(out, ">=", "\\u8805?");
    return text::ReplaceAll(out, "Delta ", "\\u916?");
}

namespace {

// Length of the UTF-8 sequence that starts with byte b and its code point, or 0 for bytes that
// do not form a sequence.
std::size_t DecodeUtf8(std::string_view s, std::size_t at, char32_t& cp) {
    // Length from the lead byte's prefix: 0xC5 matches 110xxxxx, giving 2.
    const auto lead = static_cast<unsigned char>(s[at]);
    const std::size_t len = lead < 0x80             ? 1
                            : (lead & 0xE0) == 0xC0 ? 2
                            : (lead & 0xF0) == 0xE0 ? 3
                            : (lead & 0xF8) == 0xF0 ? 4
                                                    : 0;
    // A sequence cut off by the end of the text counts as malformed.
    if (len == 0 || at + len > s.size()) {
        return 0;
    }
    // 0x7F >> len keeps the lead's 5, 4 or 3 payload bits for lengths 2, 3 or 4.
    cp = len == 1 ? lead : (lead & (0x7Fu >> len));
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[at + k]);
        // Each continuation byte must be 10xxxxxx.
        if ((b & 0xC0) != 0x80) {
            return 0;
        }
        cp = (cp << 6) | (b & 0x3Fu);
    }
    return len;
}

void AppendUnicodeEscape(std::string& out, char32_t cp) {
    // 0xD83D exceeds 0x7FFF, so it is written as 55357 - 65536 = -10179.
    const auto unit = [&](std::uint32_t u) {
        // RTF reads N as a signed 16-bit number.
        out += "\\u" +
               std::to_string(u >= 0x8000 ? static_cast<int>(u) - 0x10000 : static_cast<int>(u)) +
               "?";
    };
    // U+1F600: 0x1F600 - 0x10000 = 0xF600; 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF =
    // 0x200 gives 0xDE00.
    if (cp > 0xFFFF) {
        unit(0xD800 + ((cp - 0x10000) >> 10));
        unit(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
        unit(cp);
    }
}

}  // namespace

std::string RtfEscapeUtf8(std::string_view utf8) {
    std::string out;
    std::string run;  // Windows-1250 text not yet escaped
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(utf8, i, cp);
        // A malformed byte becomes an ASCII '?', joins the run, and only that byte is skipped, so
        // decoding picks up at the next byte.
        const int byte = len == 0 ? '?' : text::Cp1250ByteOf(cp);
        i += len == 0 ? 1 : len;
        if (byte >= 0) {
            run += static_cast<char>(byte);
            continue;
        }
        // The run is flushed before the escape to keep order, and escaped whole so ">=" or "Delta
        // " spanning characters is still found.
        out += RtfEscape(run);
        run.clear();
        AppendUnicodeEscape(out, cp);
    }
    return out + RtfEscape(run);
}

void AddRtfHeading(text::LineList& lines, std::string_view heading) {
    // \b0\fs20 returns to the 10 pt body text within the same line.
    lines.Add("\\pard\\sb240\\sa120\\keepn\\b\\fs24 " + RtfEscape(heading) + "\\b0\\fs20\\par");
}

void AddRtfTableRow(text::LineList& lines, std::string_view label, std::string_view value,
                    bool header, bool boldValue) {
    std::string shownValue = RtfEscape(value);
    if (header || boldValue) {
        shownValue = "{\\b " + shownValue + "}";
    }
    // The leading blank separates a plain label from \sa60.
    std::string shownLabel = header ? "{\\b " : " ";
    shownLabel += RtfEscape(label);
    if (header) {
        shownLabel += '}';
    }
    lines.Add(RowDefinition(header));
    lines.Add("\\pard\\intbl\\sa60" + shownLabel + "\\cell\\pard\\intbl\\sa60 " + shownValue +
              "\\cell\\row");
}

std::string_view YesNo(bool flag) {
    return flag ? "da" : "ne";
}

}  // namespace report
