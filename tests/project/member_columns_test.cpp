// The member table's list of columns and the table reader and writer agree: every column is
// written under its name and read back into its own cell, under every header a table may give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "project/member_columns.h"
#include "project/table_io.h"
#include "text/literal.h"

namespace {

using namespace text::literals;
using project::kMemberColumns;
using project::Member;

// A member with a cell of its own in every column ("c0", "c1", …).
Member EveryCellFilled() {
    Member m;
    for (std::size_t c = 0; c < kMemberColumns.size(); ++c) {
        project::CellOf(m, kMemberColumns[c]) = "c" + std::to_string(c);
    }
    return m;
}

// A table with every column filled is written under the header names in their order and read
// back cell for cell; the table read is written again byte for byte, also where a second member
// leaves the optional columns empty.
TEST(MemberColumns, TableWithEveryColumnIsWrittenAndReadBackIdentically) {
    project::Project p;
    p.members = {EveryCellFilled(), Member{"Zid", "XC2", "16", "", "", "", "", ""}};
    const std::string csv = project::FormatCsv(p);
    const std::string header =
        "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;kontrola;"
        "neravno;snop;agregat;kabel;natega;dc_dur_gama;dc_dur_st;dc_dur_add;spone;erc;vijek\r\n";
    ASSERT_EQ(csv.substr(0, header.size()), header);
    EXPECT_EQ(csv.substr(header.size()),
              "c0;c1;c2;c3;c4;c5;c6;c7;c8;c9;c10;c11;c12;c13;c14;c15;c16;c17;c18;c19;c20\r\n"
              "Zid;XC2;16;;;;;;;;;;;;;;;;;;\r\n");
    for (const std::string& written : {csv, project::FormatCsvUtf8(p)}) {
        const project::Project back = project::ParseTable(written, false);
        EXPECT_EQ(back.members, p.members);
        EXPECT_EQ(project::FormatCsv(back), csv);
    }
}

// Each column is found under its name in capitals, its window title, and its further
// spellings: the table of the list's own headers, then headers a person or a spreadsheet gives.
TEST(MemberColumns, EveryAcceptedHeaderNamesItsColumn) {
    struct Case {
        std::string header;
        std::size_t column;
    };
    std::vector<Case> cases;
    for (std::size_t c = 0; c < kMemberColumns.size(); ++c) {
        std::string upper = kMemberColumns[c].key;
        for (char& ch : upper) {
            ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
        }
        cases.push_back({upper, c});
        cases.push_back({kMemberColumns[c].title, c});
        for (const char* spelling : kMemberColumns[c].spellings) {
            if (spelling != nullptr) {
                cases.push_back({spelling, c});
            }
        }
    }
    const auto at = [](std::string_view key) { return project::MemberColumnIndex(key); };
    for (const Case& more : std::vector<Case>{{"Vijek 100", at("vijek_100")},
                                              {"vijek-100", at("vijek_100")},
                                              {"Ploča", at("ploca")},
                                              {"DC DUR ST", at("dc_dur_st")},
                                              {"Odstupanje (mm)", at("odstupanje")},
                                              {"Δc,dev (mm)", at("odstupanje")},
                                              {"Spone φ (mm)", at("spone")}}) {
        cases.push_back(more);
    }
    for (const Case& c : cases) {
        // The required columns under their names, the one tried under its header.
        std::string header;
        std::string row;
        for (std::size_t r = 0; r < kMemberColumns.size(); ++r) {
            if (r != c.column && kMemberColumns[r].presence == project::Presence::Required) {
                header += std::string(kMemberColumns[r].key) + ";";
                row += "r;";
            }
        }
        const std::string table = header + c.header + "\r\n" + row + "v\r\n";
        const project::Project p = project::ParseTable(table, false);
        ASSERT_EQ(p.members.size(), 1u) << c.header;
        EXPECT_EQ(project::CellOf(p.members[0], kMemberColumns[c.column]), "v") << c.header;
        EXPECT_TRUE(p.extraColumns.empty()) << c.header;
    }
}

// A member's JSON keys are the same header names.
TEST(MemberColumns, JsonKeysAreTheHeaderNames) {
    std::string json = "[{";
    for (std::size_t c = 0; c < kMemberColumns.size(); ++c) {
        json += std::string(c == 0 ? "" : ",") + "\"" + kMemberColumns[c].key + "\":\"c" +
                std::to_string(c) + "\"";
    }
    const project::Project p = project::ParseTable(json + "}]", true);
    ASSERT_EQ(p.members.size(), 1u);
    EXPECT_EQ(p.members[0], EveryCellFilled());
}

}  // namespace
