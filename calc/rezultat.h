#pragma once

#include <cstdint>
#include <string>

// The record of one cover calculation: inputs, intermediate values, results and the trace.
// Texts are Windows-1250; lengths are whole millimetres. A new record is empty (empty texts,
// zeros, false); a calculation writes into it in place without clearing it first.
struct TRezultatProracuna {
    std::string Razred;               // exposure class code, normalised
    std::string Opis;                 // description of the class
    std::int32_t Promjer = 0;         // bar diameter, mm
    std::int32_t DeltaCdev = 0;       // allowance for deviation, mm
    bool Vijek100 = false;            // design working life of 100 years
    bool SmanjenjeRazreda = false;    // one structural class less (Table 4.3N) applied
    std::string RazredCvrstoce;       // strength class that allows the reduction, or empty
    bool JePrednapeti = false;        // prestressed member
    std::int32_t NacinTemelja = 0;    // 0 not against ground, 1 on blinding, 2 against soil
    std::int32_t CminDurOsnovni = 0;  // base c_min,dur (Table 4.4N, S4), mm
    std::int32_t CminDur = 0;         // c_min,dur after the adjustments, mm
    std::int32_t CminB = 0;           // c_min,b for bond, mm
    std::int32_t Cmin = 0;            // c_min after the foundation rule, mm
    std::int32_t Cnom = 0;            // nominal cover, mm
    std::string MinRazredBetona;      // indicative minimum strength class (Table E.1N)
    std::string Postupak;             // trace lines, each followed by CR LF
};
