/*
 * Turns one member's cell texts into the cover calculation's inputs and its outcome.
 * CalculateMember first returns any failure the table reader noted, then converts every cell to
 * Windows-1250. CellsCover then checks the name, class list, diameter, deviation, flags,
 * foundation and further inputs in that order, stops at the first failure, and only then runs the
 * governing-cover calculation. On failure the message quotes the cell as written and is converted
 * back to UTF-8. The remaining functions find cells with letters Windows-1250 lacks and look up a
 * member's cell under an extra column.
 */
#include "project/member.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "calc/governing.h"
#include "calc/messages.h"
#include "project/flag_cell.h"
#include "project/member_columns.h"
#include "project/member_inputs.h"
#include "project/table_io.h"
#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {
namespace {

using namespace text::literals;

// A failed result: ok stays false, and only column and message are set.
MemberResult Failure(const char* column, std::string message) {
    MemberResult result;
    result.column = column;
    result.message = std::move(message);
    return result;
}

// A whole number of millimetres within the column's range; the failure message, or nullopt.
std::optional<std::string> ReadMillimetres(std::string_view cell, const char* column,
                                           std::string_view rangeMessage, std::int32_t& value) {
    // `column` must be a key of kMemberColumns, because the lookup's result is dereferenced
    // without a check.
    const MemberColumn& c = *FindMemberColumn(column);
    // Control characters are trimmed before parsing, so " 12\t" reads as 12; "12.5" or an empty
    // cell fails to parse, and the message quotes the untrimmed cell.
    const auto parsed = text::ParseInt32(text::TrimControl(cell));
    if (!parsed) {
        return text::Utf8ToCp1250(c.what) + std::string(" nije cijeli broj milimetara: "_w) +
               QuotedCell(cell) + ".";
    }
    // An out-of-range number gets the caller's range message; on any failure `value` is left
    // untouched.
    if (!c.range->Holds(*parsed)) {
        return std::string(rangeMessage);
    }
    value = *parsed;
    return std::nullopt;
}

// The member's cells as the calculation reads them: Windows-1250, the code page of its record
// and messages (a letter the code page lacks becomes "?").
Member InCp1250(const Member& m) {
    Member cells = m;
    for (const MemberColumn& column : kMemberColumns) {
        CellOf(cells, column) = text::Utf8ToCp1250(CellOf(cells, column));
    }
    return cells;
}

// The member's cover read from its cells (Windows-1250) as they are (CalculateMember quotes
// written values); the message is the calculation's, in Windows-1250.
MemberResult CellsCover(const Member& member,
                        std::shared_ptr<const calc::DesignParameters> parameters) {
    // The name's text is never read beyond this emptiness check.
    if (text::TrimControl(member.oznaka).empty()) {
        return Failure(kColumnOznaka, "Oznaka elementa nije upisana.");
    }
    calc::ClassListReading classes = calc::ReadClassList(member.razredi);
    if (classes.error) {
        return Failure(kColumnRazredi, calc::FailureText(*classes.error));
    }
    // A tendon's diameter may have a decimal: the calculation reads it.
    const bool tendon = !text::TrimControl(member.natega).empty();
    std::int32_t diameter = 0;
    if (auto m = ReadMillimetres(member.promjer, kColumnPromjer, calc::messages::kDiameterRange,
                                 diameter);
        m && !tendon) {
        return Failure(kColumnPromjer, *m);
    }
    // An empty cell takes the parameter set's dcDev as text, so it passes the same range check as
    // a written value.
    const std::string deviationCell = text::TrimControl(member.odstupanje).empty()
                                          ? std::to_string(calc::ParametersOf(parameters).dcDev)
                                          : member.odstupanje;
    std::int32_t deviation = 0;
    if (auto m = ReadMillimetres(deviationCell, kColumnOdstupanje, calc::messages::kDeltaCdevRange,
                                 deviation)) {
        return Failure(kColumnOdstupanje, *m);
    }
    calc::CoverInputs in;
    in.diameterText = tendon ? member.promjer : std::to_string(diameter);
    in.deltaCdevText = std::to_string(deviation);
    in.classText = member.razredi;
    // Each Flag column is read through ReadFlagCell and stored through that column's member
    // pointer; the first unreadable cell stops the reading.
    for (const MemberColumn& column : kMemberColumns) {
        if (!IsFlag(column)) {
            continue;
        }
        const std::string& cell = CellOf(member, column);
        const auto flag = ReadFlagCell(cell);
        if (!flag) {
            return Failure(column.key,
                           std::string("Upišite da ili ne (ili 1/0, x/prazno), a ne "_w) +
                               QuotedCell(cell) + ".");
        }
        in.*column.flag = *flag;
    }
    // Matching is on trimmed lower-case ASCII, so "Tlo" counts as "tlo"; an empty cell or "ne"
    // sets neither placement.
    const std::string foundation = text::LowerAscii(text::TrimControl(member.temelj));
    if (foundation == "podloga") {
        in.castOnBlinding = true;
    } else if (foundation == "tlo") {
        in.castOnSoil = true;
    } else if (!foundation.empty() && foundation != "ne") {
        return Failure(kColumnTemelj,
                       std::string("Upišite podloga ili tlo, ili ostavite prazno, a ne "_w) +
                           QuotedCell(member.temelj) + ".");
    }
    if (auto failure = ReadFurtherInputs(member, in)) {
        return Failure(failure->column, std::move(failure->message));
    }
    in.parameters = std::move(parameters);
    calc::GoverningCover cover;
    // A failure is put on the column ColumnOfFailure names, and one without a column (the class
    // list's) goes to razredi.
    if (auto failure = calc::CalculateGoverningCover(in, cover)) {
        const char* column = ColumnOfFailure(*failure);
        return Failure(column != nullptr ? column : kColumnRazredi, calc::FailureText(*failure));
    }
    MemberResult result;
    result.ok = true;
    result.classes = std::move(cover.classes);
    result.governing = std::move(cover.governing);
    result.record = std::move(cover.record);
    return result;
}

}  // namespace

