#pragma once

// A small RFC 4180 reader and field writer. The bytes are taken as they are (any 8-bit text);
// the separator is given by the caller.

#include <string>
#include <string_view>
#include <vector>

namespace project::csv {

// The records of a CSV text: fields separated by `separator`; a field in double quotes may hold
// the separator, line breaks and doubled quotes (""). CR LF, a lone LF and a lone CR end a
// record; a break at the very end adds no record. Lenient with faults a spreadsheet does not
// make: text after a closing quote is kept, an unclosed quote runs to the end.
std::vector<std::vector<std::string>> ReadRecords(std::string_view text, char separator);

// The same records one at a time, for a text too large to hold as records: the text must
// outlive the reader.
class RecordReader {
public:
    RecordReader(std::string_view text, char separator) : text_(text), separator_(separator) {}

    // The next record into `record` (its former fields dropped); false at the end of the text.
    bool Next(std::vector<std::string>& record);

private:
    std::string_view text_;
    char separator_;
    std::size_t at_ = 0;
};

// The field as written into a CSV record: in double quotes (inner quotes doubled) when it holds
// the separator, a quote, CR, LF, or begins or ends with a blank; otherwise unchanged.
std::string FormatField(std::string_view field, char separator);

// FormatField appended to out, without a string of its own (the rows of a large table).
void AppendField(std::string& out, std::string_view field, char separator);

// A cell as a ";"-separated CSV for a Croatian spreadsheet writes it: a plain decimal number
// ("15.7", "-0.5": digits, one point, digits) with a decimal comma ("15,7"), which a spreadsheet
// under a Croatian locale reads as the number rather than a date; any other text unchanged.
std::string DecimalComma(std::string_view cell);

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace project::csv
