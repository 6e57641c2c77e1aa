// Independent check of the c_min,dur rule against the recommended values of EN 1992-1-1:
// Table 4.4N (reinforcing steel) and Table 4.5N (prestressing steel), structural classes S1..S6.
// The design starts at S4; 100 years of working life add two classes, the strength-class
// reduction of Table 4.3N takes one away.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "calc/cover_calculation.h"

namespace {

struct TableRow {
    std::string code;
    std::array<int, 6> reinforcing;   // Table 4.4N, S1..S6, mm
    std::array<int, 6> prestressing;  // Table 4.5N, S1..S6, mm
};

const TableRow kTables[] = {
    {"X0", {10, 10, 10, 10, 15, 20}, {10, 10, 10, 10, 15, 20}},
    {"XC1", {10, 10, 10, 15, 20, 25}, {15, 15, 20, 25, 30, 35}},
    {"XC2", {10, 15, 20, 25, 30, 35}, {20, 25, 30, 35, 40, 45}},
    {"XC3", {10, 15, 20, 25, 30, 35}, {20, 25, 30, 35, 40, 45}},
    {"XC4", {15, 20, 25, 30, 35, 40}, {25, 30, 35, 40, 45, 50}},
    {"XD1", {20, 25, 30, 35, 40, 45}, {30, 35, 40, 45, 50, 55}},
    {"XD2", {25, 30, 35, 40, 45, 50}, {35, 40, 45, 50, 55, 60}},
    {"XD3", {30, 35, 40, 45, 50, 55}, {40, 45, 50, 55, 60, 65}},
    {"XS1", {20, 25, 30, 35, 40, 45}, {30, 35, 40, 45, 50, 55}},
    {"XS2", {25, 30, 35, 40, 45, 50}, {35, 40, 45, 50, 55, 60}},
    {"XS3", {30, 35, 40, 45, 50, 55}, {40, 45, 50, 55, 60, 65}},
};

TEST(StructuralClassOracle, CminDurMatchesTables44Nand45NForEveryCombination) {
    for (const TableRow& row : kTables) {
        for (int combo = 0; combo < 8; ++combo) {
            const bool life100 = (combo & 1) != 0;
            const bool reduction = (combo & 2) != 0;
            const bool prestressed = (combo & 4) != 0;
            calc::CoverInputs in;
            in.classText = row.code;
            in.life100 = life100;
            in.strengthReduction = reduction;
            in.prestressed = prestressed;
            TRezultatProracuna r;
            ASSERT_FALSE(calc::CalculateCover(in, r).has_value()) << row.code;

            const int structuralClass = 4 + (life100 ? 2 : 0) - (reduction ? 1 : 0);
            const auto& table = prestressed ? row.prestressing : row.reinforcing;
            EXPECT_EQ(r.CminDur, table[static_cast<std::size_t>(structuralClass - 1)])
                << row.code << " S" << structuralClass
                << (prestressed ? " Table 4.5N" : " Table 4.4N");
        }
    }
}

}  // namespace
