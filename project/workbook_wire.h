#pragma once

// The answer of the helper program valdorin-sloj-workbook on its standard output: a grid of
// cell texts, or the Croatian message of a workbook it refused. Lengths are 32-bit little-endian
// whole numbers before what they count.

#include <string>
#include <string_view>

#include "project/workbook_reader.h"

namespace project {

// "G", the number of rows, then each row as its number of cells and each cell as its length and
// its bytes.
std::string EncodeGridAnswer(const WorkbookGrid& grid);

// "E", the message's length and the message (UTF-8).
std::string EncodeRefusalAnswer(std::string_view message);

// The grid of an answer; throws WorkbookError with the message of a refusal, and with
// `brokenMessage` for bytes that are not an answer in this form (cut short, lengths past the
// end, bytes left over).
WorkbookGrid DecodeAnswer(std::string_view answer, const std::string& brokenMessage);

}  // namespace project
