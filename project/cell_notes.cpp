/*
 * Answers questions about the notes a table reader left on a project's cells. It gives the UTF-8
 * text of a name cell, the reader's refusal that still stands, and a message rewritten to quote a
 * JSON value, and it finds which members have replaced or losing letters. Holds is the shared
 * rule: a note counts only while the member's cell has the text it was read with. MembersWhere
 * applies a test to each member's notes and skips notes on columns the program does not use.
 */
#include "project/cell_notes.h"

#include <algorithm>

#include "project/member.h"
#include "project/table_io.h"
#include "report/calculation_report.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace project {
namespace {

using namespace text::literals;

bool Holds(const CellNote& note, const Member& m) {
    // A column with no cell by that name (null) never holds.
    const std::string* cell = CellByName(m, note.column);
    return cell != nullptr && *cell == note.cell;
}

// Whether a note is about a column the program does not use (such cells are never edited).
bool OnExtraColumn(const CellNote& note, const Project& p, const Member& m) {
    return ExtraCell(p, m, note.column) != nullptr;
}

std::vector<std::size_t> MembersWhere(const Project& p,
                                      bool (*test)(const CellNote&, const Member&)) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < p.members.size(); ++i) {
        const Member& m = p.members[i];
        if (std::any_of(m.notes.begin(), m.notes.end(),
                        [&](const CellNote& n) { return !OnExtraColumn(n, p, m) && test(n, m); })) {
            // Each member's index is added at most once, in member order.
            found.push_back(i);
        }
    }
    return found;
}

}  // namespace

std::string CellUtf8(const CellNotes& notes, std::string_view column, std::string_view cell) {
    for (const CellNote& note : notes) {
        // A note without UTF-8 text is passed over. With no matching note, the cell is converted
        // from Windows-1250, so an oznaka "A1" with no note gives "A1".
        if (note.column == column && note.cell == cell && !note.utf8.empty()) {
            return note.utf8;
        }
    }
    return text::Cp1250ToUtf8(cell);
}

std::string OznakaUtf8(const Member& member) {
    return CellUtf8(member.notes, kColumnOznaka, member.oznaka);
}

std::string ProjektUtf8(const Project& project) {
    return CellUtf8(project.notes, "projekt", project.projekt);
}

std::string AutorUtf8(const Project& project) {
    return CellUtf8(project.notes, "autor", project.autor);
}

report::MemberHeading MemberReportHeading(const Project& project, std::size_t member) {
    return {OznakaUtf8(project.members.at(member)), ProjektUtf8(project), AutorUtf8(project)};
}

const CellNote* ReadFailure(const Member& member) {
    for (const CellNote& note : member.notes) {
        // The first refused note whose cell is unchanged is returned. Once the cell is edited, the
        // refusal no longer applies.
        if (!note.error.empty() && Holds(note, member)) {
            return &note;
        }
    }
    return nullptr;
}

std::string QuotingWrittenValue(const Member& member, std::string_view column, std::string message,
                                std::string_view quoted) {
    for (const CellNote& note : member.notes) {
        if (note.column == column && !note.json.empty() && Holds(note, member)) {
            // Only the first occurrence of quoted is replaced. The first holding note for the
            // column ends the search, even when the message does not quote the cell.
            if (const auto at = message.find(quoted); at != std::string::npos) {
                // Built from named views: clang 14 crashes on a converted literal that
                // initialises a string variable in place.
                constexpr std::string_view open = "„"_w;
                constexpr std::string_view close = "“"_w;
                std::string written;
                // The JSON value is converted to Windows-1250 to match the message, so a quoted
                // „da“ becomes „true“.
                written.append(open).append(text::Utf8ToCp1250(note.json)).append(close);
                message.replace(at, quoted.size(), written);
            }
            break;
        }
    }
    return message;
}

std::vector<std::size_t> MembersWithReplacedLetters(const Project& project) {
    // These members' notes still match their cells, so their reports use Windows-1250 text in
    // which the missing letters were replaced.
    return MembersWhere(
        project, [](const CellNote& n, const Member& m) { return !n.utf8.empty() && Holds(n, m); });
}

std::string ReplacedLettersNote() {
    constexpr std::string_view note =
        "slova kojih nema u kodnoj stranici Windows-1250 u proračunu su zamijenjena znakom „?“, "
        "a u nazivu datoteke izvještaja znakom „_“; tablica i dokumenti ih zadržavaju."_w;
    return std::string(note);
}

std::vector<std::size_t> MembersLosingLetters(const Project& project) {
    return MembersWhere(project, [](const CellNote& n, const Member& m) {
        // The cell was edited after reading, so CellUtf8 no longer uses the note's UTF-8 letters.
        return !n.utf8.empty() && !Holds(n, m);
    });
}

}  // namespace project
