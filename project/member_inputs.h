#pragma once

// The optional member-table cells of the rest of clause 4.4.1 (bundles, ducts, tendons,
// aggregate, the Δc_dur terms, links) read into the calculation's inputs, and which column a
// calculation failure is about.

#include <optional>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/failure.h"
#include "project/member.h"

namespace project {

// A cell that cannot be read: the column (a kColumn name) and the Croatian message
// (Windows-1250).
struct CellFailure {
    const char* column;
    std::string message;
};

// Reads the whole-number columns (those with MemberColumn::number: snop, agregat, dc_dur_gama,
// dc_dur_st, dc_dur_add, spone and vijek; a
// vijek other than 100 beside a vijek_100 of "da" is refused), erc (passed on trimmed), kabel
// (passed on as typed) and natega (uže, žica or profilirana, any case, with or without
// diacritics) into `in`; an empty cell leaves its input unused. The ranges are the
// calculation's to check. Gives the first cell that is not of its form, or nullopt.
std::optional<CellFailure> ReadFurtherInputs(const Member& member, calc::CoverInputs& in);

// The column (a kColumn name) of the input a calculation failure is about, as the column list
// (kMemberColumns' failures) names it: promjer (a tendon's diameter too), odstupanje, erc,
// vijek, kabel (also a duct, tendon and bundle together), agregat, snop, spone and the Δc_dur
// columns; nullptr for the class list and a key of the parameter set.
const char* ColumnOfFailure(const calc::Failure& failure);

// A cell's text trimmed of blanks and control bytes, between Croatian quotation marks („…“),
// as the messages about cells quote it (Windows-1250).
std::string QuotedCell(std::string_view cell);

}  // namespace project
