#pragma once

// The project window's titles of the member table's columns (UTF-8: screen texts with Δ, φ and
// γ, which Windows-1250 lacks). A table copied or saved from the window's rows carries them as
// its header, so the table reader knows them as well as the column names.

#include <array>
#include <cstddef>

#include "project/result_fields.h"

#include "project/member_columns.h"

namespace project {

// The titles of the input columns, in the order of the member table's column names
// (kMemberColumns' titles).
inline constexpr std::array<const char*, kMemberColumns.size()> kInputColumnTitles = [] {
    std::array<const char*, kMemberColumns.size()> titles{};
    for (std::size_t c = 0; c < titles.size(); ++c) {
        titles[c] = kMemberColumns[c].title;
    }
    return titles;
}();

// The titles of the result columns the window works out (never read back as inputs), from the
// list of result fields.
inline constexpr std::array<const char*, kWindowResultColumns.size()> kResultColumnTitles = [] {
    std::array<const char*, kWindowResultColumns.size()> titles{};
    for (std::size_t c = 0; c < titles.size(); ++c) {
        titles[c] = kWindowResultColumns[c]->title;
    }
    return titles;
}();

// The columns of a member calculated under both editions of EN 1992-1-1 (a results table of a
// comparison, the project window's comparison columns): c_nom under 2004 and 2023, their
// difference and the mark of a cover that grows under 2023.
inline constexpr std::array<const char*, 4> kComparisonColumnTitles = {
    "c_nom 2004 (mm)", "c_nom 2023 (mm)", "razlika 2023-2004 (mm)", "veći sloj 2023"};

// The result columns only the results table has: the Δc,dev the calculation used (the cell's,
// or the set's for an empty cell) and the message of a member that was not calculated.
inline constexpr const char* kUsedDeviationTitle = FindResultField("DeltaCdev")->title;
inline constexpr const char* kMessageTitle = "Poruka";

// The first cell of the results table's row above its header that names the parameter set the
// members were calculated with: a table read from the results passes the row over.
inline constexpr const char* kParameterSetRowKey = "skup parametara";

// Result titles of earlier versions of the window, still passed over when a table copied from
// one is read.
inline constexpr std::array<const char*, 1> kFormerResultColumnTitles = {"c_nom spone (mm)"};

}  // namespace project
