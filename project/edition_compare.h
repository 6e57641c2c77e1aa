#pragma once

// A member table under both editions of EN 1992-1-1, and the edition a table names in its
// "izdanje" row.

#include <cstdint>
#include <memory>
#include <string>

#include "calc/parameters.h"
#include "project/member.h"

namespace project {

// The member calculated under both editions: the result under the edition of `set` (null: the
// built-in 2004 set) with izdanja filled from both; the other edition takes its built-in set.
MemberResult CompareMember(const Member& member, std::shared_ptr<const calc::DesignParameters> set);

// The difference of c_nom (2023 less 2004, mm) as the comparison shows it: "+5", "-5", "0".
std::string SignedDifference(std::int32_t difference);

// The set of a table with its izdanje row: `chosen` (from a parametri row or an option) when
// given, which the row, when not empty, must agree with; else the built-in set of the row's
// edition; else null (the built-in set). error (Windows-1250) names a row that is neither 2004
// nor 2023 or disagrees with the chosen set's edition; the set is then null.
struct TableSet {
    std::shared_ptr<const calc::DesignParameters> set;
    std::string error;
};
TableSet ApplyEditionRow(const Project& project,
                         std::shared_ptr<const calc::DesignParameters> chosen);

}  // namespace project
