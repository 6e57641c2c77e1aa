#pragma once

// The trace of a cover calculation as data: each step names the rule it applied and carries the
// numbers it worked with (millimetres, structural classes, table indices). The steps are worded
// into Croatian lines only when a report, the command line's output or a window asks for them
// (report/trace_text.h), so a table of many members keeps numbers, not sentences.

#include <array>
#include <cstdint>
#include <vector>

namespace calc {

// The rule of one trace step. The steps of EN 1992-1-1:2004 (clause 4.4.1) and of the list of
// classes come first; those of EN 1992-1-1:2023 (clause 6.5) start at kFirstRule2023.
enum class Rule : std::uint8_t {
    // EN 1992-1-1:2004, clause 4.4.1, and the governing class of a list.
    None = 0,
    // The classes of a list in their order: n packs six codes to a number, five bits each, as
    // ClassCodeIndex + 1 (0 ends the list), the first code in the lowest bits of n[0].
    ClassList,
    // One class of a list and its final c_min,dur: n[0] its ClassCodeIndex, n[1] c_min,dur mm.
    ClassCminDur,
    // The governing class of the list (the record's Razred).
    GoverningClass,
    // The list's minimum strength class of Table E.1N (the record's MinRazredBetona).
    ListMinimumStrength,
    // The cover to the links on the drawing (4.4.1.1(2)): n[0] the links' own c_nom, mm; the
    // record gives the main bars' c_nom, the link diameter and the result.
    LinkDrawingCover,

    // EN 1992-1-1:2023, clause 6.5.
    Edition2023 = 128,
};

inline constexpr std::uint8_t kFirstRule2023 = 128;

// Whether the step belongs to the steps of EN 1992-1-1:2023.
constexpr bool IsRule2023(Rule rule) {
    return static_cast<std::uint8_t>(rule) >= kFirstRule2023;
}

// One step: its rule and up to six numbers whose meaning the rule fixes (see the wording of each
// rule in report/). Numbers not used by a rule stay 0.
struct TraceStep {
    Rule rule = Rule::None;
    std::array<std::int32_t, 6> n{};
};

// The steps of one calculation in the order they were taken.
using Trace = std::vector<TraceStep>;

}  // namespace calc
