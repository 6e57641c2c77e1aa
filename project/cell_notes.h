#pragma once

// What the reader of a table knew of a cell beyond its Windows-1250 text: the user's exact UTF-8
// text where it holds letters the code page lacks, or why a value could not be read. A note holds
// only while its cell keeps the text it was read with; an edited cell is taken as typed.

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

// One cell's note. column is a kColumn name, or "projekt"/"autor" for the project's own lines.
struct CellNote {
    std::string column;
    std::string cell;   // the cell's Windows-1250 text as read
    std::string utf8;   // the exact UTF-8 text when Windows-1250 lacks some of its letters
    std::string error;  // the reader's Croatian message (Windows-1250) when the value was refused
    // The value as a JSON table wrote it (true, false) where the cell holds another text for it
    // and a message may have to quote it.
    std::string json{};

    bool operator==(const CellNote&) const = default;
};

using CellNotes = std::vector<CellNote>;

// The text encoding of a CSV table: as read, and as FormatCsv writes it back.
enum class TextEncoding { Cp1250, Utf8, Utf8WithMark };

// The member's name as UTF-8: the exact text read when its note still holds, else the cell's
// Windows-1250 text converted.
std::string OznakaUtf8(const Member& member);

// The project's name and author as UTF-8, as OznakaUtf8 gives the member's name.
std::string ProjektUtf8(const Project& project);
std::string AutorUtf8(const Project& project);

// The heading of member `member`'s report: its name, the project's name and author, as UTF-8.
report::MemberHeading MemberReportHeading(const Project& project, std::size_t member);

// A cell's text as UTF-8 by its column name, as OznakaUtf8 gives the name. An unknown column
// gives the cell converted.
std::string CellUtf8(const CellNotes& notes, std::string_view column, std::string_view cell);

// The reader's refusal of one of the member's cells that still holds: the column and message,
// or null.
const CellNote* ReadFailure(const Member& member);

// The message about one of the member's cells, `quoted` being the cell as the messages quote it
// (QuotedCell): where the reader noted the value as a JSON table wrote it and the cell still
// holds it, that quotation names the written value instead („true“ for a cell read as „da“).
std::string QuotingWrittenValue(const Member& member, std::string_view column, std::string message,
                                std::string_view quoted);

// Members (indices) whose cells hold letters Windows-1250 lacks: the calculation and the file
// names of their reports see "?" in their place, while the table and our documents keep them.
std::vector<std::size_t> MembersWithReplacedLetters(const Project& project);

// What is told of such a member, after its row and name (Windows-1250, one sentence beginning in
// lower case): "?" stands for the letters in the calculation, "_" in its report's file name
// (MemberFileStem), and the table and the documents keep them.
std::string ReplacedLettersNote();

// Members (indices) with a cell that held such letters and has been edited since: the table
// written now no longer holds the letters read there. A window asks before writing over them.
std::vector<std::size_t> MembersLosingLetters(const Project& project);

}  // namespace project
