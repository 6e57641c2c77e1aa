#pragma once

// Rows repeated at the top of every page: which rows of a document's tables the RTF marks so
// (\trhdr), and the same mark given to the matching rows of a DOCX body (<w:tblHeader/>). The
// office suite drops the mark when it imports RTF; a DOCX keeps it through every later
// conversion.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace conversion {

// For each table of the RTF body, in order, how many of its first rows are marked \trhdr (0
// for a table whose first row is not). A table is a run of rows (\trowd ... \row) that no
// paragraph outside a table (\par without \intbl) interrupts. Headers, footers, font and
// colour tables and other destination groups are skipped. Any bytes are accepted; text that
// is not RTF gives no tables.
std::vector<std::size_t> RtfHeaderRows(std::string_view rtf);

// True when some table has a marked row.
bool HasHeaderRows(const std::vector<std::size_t>& headerRows);

// The DOCX body documentXml (word/document.xml) with the first headerRows[i] rows of its i-th
// table marked <w:tblHeader/>, inside the row's existing <w:trPr> or a new one. Only tables
// of the body count (a table nested in a cell is left alone). Nullopt when the body does not
// hold as many tables as headerRows names, or a tag is not closed: the rows cannot be
// matched, and nothing is marked.
std::optional<std::string> MarkHeaderRows(std::string_view documentXml,
                                          const std::vector<std::size_t>& headerRows);

}  // namespace conversion
