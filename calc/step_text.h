#pragma once

// Small pieces shared by the working steps of both editions: signed numbers, hundredths as the
// trace writes them, and the duct's c_min,b.

#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/lengths.h"
#include "calc/rezultat.h"
#include "calc/trace_step.h"

namespace calc {

// "+5", "-10", "+0".
inline std::string Signed(std::int32_t value) {
    std::string text = value >= 0 ? "+" : "";
    text += std::to_string(value);
    return text;
}

// a / b rounded up, both positive.
inline std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return (a + b - 1) / b;
}

// Hundredths of a millimetre as "23,55" (whole numbers without decimals).
inline std::string HundredthsText(std::int32_t hundredths) {
    std::string t = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        const std::int32_t rest = hundredths % 100;
        t += rest < 10 ? ",0" : ",";
        t += std::to_string(rest);
        if (t.back() == '0') {
            t.pop_back();
        }
    }
    return t;
}

// c_min,b of the record's post-tensioned duct before any cap: the diameter of a circular duct,
// the larger of the smaller side and half the larger side of a rectangular one, mm.
inline std::int32_t DuctBondValue(const TRezultatProracuna& r) {
    if (r.KabelB == 0) {
        return r.KabelA;
    }
    return std::max(std::min(r.KabelA, r.KabelB), CeilDiv(std::max(r.KabelA, r.KabelB), 2));
}

// The cover for the drawing when the member has links (4.4.1.1(2)): the larger of the links' own
// c_nom (linkCnom, mm) and the main bars' c_nom less the link diameter; writes CnomSpone and
// records the step (Rule::LinkDrawingCover).
inline void SetDrawingLinkCover(TRezultatProracuna& r, std::int32_t linkCnom, Trace& steps) {
    r.CnomSpone = std::max(linkCnom, r.Cnom - r.PromjerSpone);
    steps.push_back({.rule = Rule::LinkDrawingCover, .n = {linkCnom}});
}

}  // namespace calc
