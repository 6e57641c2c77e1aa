#pragma once

// The text a spreadsheet shows for a number under its cell's number format code, as an .xlsx
// workbook keeps it (styles.xml, en-US notation: "." decimal point, "," thousands), for the
// formats whose shown text carries more than the number itself: dates and times, percentages,
// and numbers with a currency or other text. No Qt.

#include <optional>
#include <string>
#include <string_view>

namespace project {

// A number as a spreadsheet shows it in a general cell: the shortest text of at most 15
// significant digits, "." as the decimal point (16, 10.5; a stored 0.30000000000000004 is 0.3).
std::string GeneralNumberText(double value);

// The code of a number format built into every .xlsx workbook (ids 0-49), or empty for an id
// without one. Id 14, the short date that Excel shows in the reader's regional format, gives
// the Croatian "dd.mm.yyyy".
std::string_view BuiltInNumberFormat(int id);

// `value` shown under the format `code`, or nullopt when the code is a plain number format
// (General, digits, decimals, thousands, scientific): the caller then gives the number as
// GeneralNumberText does, the same text whatever the decimals a column is formatted with.
// Dates count days from 1899-12-30 (Excel's 1900 calendar, with its 29 February 1900), or from
// 1904-01-01 when `date1904`; month and day names are English (the code's own locale
// markers, [$-41A], are passed over). Never throws; a code it cannot read gives nullopt.
std::optional<std::string> ShownNumberText(double value, std::string_view code, bool date1904);

}  // namespace project
