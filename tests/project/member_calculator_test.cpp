// A run's calculator gives each member exactly what CalculateMember gives it, repeats and all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/member.h"
#include "project/member_calculator.h"
#include "report/trace_text.h"

namespace {

project::Member Cells(std::string oznaka, std::string razredi, std::string promjer,
                      std::string temelj = {}) {
    project::Member m;
    m.oznaka = std::move(oznaka);
    m.razredi = std::move(razredi);
    m.promjer = std::move(promjer);
    m.temelj = std::move(temelj);
    return m;
}

void ExpectSame(const project::MemberResult& a, const project::MemberResult& b,
                const std::string& what) {
    EXPECT_EQ(a.ok, b.ok) << what;
    EXPECT_EQ(a.column, b.column) << what;
    EXPECT_EQ(a.message, b.message) << what;
    EXPECT_EQ(a.classes, b.classes) << what;
    EXPECT_EQ(a.governing, b.governing) << what;
    EXPECT_EQ(a.record.Cnom, b.record.Cnom) << what;
    EXPECT_EQ(a.record.Cmin, b.record.Cmin) << what;
    EXPECT_EQ(a.record.NacinTemelja, b.record.NacinTemelja) << what;
    EXPECT_EQ(a.record.Opis, b.record.Opis) << what;
    EXPECT_EQ(report::TraceText(a.record), report::TraceText(b.record)) << what;
}

// Repeats differ in their names only; a member without a name fails whatever its other cells
// share with a named one; cells that differ only where the cell ends ("1" + "2" against "12" +
// "") are different members; a cell the reader refused keeps its own message.
TEST(MemberCalculator, GivesWhatCalculateMemberGives) {
    std::vector<project::Member> members = {
        Cells("Zid 1", "XC1", "12"),      Cells("Zid 2", "XC1", "12"),
        Cells(" ", "XC1", "12"),          Cells("Zid 3", "XC1", "12"),
        Cells("Ploča", "XC4, XF1", "16"), Cells("Ploča 2", "XC4, XF1", "16", "tlo"),
        Cells("A", "XC1", "1", "2"),      Cells("B", "XC1", "12", ""),
        Cells("Greda", "XC1", "abc"),     Cells("Greda 2", "XC1", "abc"),
    };
    project::Member refused = Cells("Stup", "XC1", "12");
    refused.notes.push_back({project::kColumnPromjer, "12", "Promjer nije pročitan.", ""});
    members.push_back(refused);
    project::MemberCalculator calculator;
    for (int round = 0; round < 2; ++round) {
        for (const auto& m : members) {
            ExpectSame(calculator.Calculate(m), project::CalculateMember(m),
                       m.oznaka + "|" + m.promjer + "|" + m.temelj);
        }
    }
}

// What the window keeps of a member: the same outcome without the trace and the description.
TEST(ForgetTrace, LeavesTheOutcomeWithoutTraceAndDescription) {
    project::MemberResult r = project::CalculateMember(Cells("Ploča", "XC4, XF1", "16"));
    project::MemberResult kept = r;
    project::ForgetTrace(kept);
    EXPECT_TRUE(report::TraceText(kept.record).empty());
    EXPECT_TRUE(kept.record.Opis.empty());
    kept.record.Postupak = r.record.Postupak;
    kept.record.Koraci = r.record.Koraci;
    kept.record.Opis = r.record.Opis;
    ExpectSame(kept, r, "ploča");
    EXPECT_EQ(kept.record.CminDur, r.record.CminDur);
}

}  // namespace
