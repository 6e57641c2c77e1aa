// Independent check of the c_min,dur rule against the recommended values of EN 1992-1-1:
// Table 4.4N (reinforcing steel) and Table 4.5N (prestressing steel), structural classes S1..S6.
// The design starts at S4; 100 years of working life add two classes, the strength-class
// reduction of Table 4.3N takes one away, and so do slab geometry and special quality control;
// the class is then limited to S1..S6.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/parameters.h"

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
    // No XF rows in Tables 4.4N/4.5N: the program's own rule, its S4 value (35 mm for XF1 and
    // XF2, 40 mm for XF3 and XF4) 5 mm more a class above S4, 5 mm less a class below, never
    // below 10 mm, and 10 mm more for prestressing steel.
    {"XF1", {20, 25, 30, 35, 40, 45}, {30, 35, 40, 45, 50, 55}},
    {"XF2", {20, 25, 30, 35, 40, 45}, {30, 35, 40, 45, 50, 55}},
    {"XF3", {25, 30, 35, 40, 45, 50}, {35, 40, 45, 50, 55, 60}},
    {"XF4", {25, 30, 35, 40, 45, 50}, {35, 40, 45, 50, 55, 60}},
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

int ExpectedClass(bool life100, bool reduction, bool slab, bool quality) {
    const int s = 4 + (life100 ? 2 : 0) - (reduction ? 1 : 0) - (slab ? 1 : 0) - (quality ? 1 : 0);
    return s < 1 ? 1 : (s > 6 ? 6 : s);
}

TEST(StructuralClassOracle, EveryModificationLooksUpItsClassInTheTables) {
    for (const TableRow& row : kTables) {
        for (int combo = 0; combo < 32; ++combo) {
            calc::CoverInputs in;
            in.classText = row.code;
            in.life100 = (combo & 1) != 0;
            in.strengthReduction = (combo & 2) != 0;
            in.prestressed = (combo & 4) != 0;
            in.slab = (combo & 8) != 0;
            in.qualityControl = (combo & 16) != 0;
            TRezultatProracuna r;
            ASSERT_FALSE(calc::CalculateCover(in, r).has_value()) << row.code;

            const int s =
                ExpectedClass(in.life100, in.strengthReduction, in.slab, in.qualityControl);
            const auto& table = in.prestressed ? row.prestressing : row.reinforcing;
            EXPECT_EQ(r.RazredKonstrukcije, s) << row.code << " combination " << combo;
            EXPECT_EQ(r.CminDur, table[static_cast<std::size_t>(s - 1)])
                << row.code << " S" << s << (in.prestressed ? " Table 4.5N" : " Table 4.4N");
        }
    }
}

// A duct or a pretensioned tendon is prestressing steel as the prestressed box is.
TEST(StructuralClassOracle, DuctsAndTendonsReadTable45N) {
    for (const TableRow& row : kTables) {
        calc::CoverInputs duct;
        duct.classText = row.code;
        duct.ductText = "40";
        calc::CoverInputs tendon = duct;
        tendon.ductText.clear();
        tendon.tendon = calc::Tendon::Strand;
        tendon.diameterText = "12,5";
        for (const auto& in : {duct, tendon}) {
            TRezultatProracuna r;
            ASSERT_FALSE(calc::CalculateCover(in, r).has_value()) << row.code;
            EXPECT_EQ(r.CminDur, row.prestressing[3]) << row.code;
        }
    }
}

// The program's first rule (S4 value, +10 mm for 100 years, -5 mm for the reduction, never below
// 10 mm, +10 mm for prestressing steel except X0) still gives c_min,dur for every input it knew:
// each class with and without 100 years, the reduction and prestressing (S3..S6).
int FirstRule(const TableRow& row, bool life100, bool reduction, bool prestressed) {
    const int s4 = row.reinforcing[3];
    const int value = std::max(s4 + (life100 ? 10 : 0) - (reduction ? 5 : 0), 10);
    return value + (prestressed && row.code != "X0" ? 10 : 0);
}

TEST(StructuralClassOracle, FirstRuleEqualsTheCalculationOnItsInputs) {
    for (const TableRow& row : kTables) {
        for (int combo = 0; combo < 8; ++combo) {
            calc::CoverInputs in;
            in.classText = row.code;
            in.life100 = (combo & 1) != 0;
            in.strengthReduction = (combo & 2) != 0;
            in.prestressed = (combo & 4) != 0;
            TRezultatProracuna r;
            ASSERT_FALSE(calc::CalculateCover(in, r).has_value()) << row.code;
            EXPECT_EQ(r.CminDur, FirstRule(row, in.life100, in.strengthReduction, in.prestressed))
                << row.code << " combination " << combo;
        }
    }
}

// The built-in parameter set holds these tables as they are.
TEST(StructuralClassOracle, BuiltInSetHoldsTables44Nand45N) {
    const calc::DesignParameters& p = calc::BuiltInParameters();
    for (const TableRow& row : kTables) {
        ASSERT_TRUE(p.tablica44N.contains(row.code)) << row.code;
        EXPECT_EQ(p.tablica44N.at(row.code), row.reinforcing) << row.code;
        EXPECT_EQ(p.tablica45N.at(row.code), row.prestressing) << row.code;
    }
}

}  // namespace
