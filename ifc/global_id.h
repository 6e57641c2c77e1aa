#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace ifc {

// An IFC GlobalId: 128 bits written as 22 letters of IFC's base-64 alphabet
// ("0-9A-Za-z_$"), the first holding the top two bits (so '0'…'3').
std::string GlobalIdFromBits(const std::array<std::uint8_t, 16>& bits);

// A new random GlobalId (a version 4 UUID compressed as above), from `random`.
std::string NewGlobalId(std::mt19937_64& random);

// True when `id` is 22 letters of the alphabet with a first letter '0'…'3'.
bool IsValidGlobalId(std::string_view id);

}  // namespace ifc
