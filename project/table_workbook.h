#pragma once

// The member table saved as an .xlsx workbook: one sheet holding the very rows and cells the
// CSV of the same project holds (FormatCsv: the projekt, autor and parametri rows, the header,
// one row per member, the optional columns the CSV keeps), each cell as typed. A member cell
// that reads back as the same text is a number cell ("16", "10.5", "15,7" as 15.7); every other
// cell is text. The header row is bold and stays in view. ReadTable reads the file back to the
// same members, project, author and parameter file.

#include <filesystem>

#include "project/member.h"

namespace project {

// Writes project to file as such a workbook, whole or not at all (a temporary file first).
// Throws text::FileError naming file when it cannot be written; an existing file then keeps its
// bytes.
void WriteTableWorkbook(const Project& project, const std::filesystem::path& file);

}  // namespace project
