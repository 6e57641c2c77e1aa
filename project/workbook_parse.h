#pragma once

// Inside the workbook reader: its checks and the library's parse, both in the calling process.
// The programs read workbooks through ReadWorkbookGrid (workbook_reader.h), which runs the parse
// in a child process; these are for that reader and for the fuzzer, which needs the parse where
// it can watch it.

#include <string>
#include <string_view>
#include <vector>

#include "project/workbook_reader.h"

namespace project {

using WorkbookGrid = std::vector<std::vector<std::string>>;

// What the reader says of bytes that are no readable .xlsx or .ods workbook.
inline constexpr std::string_view kNotWorkbookText =
    "Datoteka nije radna knjiga koja se može pročitati (očekuje se .xlsx ili .ods "
    "proračunske tablice).";

// The checks before any parse: throws WorkbookError for an old binary .xls, for bytes that are
// no zip archive, and for an archive claiming more unpacked bytes than a member table needs
// (the library would size its buffers by the claim). Returns normally for anything else.
void CheckWorkbookBytes(std::string_view bytes);

// The first sheet of checked workbook bytes as ReadWorkbookGrid gives it, parsed by liborcus in
// this process: a fault inside the library (see ReadWorkbookGrid) ends the caller. Throws
// WorkbookError for anything that is not a readable workbook.
WorkbookGrid ParseWorkbook(std::string_view bytes);

}  // namespace project
