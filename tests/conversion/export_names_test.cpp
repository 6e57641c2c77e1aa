// Where a report export writes: the chosen name and the selected file type give the report
// file, its format, and on the Word path the temporary and the fallback RTF names.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "conversion/export_names.h"

namespace {

using conversion::ReportFormat;

struct PlanCase {
    const char* chosen;
    int entry;
    const char* report;
    ReportFormat format;
    int saveFormat;
    bool appended;
    const char* temporary;  // "" on the RTF path, as is the fallback
    const char* fallback;
};

void PrintTo(const PlanCase& row, std::ostream* os) {
    *os << row.chosen << " / " << row.entry;
}

class PlanExportTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanExportTest, GivesTheFilesOfTheExport) {
    const PlanCase& row = GetParam();
    const conversion::ExportPlan plan = conversion::PlanExport(row.chosen, row.entry);
    EXPECT_EQ(plan.reportFile.native(), row.report);
    EXPECT_EQ(plan.format, row.format);
    if (row.format != ReportFormat::Rtf) {
        EXPECT_EQ(plan.saveFormat, row.saveFormat);
    }
    EXPECT_EQ(plan.extensionAppended, row.appended);
    EXPECT_EQ(plan.temporaryFile.native(), row.temporary);
    EXPECT_EQ(plan.fallbackFile.native(), row.fallback);
}

constexpr auto R = ReportFormat::Rtf;
constexpr auto X = ReportFormat::Docx;
constexpr auto D = ReportFormat::Doc;
constexpr auto P = ReportFormat::Pdf;

INSTANTIATE_TEST_SUITE_P(
    Names, PlanExportTest,
    testing::Values(
        PlanCase{"/p/zid", 1, "/p/zid.rtf", R, 0, true, "", ""},
        PlanCase{"/p/zid", 2, "/p/zid.docx", X, 12, true, "/p/zid_privremeno.rtf", "/p/zid.rtf"},
        PlanCase{"/p/zid", 3, "/p/zid.doc", D, 0, true, "/p/zid_privremeno.rtf", "/p/zid.rtf"},
        PlanCase{"/p/zid.docx", 1, "/p/zid.docx", X, 12, false, "/p/zid_privremeno.rtf",
                 "/p/zid.rtf"},
        PlanCase{"/p/zid.DOC", 2, "/p/zid.DOC", D, 0, false, "/p/zid_privremeno.rtf", "/p/zid.rtf"},
        PlanCase{"/p/zid.RTF", 3, "/p/zid.RTF", R, 0, false, "", ""},
        PlanCase{"/p/zid.txt", 1, "/p/zid.txt.rtf", R, 0, true, "", ""},
        PlanCase{"/p/zid.txt", 2, "/p/zid.txt.docx", X, 12, true, "/p/zid.txt_privremeno.rtf",
                 "/p/zid.txt.rtf"},
        PlanCase{"/x/faza.2/zid", 2, "/x/faza.2/zid.docx", X, 12, true,
                 "/x/faza.2/zid_privremeno.rtf", "/x/faza.2/zid.rtf"},
        PlanCase{"/p/Izvjestaj_Valdorin_Sloj", 1, "/p/Izvjestaj_Valdorin_Sloj.rtf", R, 0, true, "",
                 ""},
        // Mixed capitals, an index outside the three entries, a bare dot, a Windows separator
        // (an ordinary character here) and a name that is all extension.
        PlanCase{"/p/Zid.DocX", 1, "/p/Zid.DocX", X, 12, false, "/p/Zid_privremeno.rtf",
                 "/p/Zid.rtf"},
        PlanCase{"/p/zid", 7, "/p/zid.rtf", R, 0, true, "", ""},
        PlanCase{"/p/zid.", 3, "/p/zid..doc", D, 0, true, "/p/zid._privremeno.rtf", "/p/zid..rtf"},
        PlanCase{"/p/a.docx\\zid", 1, "/p/a.docx\\zid.rtf", R, 0, true, "", ""},
        PlanCase{"/p/.doc", 1, "/p/.doc", D, 0, false, "/p/_privremeno.rtf", "/p/.rtf"},
        // The fourth entry, PDF: the same naming as the Word formats, and ".pdf" typed in any
        // letters decides over the selected entry as the others do.
        PlanCase{"/p/zid", 4, "/p/zid.pdf", P, 17, true, "/p/zid_privremeno.rtf", "/p/zid.rtf"},
        PlanCase{"/p/zid.PDF", 1, "/p/zid.PDF", P, 17, false, "/p/zid_privremeno.rtf",
                 "/p/zid.rtf"},
        PlanCase{"/p/zid.pdf", 2, "/p/zid.pdf", P, 17, false, "/p/zid_privremeno.rtf",
                 "/p/zid.rtf"},
        PlanCase{"/p/zid.docx", 4, "/p/zid.docx", X, 12, false, "/p/zid_privremeno.rtf",
                 "/p/zid.rtf"},
        PlanCase{"/p/zid.txt", 4, "/p/zid.txt.pdf", P, 17, true, "/p/zid.txt_privremeno.rtf",
                 "/p/zid.txt.rtf"},
        PlanCase{"/p/zid.RTF", 4, "/p/zid.RTF", R, 0, false, "", ""}));

}  // namespace
