/*
 * Converts 128 bits to IFC's 22-letter GlobalId, makes random version 4 ids from a 64-bit Mersenne
 * Twister, and checks that a text has a GlobalId's form.
 */
#include "ifc/global_id.h"

namespace ifc {
namespace {

constexpr std::string_view kAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_$";

}  // namespace

std::string GlobalIdFromBits(const std::array<std::uint8_t, 16>& bits) {
    // 2 bits, then 21 letters of 6 bits each: 128 bits in all, most significant first.
    std::string id(22, '0');
    // Bit n is counted from the most significant bit of byte 0, so n = 9 is the second-highest bit
    // of bits[1].
    auto bit = [&bits](std::size_t n) { return (unsigned{bits[n / 8]} >> (7 - n % 8)) & 1U; };
    std::size_t at = 0;
    for (std::size_t letter = 0; letter < 22; ++letter) {
        const std::size_t width = letter == 0 ? 2 : 6;
        unsigned value = 0;
        for (std::size_t i = 0; i < width; ++i) {
            value = (value << 1) | bit(at++);
        }
        id[letter] = kAlphabet[value];
    }
    return id;
}

std::string NewGlobalId(std::mt19937_64& random) {
    std::array<std::uint8_t, 16> bits{};
    // Two 64-bit draws fill the 16 bytes, each word written low byte first.
    for (std::size_t i = 0; i < bits.size(); i += 8) {
        std::uint64_t word = random();
        for (std::size_t j = 0; j < 8; ++j) {
            bits[i + j] = static_cast<std::uint8_t>(word & 0xFFU);
            word >>= 8;
        }
    }
    // The version and variant bits are forced after the random fill, so only 122 bits are random.
    bits[6] = static_cast<std::uint8_t>((bits[6] & 0x0FU) | 0x40U);  // version 4
    bits[8] = static_cast<std::uint8_t>((bits[8] & 0x3FU) | 0x80U);  // RFC 4122 variant
    return GlobalIdFromBits(bits);
}

bool IsValidGlobalId(std::string_view id) {
    // The first letter carries only two bits, so it can only be '0' to '3'.
    return id.size() == 22 && id[0] >= '0' && id[0] <= '3' &&
           id.find_first_not_of(kAlphabet) == std::string_view::npos;
}

}  // namespace ifc
