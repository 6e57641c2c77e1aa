#pragma once

#include <cstdint>
#include <string>

namespace calc {

// A length in whole millimetres as the documents show it: plain decimal digits (a minus sign
// when negative, no grouping) followed by " mm".
inline std::string Millimetres(std::int32_t value) {
    return std::to_string(value) + " mm";
}

}  // namespace calc