MemberResult CalculateMember(const Member& member,
                             std::shared_ptr<const calc::DesignParameters> parameters) {
    // The reader's failure is returned before any cell is read or converted.
    if (const CellNote* refused = ReadFailure(member)) {
        MemberResult result;
        result.column = refused->column;
        result.message = refused->error;
        return result;
    }
    const Member cells = InCp1250(member);
    MemberResult result = CellsCover(cells, std::move(parameters));
    if (!result.ok) {
        if (const std::string* cell = CellByName(cells, result.column)) {
            result.message = QuotingWrittenValue(member, result.column, std::move(result.message),
                                                 QuotedCell(*cell));
        }
        result.message = text::Cp1250ToUtf8(result.message);
    }
    return result;
}

// oznaka is skipped because the name goes into no record.
bool HasLettersTheCalculationLacks(const Member& m) {
    // The name goes into no record: only the cells the calculation reads count.
    return std::any_of(kMemberColumns.begin(), kMemberColumns.end(), [&m](const MemberColumn& c) {
        return c.kind != CellKind::Name && text::HasLettersCp1250Lacks(CellOf(m, c));
    });
}

std::vector<std::size_t> MembersWithLettersTheCalculationLacks(const Project& project) {
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        if (HasLettersTheCalculationLacks(project.members[i])) {
            found.push_back(i);
        }
    }
    return found;
}

// Rows are joined with ", ": {3} gives "Redak 3: …" and {3, 7} gives "Retci 3, 7: …".
std::string LettersTheCalculationLacksNote(const std::vector<int>& rows) {
    std::string list;
    for (const int row : rows) {
        list += (list.empty() ? "" : ", ") + std::to_string(row);
    }
    return (rows.size() == 1 ? "Redak " : "Retci ") + list +
           ": proračun čita slova kojih nema u kodnoj stranici Windows-1250 kao „?“ (tablica ih "
           "zadržava).";
}

const std::string* ExtraCell(const Project& project, const Member& member,
                             std::string_view column) {
    // This is shared by every member whose extra list is shorter than the column list, so the
    // pointer stays valid after the call.
    static const std::string kEmpty;
    const auto& names = project.extraColumns;
    // The first column of that name is used when names repeat.
    const auto at = std::find(names.begin(), names.end(), column);
    if (at == names.end()) {
        return nullptr;
    }
    const auto index = static_cast<std::size_t>(at - names.begin());
    return index < member.extra.size() ? &member.extra[index] : &kEmpty;
}

}  // namespace project
