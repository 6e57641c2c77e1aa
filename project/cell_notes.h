#pragma once

// What the reader of a table knew of a cell beyond its text: why a value could not be read, or
// the value as a JSON table wrote it. A note holds only while its cell keeps the text it was
// read with; an edited cell is taken as typed.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace report {
struct MemberHeading;
}

namespace project {

struct Member;
struct Project;

// One cell's note. column is a kColumn name.
struct CellNote {
    std::string column;
    std::string cell;   // the cell's text as read (UTF-8)
    std::string error;  // the reader's Croatian message (UTF-8) when the value was refused
    // The value as a JSON table wrote it (true, false) where the cell holds another text for it
    // and a message may have to quote it.
    std::string json{};

    bool operator==(const CellNote&) const = default;
};

using CellNotes = std::vector<CellNote>;

// The text encoding of a CSV table: as read, and as FormatCsv writes it back.
enum class TextEncoding { Cp1250, Utf8, Utf8WithMark };

// The heading of member `member`'s report: its name, the project's name and author (UTF-8).
report::MemberHeading MemberReportHeading(const Project& project, std::size_t member);

// The reader's refusal of one of the member's cells that still holds: the column and message,
// or null.
const CellNote* ReadFailure(const Member& member);

// The message (Windows-1250, the calculation's) about one of the member's cells, `quoted` being
// the cell as the messages quote it (QuotedCell): where the reader noted the value as a JSON
// table wrote it and the cell still holds it, that quotation names the written value instead
// („true“ for a cell read as „da“).
std::string QuotingWrittenValue(const Member& member, std::string_view column, std::string message,
                                std::string_view quoted);

}  // namespace project
