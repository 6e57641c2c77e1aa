#include "conversion/header_rows.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace conversion {
namespace {

// Groups whose content is not body text.
constexpr std::array<std::string_view, 17> kDestinations = {
    "fonttbl",  "colortbl", "stylesheet", "info",      "header",           "headerl",
    "headerr",  "headerf",  "footer",     "footerl",   "footerr",          "footerf",
    "footnote", "pict",     "object",     "listtable", "listoverridetable"};

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A control word at pos (just after its backslash): the word, its numeric parameter, and
// where the text after it (its delimiting blank consumed) begins.
struct ControlWord {
    std::string_view word;
    long parameter = 0;
    std::size_t end = 0;
};

ControlWord ReadControlWord(std::string_view rtf, std::size_t pos) {
    ControlWord w;
    std::size_t i = pos;
    while (i < rtf.size() && IsLetter(rtf[i])) {
        ++i;
    }
    w.word = rtf.substr(pos, i - pos);
    const std::size_t number = i;
    if (i < rtf.size() && rtf[i] == '-') {
        ++i;
    }
    while (i < rtf.size() && i - number < 10 && std::isdigit(static_cast<unsigned char>(rtf[i]))) {
        w.parameter = w.parameter * 10 + (rtf[i] - '0');
        ++i;
    }
    if (i < rtf.size() && rtf[i] == ' ') {
        ++i;
    }
    w.end = i;
    return w;
}

// Where the text after a backslash at pos ends: a control word, "\'hh", or one escaped sign.
// Binary data (\binN) is stepped over whole.
std::size_t SkipControl(std::string_view rtf, std::size_t pos) {
    if (pos + 1 < rtf.size() && IsLetter(rtf[pos + 1])) {
        const ControlWord w = ReadControlWord(rtf, pos + 1);
        if (w.word == "bin" && w.parameter > 0) {
            return std::min(rtf.size(), w.end + static_cast<std::size_t>(w.parameter));
        }
        return w.end;
    }
    return pos + (pos + 1 < rtf.size() && rtf[pos + 1] == '\'' ? 4 : 2);
}

// Where the group opened at pos ends (just after its closing brace), or the end of the text.
std::size_t SkipGroup(std::string_view rtf, std::size_t pos) {
    int depth = 0;
    while (pos < rtf.size()) {
        const char c = rtf[pos];
        if (c == '\\') {
            pos = SkipControl(rtf, pos);
            continue;
        }
        ++pos;
        if (c == '{') {
            ++depth;
        } else if (c == '}' && --depth == 0) {
            break;
        }
    }
    return std::min(pos, rtf.size());
}

// True when the group opened at pos holds no body text: "{\*..." or a known destination.
bool IsDestination(std::string_view rtf, std::size_t pos) {
    const std::string_view rest = rtf.substr(pos + 1);
    if (rest.starts_with("\\*")) {
        return true;
    }
    if (rest.size() < 2 || rest[0] != '\\' || !IsLetter(rest[1])) {
        return false;
    }
    const std::string_view word = ReadControlWord(rest, 1).word;
    return std::find(kDestinations.begin(), kDestinations.end(), word) != kDestinations.end();
}

// The tables found so far and the state of the row and paragraph being read.
struct TableScan {
    std::vector<std::size_t> headerRows;
    bool tableOpen = false;  // rows were read since the last paragraph outside a table
    bool inTable = false;    // \intbl is in force
    bool rowMarked = false;
    bool leading = true;  // every row of the open table so far was marked

    void Take(std::string_view word) {
        if (word == "trowd") {
            if (!tableOpen) {
                headerRows.push_back(0);
                tableOpen = true;
                leading = true;
            }
            rowMarked = false;
        } else if (word == "trhdr") {
            rowMarked = true;
        } else if (word == "row" && tableOpen) {
            leading = leading && rowMarked;
            headerRows.back() += leading ? 1 : 0;
        } else if (word == "pard") {
            inTable = false;
        } else if (word == "intbl") {
            inTable = true;
        } else if (word == "par" && !inTable) {
            tableOpen = false;
        }
    }
};

}  // namespace

std::vector<std::size_t> RtfHeaderRows(std::string_view rtf) {
    TableScan scan;
    if (!rtf.starts_with("{\\rtf")) {
        return {};
    }
    std::size_t pos = 0;
    while (pos < rtf.size()) {
        const char c = rtf[pos];
        if (c == '{' && IsDestination(rtf, pos)) {
            pos = SkipGroup(rtf, pos);
        } else if (c == '\\') {
            if (pos + 1 < rtf.size() && IsLetter(rtf[pos + 1])) {
                scan.Take(ReadControlWord(rtf, pos + 1).word);
            }
            pos = SkipControl(rtf, pos);
        } else {
            ++pos;
        }
    }
    return scan.headerRows;
}

