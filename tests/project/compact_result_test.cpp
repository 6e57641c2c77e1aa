// What a table of many members keeps of each result: every cell of the project window's result
// columns, a failure's column and message and the comparison of the editions read from the
// compact result exactly as from the whole result it was made from.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/parameters.h"
#include "project/compact_result.h"
#include "project/edition_compare.h"
#include "project/result_fields.h"
#include "project/results_table.h"

namespace {

// One member row and the set it is calculated under; the set pointer, null in most cases, is
// handed unchanged to CalculateMember and CompareMember.
struct Case {
    const char* what;
    project::Member member;
    std::shared_ptr<const calc::DesignParameters> set;
};

// The member is taken by value, so the brace-initialised row is copied and only the cell named by
// the pointer to member changes; the cases use it for spone and erc, which the eight positional
// cells do not reach.
project::Member WithCell(project::Member m, std::string project::Member::*cell, const char* text) {
    m.*cell = text;
    return m;
}

// Each case takes a different path through the calculation: a failing promjer cell ("abc"), an
// empty name, the 2023 set with and without an erc cell, and an erc value under the null set; the
// two 2023 cases share one set.
std::vector<Case> Cases() {
    const auto set2023 = calc::EditionParameters(calc::kEdition2023);
    return {
        {"one class", {"Zid", "XC3", "16", "", "", "", "", ""}, nullptr},
        {"class list with links",
         WithCell({"Greda", "XC4, XF1", "20", "", "", "", "", ""}, &project::Member::spone, "8"),
         nullptr},
        {"abrasion governs", {"Pod", "XC3, XM2", "12", "5", "da", "", "", ""}, nullptr},
        {"against soil", {"Temelj", "XC2", "16", "", "", "", "", "tlo"}, nullptr},
        {"reduced class", {"Ploča", "XD3", "10", "", "", "da", "", ""}, nullptr},
        {"a cell in error", {"Stup", "XC3", "abc", "", "", "", "", ""}, nullptr},
        {"no name", {"", "XC3", "16", "", "", "", "", ""}, nullptr},
        {"2023 edition",
         WithCell({"Zid", "XC3", "16", "", "", "", "", ""}, &project::Member::erc, "XRC 3"),
         set2023},
        {"2023 edition without resistance class",
         {"Zid", "XC3", "16", "", "", "", "", ""},
         set2023},
        {"2023 only refuses",
         WithCell({"Zid", "XC3", "16", "", "", "", "", ""}, &project::Member::erc, "XRC 9"),
         nullptr},
    };
}

// All three fields of a cell must agree; where names the case and column, so a failure points at
// the cell.
void ExpectSameCell(const project::ResultCell& kept, const project::ResultCell& whole,
                    const std::string& where) {
    EXPECT_EQ(kept.number, whole.number) << where;
    EXPECT_EQ(kept.text, whole.text) << where;
    EXPECT_EQ(kept.strong, whole.strong) << where;
}

// The compact result of r shows what r shows.
void ExpectKeeps(const project::MemberResult& r, const std::string& what) {
    // A compact result keeps a failure's texts only, so an ok result must give empty Column and
    // Message, not the whole result's column and message.
    const project::CompactResult kept = project::Compact(r);
    EXPECT_EQ(kept.ok, r.ok) << what;
    EXPECT_EQ(kept.Column(), r.ok ? "" : r.column) << what;
    EXPECT_EQ(kept.Message(), r.ok ? "" : r.message) << what;
    // The cells are compared only for ok results, column by column: the window reads them from the
    // compact result, the whole result through its field.
    if (r.ok) {
        for (const project::ResultField* column : project::kWindowResultColumns) {
            ExpectSameCell(project::WindowResultCell(*column, kept),
                           project::ResultFieldCell(*column, r), what + ", " + column->key);
        }
    }
    const auto covers = kept.Izdanja();
    // ASSERT returns from this helper when only one side has a comparison, so neither covers nor
    // r.izdanja is dereferenced while empty.
    ASSERT_EQ(covers.has_value(), r.izdanja.has_value()) << what;
    if (covers) {
        EXPECT_EQ(covers->cnom2004, r.izdanja->cnom2004) << what;
        EXPECT_EQ(covers->cnom2023, r.izdanja->cnom2023) << what;
        EXPECT_EQ(covers->error2004, r.izdanja->error2004) << what;
        EXPECT_EQ(covers->error2023, r.izdanja->error2023) << what;
    }
}

TEST(CompactResultTest, ShowsWhatTheWholeResultShows) {
    for (const Case& c : Cases()) {
        // Each case is checked twice: calculated alone, where the compact result must have no
        // comparison either, and compared under both editions.
        ExpectKeeps(project::CalculateMember(c.member, c.set), c.what);
        ExpectKeeps(project::CompareMember(c.member, c.set), std::string(c.what) + ", compared");
    }
}

// The cases reach what the compact result keeps apart or may leave empty.
TEST(CompactResultTest, CasesReachEveryKindOfCell) {
    // Each flag is set once any case reaches that kind of cell, so the cases cannot lose a kind of
    // cell without this test failing.
    bool links = false;
    bool refusedOneEdition = false;
    bool withoutStructuralClass = false;
    for (const Case& c : Cases()) {
        const project::MemberResult r = project::CompareMember(c.member, c.set);
        links = links || (r.ok && r.record.PromjerSpone > 0);
        // True when exactly one edition gave a cover and the other refused the member.
        refusedOneEdition = refusedOneEdition ||
                            (r.izdanja->cnom2004.has_value() != r.izdanja->cnom2023.has_value());
        withoutStructuralClass =
            withoutStructuralClass || (r.ok && r.record.RazredKonstrukcije == 0);
    }
    EXPECT_TRUE(links);
    EXPECT_TRUE(refusedOneEdition);
    EXPECT_TRUE(withoutStructuralClass);
}

// Turned off, the comparison is gone as from a result calculated without it; a failure's
// texts stay.
TEST(CompactResultTest, ForgettingTheComparisonKeepsTheRest) {
    for (const Case& c : Cases()) {
        // The same case compared and calculated alone must leave equal failure texts once the
        // comparison is forgotten.
        project::CompactResult kept = project::Compact(project::CompareMember(c.member, c.set));
        kept.ForgetComparison();
        const project::MemberResult alone = project::CalculateMember(c.member, c.set);
        EXPECT_FALSE(kept.Izdanja().has_value()) << c.what;
        EXPECT_EQ(kept.Column(), alone.ok ? "" : alone.column) << c.what;
        EXPECT_EQ(kept.Message(), alone.ok ? "" : alone.message) << c.what;
    }
}

}  // namespace
