#pragma once

// The exposure resistance classes (ERC) of EN 1992-1-1:2023, clause 6.5.2.2: XRC for
// carbonation (Table 6.3) and XRDS for chlorides (Table 6.4), one of each at most per member.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The classes of a member in tenths (XRC 0,5 -> 5, XRDS 1,5 -> 15); absent when not given.
struct ExposureResistance {
    std::optional<std::int32_t> xrc;
    std::optional<std::int32_t> xrds;
};

// Reads "XRC 3", "XRC 3, XRDS 1,5", "xrc3", "XRDS1.5" (Windows-1250): each class a code, blanks
// allowed, a number with "," or "." and one decimal; items separated by blanks, ";", "+", "/"
// or a comma after the number. Only the classes of Tables 6.3 and 6.4, each at most once. An
// empty text gives no class. Gives nullopt for any other text.
std::optional<ExposureResistance> ParseExposureResistance(std::string_view text);

// The class as the documents show it: ("XRC", 30) -> "XRC 3", ("XRDS", 15) -> "XRDS 1,5".
std::string ErcName(std::string_view kind, std::int32_t tenths);

// The classes as the record keeps them: "XRC 3, XRDS 1,5", "XRC 3", "" when none.
std::string ErcText(const ExposureResistance& erc);

}  // namespace calc
