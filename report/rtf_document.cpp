/*
 * Emits the shared document start, the page-number footer, hanging list paragraphs and many-cell
 * rows, each as whole lines appended to a LineList. The document start must come first: its colour
 * table is what makes \clcbpat2 the light grey of header cells here and in the two-cell rows.
 */
#include "report/rtf_document.h"

#include "report/rtf_blocks.h"

namespace report {
namespace {

// The colour table's first entry is empty (automatic colour), so black is index 1 and the grey
// index 2.
constexpr std::string_view kDocumentStart[] = {
    "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1050",
    "{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}}",
    "{\\colortbl;\\red0\\green0\\blue0;\\red230\\green230\\blue230;}",
    "\\paperw11906\\paperh16838\\margl1418\\margr1134\\margt1134\\margb1134",
    "\\f0\\fs20",
};

constexpr std::string_view kCellBorders =
    "\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10"
    "\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10";

}  // namespace

void AddRtfDocumentStart(text::LineList& lines) {
    for (const auto line : kDocumentStart) {
        lines.Add(std::string(line));
    }
}

void AddRtfPageNumbers(text::LineList& lines) {
    // "1" in \fldrslt is what shows until the reader updates the page fields.
    lines.Add(
        "{\\footer\\pard\\qc\\fs16 Stranica {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} od "
        "{\\field{\\*\\fldinst NUMPAGES}{\\fldrslt 1}}\\par}");
}

void AddRtfListItem(text::LineList& lines, std::string_view item) {
    // -284 first-line indent against a 284 left indent makes the "- " hang 5 mm left of the
    // wrapped lines.
    lines.Add("\\pard\\fi-284\\li284\\sa60 " + RtfEscape(item) + "\\par");
}

// Edges and contents are built in one pass, so each cell's right edge stays paired with its text;
// an empty vector yields a bare row definition and "\row".
void AddRtfCellsRow(text::LineList& lines, const std::vector<RtfCell>& cells, bool header) {
    std::string definition =
        header ? "\\trowd\\trgaph70\\trleft0\\trhdr" : "\\trowd\\trgaph70\\trleft0";
    std::string contents;
    for (const RtfCell& cell : cells) {
        definition.append(kCellBorders);
        if (header) {
            definition.append("\\clcbpat2");
        }
        definition.append("\\cellx").append(std::to_string(cell.rightEdge));
        contents
            .append(header      ? "\\pard\\intbl\\sa60{\\fs14\\b "
                    : cell.bold ? "\\pard\\intbl\\sa60{\\fs16\\b "
                                : "\\pard\\intbl\\sa60{\\fs16 ")
            .append(cell.utf8 ? RtfEscapeUtf8(cell.text) : RtfEscape(cell.text))
            .append("}\\cell");
    }
    // The row definition line must precede the cell contents.
    lines.Add(std::move(definition));
    lines.Add(contents + "\\row");
}

}  // namespace report
