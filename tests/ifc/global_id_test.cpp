/*
 * Tests GlobalId handling: 16 bytes are packed into 22 base-64 characters, with the first
 * character taking 2 bits and each of the other 21 taking 6 (2 + 126 = 128). It also checks that
 * generated ids pass validation and do not repeat.
 */
#include "ifc/global_id.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(GlobalId, CompressesTheUuidBitsTwoThenSixAtATime) {
    std::array<std::uint8_t, 16> zero{};
    std::array<std::uint8_t, 16> ones{};
    ones.fill(0xFF);
    // 3d5e5e4c-7e45-4e14-9cef-6bd5f1e1bb67 read as one 128-bit number in base 64.
    const std::array<std::uint8_t, 16> uuid{0x3d, 0x5e, 0x5e, 0x4c, 0x7e, 0x45, 0x4e, 0x14,
                                            0x9c, 0xef, 0x6b, 0xd5, 0xf1, 0xe1, 0xbb, 0x67};
    EXPECT_EQ(ifc::GlobalIdFromBits(zero), "0000000000000000000000");
    // All bits set shows the two-bit first digit topping out at '3' while every six-bit digit
    // reaches '$'.
    EXPECT_EQ(ifc::GlobalIdFromBits(ones), "3$$$$$$$$$$$$$$$$$$$$$");
    EXPECT_EQ(ifc::GlobalIdFromBits(uuid), "0zNbvCVaLE59plQzNnuRjd");
}

TEST(GlobalId, NewOnesAreValidAndDistinct) {
    // The fixed seed makes the 1000 generated ids repeatable from run to run.
    std::mt19937_64 random(7);
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string id = ifc::NewGlobalId(random);
        EXPECT_TRUE(ifc::IsValidGlobalId(id)) << id;
        EXPECT_TRUE(seen.insert(id).second) << id;
    }
    for (const char* bad :
         {"", "4000000000000000000000", "0000000000000000000-00", "000000000000000000000"}) {
        EXPECT_FALSE(ifc::IsValidGlobalId(bad)) << bad;
    }
}

}  // namespace