bool HasHeaderRows(const std::vector<std::size_t>& headerRows) {
    return std::any_of(headerRows.begin(), headerRows.end(), [](std::size_t n) { return n > 0; });
}

namespace {

// One tag of the XML: its name ("w:tr", "/w:tbl", "?xml"), whether it closes itself, and
// where it ends (just after its ">"); end is 0 when the tag is not closed before the next "<".
struct Tag {
    std::string_view name;
    bool selfClosing = false;
    std::size_t end = 0;
};

Tag ReadTag(std::string_view xml, std::size_t open) {
    Tag tag;
    std::size_t i = open + 1;
    while (i < xml.size() && xml[i] != '>' && xml[i] != '/' && xml[i] != '<' &&
           !std::isspace(static_cast<unsigned char>(xml[i]))) {
        ++i;
    }
    if (i == open + 1 && i < xml.size() && xml[i] == '/') {
        ++i;  // an end tag: its name is read with the slash
        while (i < xml.size() && xml[i] != '>' &&
               !std::isspace(static_cast<unsigned char>(xml[i]))) {
            ++i;
        }
    }
    tag.name = xml.substr(open + 1, i - open - 1);
    char quote = 0;
    for (; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote != 0) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '<') {
            break;  // a new tag before this one closed: not XML
        } else if (c == '>') {
            tag.selfClosing = xml[i - 1] == '/';
            tag.end = i + 1;
            break;
        }
    }
    return tag;
}

constexpr std::string_view kHeader = "<w:tblHeader/>";

// The row properties that mark the row whose start tag ends at rowStart, written into out;
// gives where the copy of the XML goes on. Row exceptions (w:tblPrEx) come before the
// properties.
std::size_t MarkRow(std::string_view xml, std::size_t rowStart, std::string& out) {
    std::size_t at = rowStart;
    if (xml.substr(at).starts_with("<w:tblPrEx")) {
        const std::size_t close = xml.find("</w:tblPrEx>", at);
        const Tag exceptions = ReadTag(xml, at);
        at = exceptions.selfClosing || close == std::string_view::npos
                 ? exceptions.end
                 : close + std::string_view("</w:tblPrEx>").size();
    }
    out.append(xml.substr(rowStart, at - rowStart));
    const std::string_view rest = xml.substr(at);
    if (rest.starts_with("<w:trPr/>")) {
        out.append("<w:trPr>").append(kHeader).append("</w:trPr>");
        return at + std::string_view("<w:trPr/>").size();
    }
    if (rest.starts_with("<w:trPr>") || rest.starts_with("<w:trPr ")) {
        const Tag properties = ReadTag(xml, at);
        const std::size_t close = xml.find("</w:trPr>", properties.end);
        out.append(xml.substr(at, properties.end - at));
        if (xml.substr(properties.end, close - properties.end).find("<w:tblHeader") ==
            std::string_view::npos) {
            out.append(kHeader);
        }
        return properties.end;
    }
    out.append("<w:trPr>").append(kHeader).append("</w:trPr>");
    return at;
}

}  // namespace

std::optional<std::string> MarkHeaderRows(std::string_view documentXml,
                                          const std::vector<std::size_t>& headerRows) {
    std::string out;
    out.reserve(documentXml.size() + 64);
    std::size_t copied = 0;  // documentXml up to here is in out
    std::size_t tables = 0;
    std::size_t rowsSeen = 0;
    int depth = 0;
    for (std::size_t open = documentXml.find('<'); open != std::string_view::npos;
         open = documentXml.find('<', open + 1)) {
        const Tag tag = ReadTag(documentXml, open);
        if (tag.end == 0) {
            return std::nullopt;
        }
        if (tag.name == "w:tbl" && !tag.selfClosing && ++depth == 1) {
            ++tables;
            rowsSeen = 0;
        } else if (tag.name == "/w:tbl") {
            --depth;
        } else if (tag.name == "w:tr" && !tag.selfClosing && depth == 1 &&
                   tables <= headerRows.size() && rowsSeen++ < headerRows[tables - 1]) {
            out.append(documentXml.substr(copied, tag.end - copied));
            copied = MarkRow(documentXml, tag.end, out);
        }
        open = tag.end - 1;
    }
    if (tables != headerRows.size()) {
        return std::nullopt;
    }
    out.append(documentXml.substr(copied));
    return out;
}

}  // namespace conversion
