#pragma once

// Pieces shared by the documents this program writes: the document start (code page 1250,
// Croatian, Arial, the grey of header cells, A4 portrait), a hanging list paragraph, a table row
// of any number of cells, and the notes every cover document carries.

#include <string>
#include <string_view>
#include <vector>

#include "text/line_list.h"
#include "text/literal.h"

namespace report {

// The five lines that open every document: RTF 1 with code page 1250 and language 1050, font 0
// Arial (character set 238), colour 2 light grey (230, 230, 230), A4 portrait with a 25 mm left
// and 20 mm other margins, body text 10 pt.
void AddRtfDocumentStart(text::LineList& lines);

// Appends one line: the footer of every page, "Stranica N od M" centred at 8 pt (page fields the
// office fills in).
void AddRtfPageNumbers(text::LineList& lines);

// Appends one hanging paragraph (5 mm indent, 60 twips after) of plain text, escaped here.
void AddRtfListItem(text::LineList& lines, std::string_view item);

// One cell of a many-cell row: plain text (escaped here), its right edge in twips from the left
// margin, whether the text is bold, and whether the text is UTF-8 (RtfEscapeUtf8) rather than
// Windows-1250.
struct RtfCell {
    std::string text;
    int rightEdge = 0;
    bool bold = false;
    bool utf8 = false;
};

// Appends two lines: a bordered row of the cells in order (cells 10 twips bordered, half gap
// 70 twips, so that a summary's many narrow columns fit the page) and their contents at 8 pt.
// A header row is shaded with colour 2, bold at 7 pt, and repeated at the top of every page.
// Any cells are accepted.
void AddRtfCellsRow(text::LineList& lines, const std::vector<RtfCell>& cells, bool header);

using namespace text::literals;

// The notes of a cover document, each with its leading "- ".
inline constexpr std::string_view kNoteRecommendedValues =
    "- Korištene su preporučene vrijednosti iz EN 1992-1-1 (tablice 4.2, 4.3N, 4.4N, 4.5N i "
    "E.1N). Provjeriti nacionalni dodatak HRN EN 1992-1-1/NA."_w;
inline constexpr std::string_view kNoteSingleBar =
    "- c_min,b uzet je za pojedinačnu šipku i najveće zrno agregata do 32 mm."_w;
inline constexpr std::string_view kNoteTendons =
    "- Za natege provjeriti c_min,b posebno (2,5 x promjer užeta kod prethodnog napinjanja, "
    "promjer zaštitne cijevi kod naknadnog)."_w;

}  // namespace report
