#pragma once

// Inside the workbook reader: its checks and the parse, both in the calling process. The
// programs read workbooks through ReadWorkbookGrid (workbook_reader.h), which runs the parse in
// the helper program valdorin-sloj-workbook; these are for that helper and for the fuzzer.

#include <string>
#include <string_view>

#include "project/workbook_reader.h"

namespace project {

// What the reader says of bytes that are no readable .xlsx or .ods workbook.
inline constexpr std::string_view kNotWorkbookText =
    "Datoteka nije radna knjiga koja se može pročitati (očekuje se .xlsx ili .ods "
    "proračunske tablice).";

// The checks before any parse: throws WorkbookError for an old binary .xls, for bytes that are
// no zip archive, and for an archive claiming more unpacked bytes than a member table needs
// (the unpacker would size its buffers by the claim). Returns normally for anything else.
void CheckWorkbookBytes(std::string_view bytes);

// The first sheet of checked workbook bytes as ReadWorkbookGrid gives it, unpacked and parsed
// with liborcus's zip archive and XML parser in this process (a fault inside the library ends
// the caller). Throws WorkbookError for anything that is not a readable workbook.
WorkbookGrid ParseWorkbook(std::string_view bytes);

}  // namespace project
