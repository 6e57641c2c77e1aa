#pragma once

// The wording of the trace steps, one function for each edition's rules (trace_text.cpp picks),
// and the small pieces both use.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "calc/rezultat.h"
#include "calc/trace_step.h"

namespace report {

// The parts one after the other. Converted literals ("…"_w) go in as views: clang 14 crashes on
// one that initialises a string in place.
inline std::string Join(std::initializer_list<std::string_view> parts) {
    std::string line;
    for (const std::string_view part : parts) {
        line += part;
    }
    return line;
}

// "+5", "-10", "+0".
inline std::string Signed(std::int32_t value) {
    std::string text = value >= 0 ? "+" : "";
    text += std::to_string(value);
    return text;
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

// The line of a step of EN 1992-1-1:2004 or of the list of classes; empty for another rule.
std::string WordStep2004(const calc::TraceStep& step, const TRezultatProracuna& r);

// The line of a step of EN 1992-1-1:2023; empty for another rule.
std::string WordStep2023(const calc::TraceStep& step, const TRezultatProracuna& r);

}  // namespace report
