/*
 * Tests project::CalculateMember from the cells of a member to its result. It covers a good row's
 * governing class and covers, and the reading of yes/no, foundation and blank cells. It also
 * covers the effect of each optional column on the structural class, c_min,b, c_min, c_nom and the
 * link cover, and the column and message named when a cell is refused. Further tests cover a
 * design parameter set that supplies the default deviation, and cells that come from JSON values
 * of the wrong type. Members are built from Zid() with one cell changed, and refusals are checked
 * in tables of cases.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/messages.h"
#include "calc/parameters.h"
#include "project/member.h"
#include "project/table_io.h"
#include "report/trace_text.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// This is the base member: a wall with two exposure classes, 16 mm bars and every other cell left
// empty. Most tests change exactly one cell of it.
project::Member Zid() {
    project::Member m;
    m.oznaka = "Zid podruma";
    m.razredi = "XC2, XD1";
    m.promjer = "16";
    return m;
}

// Zid() with one change made by `change`.
template <typename Change>
project::Member ZidWith(Change change) {
    project::Member m = Zid();
    change(m);
    return m;
}

// A member whose calculation is refused, the column the refusal names and its message.
struct Refused {
    project::Member member;
    const char* column;
    std::string message;
};

// Each case is calculated on its own. A wrong ok prints the expected column, and a wrong column
// prints the expected message.
void ExpectRefused(const std::vector<Refused>& cases) {
    for (const Refused& c : cases) {
        const auto r = project::CalculateMember(c.member);
        EXPECT_FALSE(r.ok) << c.column;
        EXPECT_EQ(r.column, c.column) << c.message;
        // The expected text goes through text::Cp1250ToUtf8 before the comparison, for both the _w
        // literals and the calc::messages constants.
        EXPECT_EQ(r.message, text::Cp1250ToUtf8(c.message));
    }
}

TEST(CalculateMember, GoodRowGivesTheGoverningRecord) {
    project::Member m = Zid();
    // Case and surrounding blanks are ignored, so " DA " reads as yes and turns on the 100-year
    // rule.
    m.vijek100 = " DA ";
    // "Tlo" gives NacinTemelja 2. By the tests below, "podloga" gives 1, and an empty cell or "ne"
    // gives 0.
    m.temelj = "Tlo";
    const project::MemberResult r = project::CalculateMember(m);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.classes, (std::vector<std::string>{"XC2", "XD1"}));
    EXPECT_EQ(r.governing, "XD1");
    EXPECT_EQ(r.record.DeltaCdev, 10);  // an empty odstupanje is 10 mm
    EXPECT_TRUE(r.record.Vijek100);
    EXPECT_EQ(r.record.NacinTemelja, 2);
    // Worked numbers: XD1 has c_min,dur 35 (see the parameter-set test), and the 100-year life
    // raises it to 45. The tlo rule lifts c_min to 75, and c_nom is 75 + Δc,dev 10 = 85.
    EXPECT_EQ(r.record.CminDur, 45);
    EXPECT_EQ(r.record.Cmin, 75);
    EXPECT_EQ(r.record.Cnom, 85);
}

TEST(CalculateMember, CellSpellings) {
    struct Case {
        const char* cell;
        bool expected;
    };
    // These are the same yes/no spellings that ReadFlagCell accepts, here read through the
    // prednapeto cell. Every one must still give a good result.
    for (const Case c : {Case{"da", true}, Case{"1", true}, Case{"x", true}, Case{"X", true},
                         Case{"", false}, Case{"ne", false}, Case{"0", false}, Case{"NE", false}}) {
        project::Member m = Zid();
        m.prednapeto = c.cell;
        const auto r = project::CalculateMember(m);
        ASSERT_TRUE(r.ok) << c.cell;
        EXPECT_EQ(r.record.JePrednapeti, c.expected) << c.cell;
    }
    project::Member m = Zid();
    // The leading blank before "podloga" is ignored, which gives NacinTemelja 1.
    m.temelj = " podloga";
    EXPECT_EQ(project::CalculateMember(m).record.NacinTemelja, 1);
}

TEST(CalculateMember, BadCellNamesItsColumn) {
    // Each case expects the key of the cell it broke. "16,5" is refused as not a whole number, and
    // "60" is whole but out of range, so the two get different messages. An empty razredi has its
    // own message rather than the unknown-class one.
    const std::vector<Refused> cases = {
        {ZidWith([](auto& m) { m.oznaka = "  "; }), "oznaka", "Oznaka elementa nije upisana."},
        {ZidWith([](auto& m) { m.razredi = "XC2, XX"; }), "razredi",
         std::string("Nepoznat razred izloženosti „XX“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, "
                     "XS1 do XS3 i XF1 do XF4."_w)},
        {ZidWith([](auto& m) { m.razredi = ""; }), "razredi",
         std::string(calc::messages::kNoClass)},
        {ZidWith([](auto& m) { m.promjer = "16,5"; }), "promjer",
         std::string("Promjer armature nije cijeli broj milimetara: „16,5“."_w)},
        {ZidWith([](auto& m) { m.promjer = "60"; }), "promjer",
         std::string(calc::messages::kDiameterRange)},
        {ZidWith([](auto& m) { m.odstupanje = "25"; }), "odstupanje",
         std::string(calc::messages::kDeltaCdevRange)},
        {ZidWith([](auto& m) { m.smanjenje = "možda"; }), "smanjenje",
         std::string("Upišite da ili ne (ili 1/0, x/prazno), a ne „možda“."_w)},
        {ZidWith([](auto& m) { m.temelj = "šljunak"; }), "temelj",
         std::string("Upišite podloga ili tlo, ili ostavite prazno, a ne „šljunak“."_w)},
    };
    ExpectRefused(cases);
}

// Whitespace alone counts as an empty odstupanje and is not refused as text that fails to read as
// a number.
TEST(CalculateMember, BlankOnlyOdstupanjeIsTenMillimetres) {
    for (const char* cell : {" ", "   ", "\t", " \t "}) {
        project::Member m = Zid();
        m.odstupanje = cell;
        const auto r = project::CalculateMember(m);
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(r.record.DeltaCdev, 10) << "[" << cell << "]";
        // This is XD1's c_min 35 plus the default 10.
        EXPECT_EQ(r.record.Cnom, 45) << "[" << cell << "]";
    }
}

// "ne" in the temelj column is the same as an empty cell: no foundation rule.
TEST(CalculateMember, TemeljNeMeansNoFoundationRule) {
    // Zid() with an empty temelj is the baseline that each "ne" spelling must match.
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
        // The trace text must match as well, so "ne" leaves no foundation step at all, not just
        // the same numbers.
        EXPECT_EQ(report::TraceText(r.record), report::TraceText(expected.record)) << cell;
    }
}

// The optional columns: each row's structural class, c_min,b, c_min, c_nom and the cover to the
// links worked out by hand after EN 1992-1-1 4.4.1 (Tables 4.2, 4.3N, 4.4N, 4.5N).
TEST(CalculateMember, OptionalColumnsReachTheCalculation) {
    struct Case {
        const char* what;
        project::Member member;
        int razredKonstrukcije;
        int cminB;
        int cmin;
        int cnom;
        int cnomSpone;  // 0: no links
    };
    // row starts from an empty member rather than Zid(), so only razredi, promjer and the change
    // affect the result.
    auto row = [](const char* razredi, const char* promjer, auto change) {
        project::Member m;
        m.oznaka = "E1";
        m.razredi = razredi;
        m.promjer = promjer;
        change(m);
        return m;
    };
    // Each what text holds its own arithmetic. For example, three 25 mm bars give 25 × 1.73 =
    // 43.3, rounded up to 44. With 8 mm links on XC3, the link's c_nom of 35 beats 35 − 8 = 27.
    // With 32 mm bars on XC1, 42 − 8 = 34 governs.
    const Case cases[] = {
        {"slab: S3, XC3 20 mm", row("XC3", "16", [](auto& m) { m.ploca = "da"; }), 3, 16, 20, 30,
         0},
        {"slab and quality control: S2, XC1 10 mm",
         row("XC1", "8", [](auto& m) { m.ploca = "x", m.kontrola = "1"; }), 2, 8, 10, 20, 0},
        {"bundle of three 25 mm bars: 25 x 1.73 = 43.3 -> 44",
         row("XC3", "25", [](auto& m) { m.snop = "3"; }), 4, 44, 44, 54, 0},
        {"bundle at the edge: 4 x 27 mm -> 54", row("XC1", "27", [](auto& m) { m.snop = " 4 "; }),
         4, 54, 54, 64, 0},
        {"rectangular duct 60x40: max(40, 30); Table 4.5N XC3 35",
         row("XC3", "16", [](auto& m) { m.kabel = "60x40"; }), 4, 40, 40, 50, 0},
        {"duct of 90 mm capped at 80", row("XC1", "16", [](auto& m) { m.kabel = "90"; }), 4, 80, 80,
         90, 0},
        {"strand 15,7: 1.5 x 15.7 = 23.55 -> 24; Table 4.5N XD1 45",
         row("XD1", "15,7", [](auto& m) { m.natega = "uže"; }), 4, 24, 45, 55, 0},
        {"plain wire in capitals: 1.5 x 20 = 30",
         row("XC1", "20", [](auto& m) { m.natega = "ŽICA"; }), 4, 30, 30, 40, 0},
        {"indented wire 15.7: 2.5 x 15.7 = 39.25 -> 40",
         row("XC1", "15.7", [](auto& m) { m.natega = "Profilirana"; }), 4, 40, 40, 50, 0},
        {"aggregate 33 mm: +5", row("XC1", "16", [](auto& m) { m.agregat = "33"; }), 4, 21, 21, 31,
         0},
        {"aggregate 32 mm: none", row("XC1", "16", [](auto& m) { m.agregat = "32"; }), 4, 16, 16,
         26, 0},
        {"delta c_dur terms: 25 + 10 - 5",
         row("XC3", "16", [](auto& m) { m.dcDurGama = "10", m.dcDurSt = "5"; }), 4, 16, 30, 40, 0},
        {"uneven surface: +5", row("XC3", "16", [](auto& m) { m.neravno = "da"; }), 4, 16, 30, 40,
         0},
        {"abrasion XM2 in the class list: +10", row("XC3, XM2", "16", [](auto&) {}), 4, 16, 35, 45,
         0},
        {"links of 8 mm: the link's own cover governs",
         row("XC3", "16", [](auto& m) { m.spone = "8"; }), 4, 16, 25, 35, 35},
        {"links of 8 mm: main cover less the link governs",
         row("XC1", "32", [](auto& m) { m.spone = "8"; }), 4, 32, 32, 42, 34},
    };
    // In every case c_nom is c_min plus the default deviation of 10, so each row checks that step
    // too.
    for (const Case& c : cases) {
        const project::MemberResult r = project::CalculateMember(c.member);
        ASSERT_TRUE(r.ok) << c.what << ": " << r.message;
        EXPECT_EQ(r.record.RazredKonstrukcije, c.razredKonstrukcije) << c.what;
        EXPECT_EQ(r.record.CminB, c.cminB) << c.what;
        EXPECT_EQ(r.record.Cmin, c.cmin) << c.what;
        EXPECT_EQ(r.record.Cnom, c.cnom) << c.what;
        EXPECT_EQ(r.record.CnomSpone, c.cnomSpone) << c.what;
    }
}

TEST(CalculateMember, BadOptionalCellNamesItsColumn) {
    namespace msg = calc::messages;
    // Refusals may name a column other than the cell that triggered them. A tendon of "uze" with
    // 15,75 mm names promjer, and a duct together with a tendon names kabel. "snop" 5 is out of
    // range, while 4 bars of 28 mm give the separate too-large message. A negative dc_dur term is
    // refused just like one that is too large.
    const std::vector<Refused> cases = {
        {ZidWith([](auto& m) { m.ploca = "možda"; }), "ploca",
         std::string("Upišite da ili ne (ili 1/0, x/prazno), a ne „možda“."_w)},
        {ZidWith([](auto& m) { m.neravno = "?"; }), "neravno",
         std::string("Upišite da ili ne (ili 1/0, x/prazno), a ne „?“."_w)},
        {ZidWith([](auto& m) { m.snop = "3,5"; }), "snop",
         std::string("Broj šipki u snopu nije cijeli broj: „3,5“."_w)},
        {ZidWith([](auto& m) { m.snop = "5"; }), "snop", std::string(msg::kBundleRange)},
        {ZidWith([](auto& m) { m.snop = "4", m.promjer = "28"; }), "snop",
         std::string(msg::kBundleTooLarge)},
        {ZidWith([](auto& m) { m.agregat = "200"; }), "agregat", std::string(msg::kAggregateRange)},
        {ZidWith([](auto& m) { m.kabel = "6ox4"; }), "kabel", std::string(msg::kDuctText)},
        {ZidWith([](auto& m) { m.kabel = "60", m.natega = "zica"; }), "kabel",
         std::string(msg::kDuctAndTendon)},
        {ZidWith([](auto& m) { m.natega = "kabel"; }), "natega",
         std::string("Upišite uže, žica ili profilirana, a ne „kabel“."_w)},
        {ZidWith([](auto& m) { m.natega = "uze", m.promjer = "15,75"; }), "promjer",
         std::string(msg::kTendonDiameter)},
        {ZidWith([](auto& m) { m.dcDurGama = "5", m.dcDurSt = "60"; }), "dc_dur_st",
         std::string(msg::kDcDurRange)},
        {ZidWith([](auto& m) { m.dcDurAdd = "-1"; }), "dc_dur_add", std::string(msg::kDcDurRange)},
        {ZidWith([](auto& m) { m.dcDurSt = "60"; }), "dc_dur_st", std::string(msg::kDcDurRange)},
        {ZidWith([](auto& m) { m.dcDurGama = "5", m.dcDurAdd = "3", m.dcDurSt = "51"; }),
         "dc_dur_st", std::string(msg::kDcDurRange)},
        {ZidWith([](auto& m) { m.dcDurGama = "51"; }), "dc_dur_gama",
         std::string(msg::kDcDurRange)},
        // Two terms out of range: the first in the table's order is named.
        {ZidWith([](auto& m) { m.dcDurAdd = "-1", m.dcDurSt = "51"; }), "dc_dur_st",
         std::string(msg::kDcDurRange)},
        {ZidWith([](auto& m) { m.spone = "30"; }), "spone", std::string(msg::kLinkRange)},
        {ZidWith([](auto& m) { m.razredi = "XA1, XM1"; }), "razredi",
         std::string(msg::kOnlyChemicalOrAbrasion)},
    };
    ExpectRefused(cases);
}

TEST(CalculateMember, ParameterSetGivesTheEmptyDeviationAndReachesTheRecord) {
    // The set is a copy of the built-in parameters, with its own name and a dcDev of 5. It is
    // passed through a shared pointer so that the record can keep it.
    auto set = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    set->naziv = "Ispitni skup";
    set->dcDev = 5;
    project::Member m = Zid();
    const auto r = project::CalculateMember(m, set);
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.record.DeltaCdev, 5);
    EXPECT_EQ(r.record.Cnom, 35 + 5);  // XD1 S4: 35 mm
    // The record points to the set it was calculated with, which is checked here by its name.
    ASSERT_NE(r.record.Parametri, nullptr);
    EXPECT_EQ(r.record.Parametri->naziv, "Ispitni skup");
    m.odstupanje = "10";  // a member's own value wins over the set's
    // The member's 10 plus XD1's 35 gives 45, the same as without the set.
    EXPECT_EQ(project::CalculateMember(m, set).record.Cnom, 45);
}

// A JSON value of the wrong type is quoted as the table wrote it, not as the cell reads it
// (true, not da); only its member is refused, and a cell edited since is quoted as typed.
TEST(CalculateMember, JsonValueOfTheWrongTypeIsQuotedAsWritten) {
    struct Case {
        const char* element;  // the fields after oznaka
        const char* column;
        std::string_view message;
    };
    // Booleans and a fractional number are quoted in their JSON spelling ("true", "12.5"), and a
    // JSON string is quoted by its contents ("12 mm"). Each case must be refused in the column of
    // the bad value.
    const Case cases[] = {
        {R"("razredi":"XC1","promjer":true)", "promjer",
         "Promjer armature nije cijeli broj milimetara: „true“."_w},
        {R"("razredi":"XC1","promjer":12,"odstupanje":false)", "odstupanje",
         "Odstupanje Delta c,dev nije cijeli broj milimetara: „false“."_w},
        {R"("razredi":"XC1","promjer":12,"temelj":true)", "temelj",
         "Upišite podloga ili tlo, ili ostavite prazno, a ne „true“."_w},
        {R"("razredi":"XC1","promjer":12,"natega":false)", "natega",
         "Upišite uže, žica ili profilirana, a ne „false“."_w},
        {R"("razredi":"XC1","promjer":12,"spone":true)", "spone",
         "Promjer spona nije cijeli broj: „true“."_w},
        {R"("razredi":true,"promjer":12)", "razredi",
         "Nepoznat razred izloženosti „true“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, XS1 do "
         "XS3 i XF1 do XF4."_w},
        {R"("razredi":"XC1","promjer":12.5)", "promjer",
         "Promjer armature nije cijeli broj milimetara: „12.5“."_w},
        {R"("razredi":"XC1","promjer":"12 mm")", "promjer",
         "Promjer armature nije cijeli broj milimetara: „12 mm“."_w},
    };
    for (const Case& c : cases) {
        // The second member gives vijek_100 as a JSON true and promjer as a number. These are
        // types those columns accept, so it must calculate.
        const std::string json = std::string(R"([{"oznaka":"Stup",)") + c.element +
                                 R"(},{"oznaka":"Zid","razredi":"XC2","vijek_100":true,)"
                                 R"("promjer":16}])";
        project::Project p = project::ParseTable(json, true);
        ASSERT_EQ(p.members.size(), 2u);
        const auto bad = project::CalculateMember(p.members[0]);
        EXPECT_FALSE(bad.ok) << json;
        EXPECT_EQ(bad.column, c.column) << json;
        EXPECT_EQ(bad.message, text::Cp1250ToUtf8(c.message)) << json;
        EXPECT_TRUE(project::CalculateMember(p.members[1]).ok) << json;
    }

    // Greda's promjer is the string "da", which a yes/no cell would read as yes. In promjer it is
    // quoted unchanged.
    project::Project p = project::ParseTable(R"([{"oznaka":"Stup","razredi":"XC1","promjer":true},
        {"oznaka":"Greda","razredi":"XC1","promjer":"da"}])",
                                             true);
    EXPECT_EQ(project::CalculateMember(p.members[1]).message,
              "Promjer armature nije cijeli broj milimetara: „da“.");
    p.members[0].promjer = "ne";
    EXPECT_EQ(project::CalculateMember(p.members[0]).message,
              "Promjer armature nije cijeli broj milimetara: „ne“.");
}

}  // namespace
