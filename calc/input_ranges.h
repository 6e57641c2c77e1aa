#pragma once

// The accepted ranges of the cover calculation's inputs, in one table: the calculation checks
// them (CalculateCover), the member table's columns name them (project/member_columns.h), the
// main window's further dialog bounds its spin boxes by them and the command line's help states
// them. The messages that refuse a value (messages.h) quote the same bounds; NamesRange checks
// at compile time that each message still does.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// A closed range of whole numbers [low, high].
struct InputRange {
    std::int32_t low;
    std::int32_t high;

    constexpr bool Holds(std::int32_t value) const { return value >= low && value <= high; }
};

namespace ranges {

inline constexpr InputRange kBarDiameter{6, 50};     // bar diameter φ, mm
inline constexpr InputRange kTendonDiameter{3, 50};  // pretensioned tendon φ, mm (one decimal)
inline constexpr InputRange kDeltaCdev{0, 20};       // allowance for deviation Δc,dev, mm
inline constexpr InputRange kBundle{2, 4};           // bars in a bundle n_b
inline constexpr InputRange kAggregate{4, 125};      // nominal maximum aggregate size, mm
inline constexpr InputRange kDuctSide{10, 500};      // a duct's diameter or side, mm
inline constexpr InputRange kDcDur{0, 50};           // each Δc_dur term (γ, st, add), mm
inline constexpr InputRange kLink{6, 20};            // link diameter φ_w, mm

// The design service lives of EN 1992-1-1:2023 a member may have, years.
inline constexpr std::array<std::int32_t, 3> kServiceLives = {30, 50, 100};

}  // namespace ranges

// Whether a service life (years) is one of ranges::kServiceLives.
constexpr bool IsServiceLife(std::int32_t years) {
    for (const std::int32_t life : ranges::kServiceLives) {
        if (years == life) {
            return true;
        }
    }
    return false;
}

// A range as the help of the command line words it: "6 do 50".
inline std::string RangeWords(InputRange range) {
    return std::to_string(range.low) + " do " + std::to_string(range.high);
}

namespace detail {

// The decimal digits of a non-negative whole number.
constexpr std::string_view Digits(std::int32_t value, std::array<char, 12>& buffer) {
    std::size_t at = buffer.size();
    do {
        buffer[--at] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    return {buffer.data() + at, buffer.size() - at};
}

// Whether `digits` stands in `text` as a number of its own (no digit right before or after).
// Plain index loops: GCC's sanitizer builds cannot evaluate string_view::find at compile time.
constexpr bool HasNumber(std::string_view text, std::string_view digits) {
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = 0; at + digits.size() <= text.size(); ++at) {
        bool same = true;
        for (std::size_t k = 0; k < digits.size() && same; ++k) {
            same = text[at + k] == digits[k];
        }
        const std::size_t end = at + digits.size();
        if (same && (at == 0 || !isDigit(text[at - 1])) &&
            (end == text.size() || !isDigit(text[end]))) {
            return true;
        }
    }
    return false;
}

}  // namespace detail

// Whether a message quotes both bounds of a range (for the compile-time check that a range
// and the message refusing values outside it agree).
constexpr bool NamesRange(std::string_view message, InputRange range) {
    std::array<char, 12> low{};
    std::array<char, 12> high{};
    return detail::HasNumber(message, detail::Digits(range.low, low)) &&
           detail::HasNumber(message, detail::Digits(range.high, high));
}

static_assert(NamesRange("od 6 do 50 mm", {6, 50}) && !NamesRange("od 6 do 500 mm", {6, 50}) &&
              !NamesRange("od 16 do 50 mm", {6, 50}));

}  // namespace calc
