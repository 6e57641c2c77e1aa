#pragma once

// The building blocks of every RTF document this program writes: escaping of Windows-1250
// text into RTF body text, a section heading and a two-cell table row.

#include <string>
#include <string_view>

#include "text/line_list.h"

namespace report {

// Turns Windows-1250 text into RTF body text made of bytes below 0x80 only: CR becomes
// "\par ", LF is dropped, "\", "{" and "}" are escaped, bytes 0x80..0xFF become "\'hh".
// Afterwards ">=" becomes the sign "\u8805?" and "Delta " (blank consumed) the letter
// "\u916?". Any input is accepted, the empty text included.
std::string RtfEscape(std::string_view s);

// Turns UTF-8 text into RTF body text as RtfEscape does, a character Windows-1250 lacks written
// as RTF's Unicode escape "\uN?" (N the signed 16-bit code unit; a character above U+FFFF as its
// two UTF-16 halves), so that no letter is lost. A malformed byte becomes "?".
std::string RtfEscapeUtf8(std::string_view utf8);

// Appends one line: a bold 12 pt heading paragraph that keeps with the next paragraph.
// The heading is plain Windows-1250 text; it is escaped here.
void AddRtfHeading(text::LineList& lines, std::string_view heading);

// Appends two lines: the definition of a bordered two-cell row (cells end at 4300 and 9300
// twips) and its cells. A header row is shaded with colour 2 and set bold throughout;
// boldValue sets only the value bold. Label and value are plain text; they are escaped here.
void AddRtfTableRow(text::LineList& lines, std::string_view label, std::string_view value,
                    bool header, bool boldValue);

// "da" for true, "ne" for false.
std::string_view YesNo(bool flag);

}  // namespace report
