/*
 * Checks the report built from a GoverningCover, the calculation over a list of exposure classes.
 * With one class its text must equal the report of the governing record alone. With several it
 * adds a list row and a governing-class row, and chemical and abrasion classes also show in the
 * strength-class row and the trace. Each cover is computed from class text alone, with every other
 * input left at its default.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "calc/governing.h"
#include "report/calculation_report.h"

namespace {

calc::GoverningCover Cover(const char* classes) {
    calc::CoverInputs in;
    in.classText = classes;
    calc::GoverningCover cover;
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A failed calculation is recorded and the cover is still returned.
    EXPECT_EQ(calc::CalculateGoverningCover(in, cover), std::nullopt);
    return cover;
}

TEST(ClassListReport, OneClassIsTheCalculationReport) {
    // The padded, lower-case text is accepted and treated as a single class.
    const calc::GoverningCover cover = Cover(" xc3 ");
    EXPECT_EQ(report::BuildCalculationReport(cover, "1.2.2025.").Text(),
              report::BuildCalculationReport(cover.record, "1.2.2025.").Text());
}

TEST(ClassListReport, SeveralClassesShowTheListAndTheGoverningOne) {
    const calc::GoverningCover cover = Cover("XC4+XF1");
    const auto lines = report::BuildCalculationReport(cover, "1.2.2025.").Lines();
    const auto single = report::BuildCalculationReport(cover.record, "1.2.2025.").Lines();
    // The input joined the classes with "+", yet the row lists them separated by ", ".
    const std::string listRow =
        "\\pard\\intbl\\sa60 Razredi izlo\\'9eenosti\\cell\\pard\\intbl\\sa60 XC4, XF1\\cell\\row";
    const std::string governingRow =
        "\\pard\\intbl\\sa60 Mjerodavni razred (najve\\'e6i c_min,dur)\\cell\\pard\\intbl\\sa60 "
        "{\\b XF1}\\cell\\row";
    const auto at = std::find(lines.begin(), lines.end(), listRow);
    ASSERT_NE(at, lines.end());
    // Guards the dereference below: the governing row sits two lines after the list row, so at + 2
    // must exist.
    ASSERT_LT(at + 2, lines.end());
    EXPECT_EQ(*(at + 2), governingRow);
    // One more row (two lines) than the report of the governing record alone.
    EXPECT_EQ(lines.size(), single.size() + 2);
}

// XA counts for the strength class, XM for the abrasion step; both stay in the list row.
TEST(ClassListReport, ChemicalAndAbrasionClassesShowInListStrengthAndTrace) {
    const calc::GoverningCover cover = Cover("XC4, XA3, XM3");
    const auto lines = report::BuildCalculationReport(cover, "1.2.2025.").Lines();
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(
        has("\\pard\\intbl\\sa60 Razredi izlo\\'9eenosti\\cell\\pard\\intbl\\sa60 XC4, XA3, "
            "XM3\\cell\\row"));
    EXPECT_TRUE(
        has("\\pard\\intbl\\sa60 Habanje (mjerodavni razred)\\cell\\pard\\intbl\\sa60 "
            "XM3\\cell\\row"));
    EXPECT_TRUE(
        has("\\pard\\fi-284\\li284\\sa60 - Habanje XM3 (\\'e8l. 4.4.1.2(13)): c_min +15 mm "
            "= 45 mm\\par"));
    EXPECT_TRUE(
        has("\\pard\\intbl\\sa60 Minimalni razred \\'e8vrsto\\'e6e "
            "betona\\cell\\pard\\intbl\\sa60 {\\b C35/45}\\cell\\row"));
}

}  // namespace
