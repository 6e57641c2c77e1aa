#pragma once

// The first sheet of each workbook format as a grid of the texts its cells show, from the
// format's XML parts (unpacked by the caller). Inside the workbook parse (workbook_parse.h).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "project/workbook_reader.h"

namespace project {

// Beyond the largest sheet either format allows: a cell claimed past it is a damaged file.
inline constexpr std::size_t kMaxSheetRows = 1048576;
inline constexpr std::size_t kMaxSheetColumns = 16384;

// More filled cells than a member table of a million rows holds: a damaged file (a few bytes of
// an .ods can repeat a cell over a whole sheet).
inline constexpr std::size_t kMaxFilledCells = 20000000;

// Collects cells into a WorkbookGrid: rows and cells past the last filled one left out.
class GridBuilder {
public:
    // The cell at zero-based `row`, `column`; throws WorkbookError past the largest sheet or
    // past kMaxFilledCells.
    void Put(std::size_t row, std::size_t column, std::string text);
    // Throws the same WorkbookError now when `cells` more filled cells would pass
    // kMaxFilledCells (a repeated row checked before it is laid out).
    void CheckRoomFor(std::size_t cells) const;
    WorkbookGrid Take() { return std::move(grid_); }

private:
    WorkbookGrid grid_;
    std::size_t filled_ = 0;
};

// A workbook part by its path in the archive, with workbook_xml::kPadding NUL bytes after it
// (nullopt when the archive has no such entry).
using PartReader = std::function<std::optional<std::string>(std::string_view path)>;

// The first sheet of an .xlsx workbook (Office Open XML, transitional or strict): shared and
// inline strings (rich-text runs joined), numbers through their cell's number format
// (number_format.h), true/false as da/ne, errors as written (#DIV/0!), formula cells by the
// value the file keeps. Throws WorkbookError or std::exception when the parts are no workbook.
WorkbookGrid ReadXlsxSheet(const PartReader& part);

// The first sheet of an .ods workbook from its content.xml (padded): numbers as
// GeneralNumberText gives them, dates, times, percentages, currencies and errors as the text
// the cell shows, true/false as da/ne. Throws WorkbookError or std::exception when the part is
// no spreadsheet.
WorkbookGrid ReadOdsSheet(const std::string& contentXml);

}  // namespace project
