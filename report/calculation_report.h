#pragma once

// The calculation report: an A4 RTF document (code page 1250, Croatian) with a title block,
// the input data, the calculation steps, the results, the notes and a signature line.

#include <filesystem>
#include <string>
#include <string_view>

#include "calc/governing.h"
#include "calc/rezultat.h"
#include "text/line_list.h"

namespace report {

// The whole report of a successful calculation r, one element per line of the file; every
// line holds bytes below 0x80 only. dateText is the date of issue as Windows-1250 text (the
// caller's short date); it is escaped here. The record is not checked: pass only a record
// that a successful calculation filled.
text::LineList BuildCalculationReport(const TRezultatProracuna& r, std::string_view dateText);

// Writes the report of r to file (CR LF after every line, no byte-order mark), replacing an
// existing file whole or not at all. Throws text::FileError (Croatian text naming the file)
// when the file cannot be written; an existing file then keeps its bytes.
void WriteCalculationReport(const TRezultatProracuna& r, std::string_view dateText,
                            const std::filesystem::path& file);

// The report of a member with its class list: one class gives exactly the report above; several
// show the list in the class row and add the governing class beneath it (the record's trace
// already compares the classes).
text::LineList BuildCalculationReport(const calc::GoverningCover& cover, std::string_view dateText);

// Writes the report of cover as WriteCalculationReport does; same failures.
void WriteCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                            const std::filesystem::path& file);

// Whom a member's report is for, named under its title: the member's name (oznaka), the
// project and the author, each when not empty. UTF-8; a letter Windows-1250 lacks is written as
// RTF's Unicode escape.
struct MemberHeading {
    std::string oznaka;
    std::string projekt;
    std::string autor;
};

// The report of a member of a building's table: the report of cover above with the heading's
// lines between the title and the date, page numbers in the footer, and the notes kept on the
// page of the signature line.
text::LineList BuildCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                                      const MemberHeading& heading);

// Writes that member report as WriteCalculationReport does; same failures.
void WriteCalculationReport(const calc::GoverningCover& cover, std::string_view dateText,
                            const MemberHeading& heading, const std::filesystem::path& file);

}  // namespace report
