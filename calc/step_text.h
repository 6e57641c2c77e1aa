#pragma once

// Small pieces shared by the working steps of both editions: a division rounded up, the duct's
// c_min,b and the cover to the links on the drawing.

#include <algorithm>
#include <cstdint>

#include "calc/lengths.h"
#include "calc/rezultat.h"
#include "calc/trace_step.h"

namespace calc {

// a / b rounded up, both positive.
inline std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return (a + b - 1) / b;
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
