#include <gtest/gtest.h>

#include <string>

#include "calc/messages.h"
#include "project/member.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

project::Member Zid() {
    project::Member m;
    m.oznaka = "Zid podruma";
    m.razredi = "XC2, XD1";
    m.promjer = "16";
    return m;
}

TEST(CalculateMember, GoodRowGivesTheGoverningRecord) {
    project::Member m = Zid();
    m.vijek100 = " DA ";
    m.temelj = "Tlo";
    const project::MemberResult r = project::CalculateMember(m);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.classes, (std::vector<std::string>{"XC2", "XD1"}));
    EXPECT_EQ(r.governing, "XD1");
    EXPECT_EQ(r.record.DeltaCdev, 10);  // an empty odstupanje is 10 mm
    EXPECT_TRUE(r.record.Vijek100);
    EXPECT_EQ(r.record.NacinTemelja, 2);
    EXPECT_EQ(r.record.CminDur, 45);
    EXPECT_EQ(r.record.Cmin, 75);
    EXPECT_EQ(r.record.Cnom, 85);
}

TEST(CalculateMember, CellSpellings) {
    struct Case {
        const char* cell;
        bool expected;
    };
    for (const Case c : {Case{"da", true}, Case{"1", true}, Case{"x", true}, Case{"X", true},
                         Case{"", false}, Case{"ne", false}, Case{"0", false}, Case{"NE", false}}) {
        project::Member m = Zid();
        m.prednapeto = c.cell;
        const auto r = project::CalculateMember(m);
        ASSERT_TRUE(r.ok) << c.cell;
        EXPECT_EQ(r.record.JePrednapeti, c.expected) << c.cell;
    }
    project::Member m = Zid();
    m.temelj = " podloga";
    EXPECT_EQ(project::CalculateMember(m).record.NacinTemelja, 1);
}

TEST(CalculateMember, BadCellNamesItsColumn) {
    struct Case {
        project::Member member;
        const char* column;
        std::string message;
    };
    auto with = [](auto change) {
        project::Member m = Zid();
        change(m);
        return m;
    };
    const Case cases[] = {
        {with([](auto& m) { m.oznaka = "  "; }), "oznaka", "Oznaka elementa nije upisana."},
        {with([](auto& m) { m.razredi = "XC2, XX"; }), "razredi",
         std::string("Nepoznat razred izloženosti „XX“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, "
                     "XS1 do XS3 i XF1 do XF4."_w)},
        {with([](auto& m) { m.razredi = ""; }), "razredi", std::string(calc::messages::kNoClass)},
        {with([](auto& m) { m.promjer = "16,5"; }), "promjer",
         std::string("Promjer armature nije cijeli broj milimetara: „16,5“."_w)},
        {with([](auto& m) { m.promjer = "60"; }), "promjer",
         std::string(calc::messages::kDiameterRange)},
        {with([](auto& m) { m.odstupanje = "25"; }), "odstupanje",
         std::string(calc::messages::kDeltaCdevRange)},
        {with([](auto& m) { m.smanjenje = "možda"_w; }), "smanjenje",
         std::string("Upišite da ili ne (ili 1/0, x/prazno), a ne „možda“."_w)},
        {with([](auto& m) { m.temelj = "šljunak"_w; }), "temelj",
         std::string("Upišite podloga ili tlo, ili ostavite prazno, a ne „šljunak“."_w)},
    };
    for (const Case& c : cases) {
        const auto r = project::CalculateMember(c.member);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(r.message, c.message);
    }
}

TEST(CalculateMember, BlankOnlyOdstupanjeIsTenMillimetres) {
    for (const char* cell : {" ", "   ", "\t", " \t "}) {
        project::Member m = Zid();
        m.odstupanje = cell;
        const auto r = project::CalculateMember(m);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.record.DeltaCdev, 10) << "[" << cell << "]";
        EXPECT_EQ(r.record.Cnom, 45) << "[" << cell << "]";
    }
}

// "ne" in the temelj column is the same as an empty cell: no foundation rule.
TEST(CalculateMember, TemeljNeMeansNoFoundationRule) {
    project::Member plain = Zid();
    const auto expected = project::CalculateMember(plain);
    ASSERT_TRUE(expected.ok);
    for (const char* cell : {"ne", "NE", " Ne "}) {
        project::Member m = Zid();
        m.temelj = cell;
        const auto r = project::CalculateMember(m);
        ASSERT_TRUE(r.ok) << cell << ": " << r.message;
        EXPECT_EQ(r.record.NacinTemelja, 0) << cell;
        EXPECT_EQ(r.record.Cmin, expected.record.Cmin) << cell;
        EXPECT_EQ(r.record.Postupak, expected.record.Postupak) << cell;
    }
}

}  // namespace
