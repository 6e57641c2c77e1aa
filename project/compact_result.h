#pragma once

// What a table of many members keeps of each member's result: the numbers and short texts its
// window's result columns, error marks and comparison columns show, about a tenth of a whole
// MemberResult. The whole record (every field, the trace, the class list) is calculated again
// from the member's cells where a report, the results table or the summary needs it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "project/member.h"
#include "project/result_fields.h"
#include "project/results_table.h"

namespace project {

struct CompactResult {
    // The texts few members need, kept apart so that a member calculated under one edition
    // pays nothing for them: a failure's column and message (UTF-8), an edition's refusal
    // (UTF-8) and a governing class that is not one of the class lists' codes (Windows-1250).
    struct Texts {
        std::string column;
        std::string message;
        std::string error2004;
        std::string error2023;
        std::string governing;
    };

    bool ok = false;
    bool compared = false;               // calculated under both editions (MemberResult::izdanja)
    bool has2004 = false;                // c_nom under EN 1992-1-1:2004 calculated (compared only)
    bool has2023 = false;                // c_nom under EN 1992-1-1:2023 calculated (compared only)
    std::int8_t governing = -1;          // calc::ClassCodeIndex of the governing class
    std::int8_t razredKonstrukcije = 0;  // structural class 1..6, 0 where none
    std::int32_t cminDur = 0;            // mm
    std::int32_t cminB = 0;              // mm
    std::int32_t cmin = 0;               // mm
    std::int32_t cnom = 0;               // mm
    std::int32_t promjerSpone = 0;       // link diameter, mm, 0 = no link
    std::int32_t cnomSpone = 0;          // c_nom of the links, mm
    std::int32_t cnom2004 = 0;           // with has2004
    std::int32_t cnom2023 = 0;           // with has2023
    std::string potrebniRazredBetona;    // the strength class the cover relies on (Windows-1250)
    std::shared_ptr<const Texts> texts;  // null where none of its texts is needed

    // The column (a kColumn name) and the message (UTF-8) of a failed member; empty else.
    const std::string& Column() const;
    const std::string& Message() const;
    // The comparison of the editions as MemberResult::izdanja holds it; nullopt where the
    // member was not compared.
    std::optional<EditionCovers> Izdanja() const;
    // Drops the comparison of the editions (as a result calculated without it).
    void ForgetComparison();
};

// The part of result that the compact result keeps (traces and the record's other fields go).
CompactResult Compact(const MemberResult& result);

// The cell of one of the project window's result columns (kWindowResultColumns) for a
// calculated member, as ResultFieldCell gives it for the whole result.
ResultCell WindowResultCell(const ResultField& column, const CompactResult& result);

}  // namespace project
