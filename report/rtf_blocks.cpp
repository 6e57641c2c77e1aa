#include "report/rtf_blocks.h"

#include "text/replace.h"

namespace report {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

constexpr std::string_view kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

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
    out.reserve(s.size() + s.size() / 4);
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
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

void AddRtfHeading(text::LineList& lines, std::string_view heading) {
    lines.Add("\\pard\\sb240\\sa120\\keepn\\b\\fs24 " + RtfEscape(heading) + "\\b0\\fs20\\par");
}

void AddRtfTableRow(text::LineList& lines, std::string_view label, std::string_view value,
                    bool header, bool boldValue) {
    std::string shownValue = RtfEscape(value);
    if (header || boldValue) {
        shownValue = "{\\b " + shownValue + "}";
    }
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
