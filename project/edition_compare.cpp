/*
 * Calculates a member under the 2004 and 2023 editions and returns the result of the edition its
 * parameter set names, with both editions' c_nom or error message stored in izdanja. It also
 * formats a c_nom difference with its sign, and reconciles a table's izdanje row with a chosen
 * parameter set, giving a Windows-1250 message when they disagree.
 */
#include "project/edition_compare.h"

#include <tuple>

#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/literal.h"
#include "text/trim.h"

namespace project {

using namespace text::literals;

MemberResult CompareMember(const Member& member,
                           std::shared_ptr<const calc::DesignParameters> set) {
    // A null set counts as 2004, so the 2004 run gets nullptr (its built-in set) and the 2023 run
    // the built-in 2023 set; a 2023 set instead goes to the 2023 run.
    const bool own2023 = set && set->izdanje == calc::kEdition2023;
    MemberResult r2004 = CalculateMember(member, own2023 ? nullptr : set);
    MemberResult r2023 =
        CalculateMember(member, own2023 ? set : calc::EditionParameters(calc::kEdition2023));
    EditionCovers covers;
    for (const auto& [result, cnom, error] :
         {std::tuple{&r2004, &covers.cnom2004, &covers.error2004},
          std::tuple{&r2023, &covers.cnom2023, &covers.error2023}}) {
        if (result->ok) {
            *cnom = result->record.Cnom;
        } else {
            *error = result->message;
        }
    }
    // The loop has already copied c_nom or the message out of both runs, so the chosen one can be
    // moved from.
    MemberResult primary = std::move(own2023 ? r2023 : r2004);
    primary.izdanja = std::move(covers);
    return primary;
}

std::string SignedDifference(std::int32_t difference) {
    // std::to_string supplies the minus itself, so only positive values need a '+': 5 gives "+5",
    // 0 gives "0".
    std::string shown = difference > 0 ? std::string("+") : std::string();
    return shown + std::to_string(difference);
}

TableSet ApplyEditionRow(const Project& project,
                         std::shared_ptr<const calc::DesignParameters> chosen) {
    const std::string row = text::TrimControl(project.izdanje);
    if (row.empty()) {
        return {std::move(chosen), {}};
    }
    const auto year = text::ParseInt32(row);
    // A row such as "2010" or "abc" nulls the set and names the row in the message.
    if (!year || (*year != calc::kEdition2004 && *year != calc::kEdition2023)) {
        return {nullptr, std::string("Redak izdanje: upišite 2004 ili 2023, a ne „"_w) + row +
                             std::string("“."_w)};
    }
    if (!chosen) {
        return {calc::EditionParameters(*year), {}};
    }
    if (chosen->izdanje != *year) {
        return {nullptr, "Redak izdanje (" + row +
                             std::string(") ne slaže se sa skupom parametara „"_w) + text::Utf8ToCp1250(chosen->naziv) +
                             std::string("“ (izdanje "_w) + std::to_string(chosen->izdanje) + ")."};
    }
    return {std::move(chosen), {}};
}

}  // namespace project
