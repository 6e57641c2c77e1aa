// The structural-class part of the trace adds up for every class and every combination of the
// class modifications: a step in millimetres is the change the table gives, and a step by
// classes ends at the table cell of the class it names.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/exposure_tables.h"
#include "calc/parameters.h"
#include "report/trace_text.h"
#include "text/encoding.h"
#include "text/line_list.h"

namespace {

// Splits the trace text into lines and converts each from CP1250 to UTF-8, so the patterns and
// expected literals in this file, which contain č and š, match the trace byte for byte.
std::vector<std::string> TraceLines(const TRezultatProracuna& r) {
    text::LineList lines;
    lines.SetText(report::TraceText(r));
    std::vector<std::string> out;
    for (const auto& line : lines.Lines()) {
        out.push_back(text::Cp1250ToUtf8(line));
    }
    return out;
}

// std::stoi accepts a leading sign, so captured steps such as "+2" and "-5" give 2 and -5; the
// patterns only capture optionally signed digits.
int Number(const std::string& text) {
    return std::stoi(text);
}

// Checks the lines from the basic c_min,dur to c_min,dur of one trace; tells what it found.
void ExpectDurabilityStepsAddUp(const TRezultatProracuna& r, const std::string& what) {
    const calc::DesignParameters& p = calc::BuiltInParameters();
    const std::regex base(
        R"(^Osnovni c_min,dur za \S+ \(razred konstrukcije S4, tablica 4\.4N\) = (\d+) mm$)");
    // Matches a step given in millimetres, such as "Razred čvrstoće >= C45/55: -1 razred
    // konstrukcije = -5 mm", and captures only the millimetre change; a step line without the "= N
    // mm" tail is not matched.
    const std::regex millimetreStep(R"(^.*: [+-]\d+ razred\S* konstrukcije = ([+-]\d+) mm$)");
    const std::regex steelStep(R"(^.*\(tablica 4\.5N\): ([+-]\d+) mm$)");
    const std::regex total(R"(^c_min,dur = (\d+) mm$)");
    const std::regex classSum(
        R"(^Razred konstrukcije \(tablica 4\.3N\): S4((?: [+-]\d+)+) = S(\d+)$)");
    const std::regex cell(R"(^c_min,dur \(tablica (4\.[45]N)[^)]*, (\S+), S(\d+)\) = (\d+) mm$)");
    // Stays empty until the base line is seen, so a step before it stops the check, and a total
    // without it fails the comparison.
    std::optional<int> sum;
    // Zero means no class-sum line was seen, and the cell must then be read at S4.
    int traced = 0;
    // Set by either ending, the total line or the cell line; a trace with neither fails at the
    // end.
    bool ended = false;
    for (const auto& line : TraceLines(r)) {
        std::smatch m;
        if (std::regex_match(line, m, base)) {
            sum = Number(m[1]);
        } else if (std::regex_match(line, m, millimetreStep) ||
                   std::regex_match(line, m, steelStep)) {
            ASSERT_TRUE(sum) << what << ": " << line;
            *sum += Number(m[1]);
        } else if (std::regex_match(line, m, total)) {
            EXPECT_EQ(sum, Number(m[1])) << what << ": " << report::TraceText(r);
            EXPECT_EQ(Number(m[1]), r.CminDur) << what;
            ended = true;
        } else if (std::regex_match(line, m, classSum)) {
            const std::regex step(R"([+-]\d+)");
            const std::string steps = m[1];
            // Example: "S4 +2 -1 = S5" gives 4 + 2 - 1 = 5, which must equal the class named after
            // "=".
            int structural = 4;
            for (auto it = std::sregex_iterator(steps.begin(), steps.end(), step);
                 it != std::sregex_iterator(); ++it) {
                structural += Number(it->str());
            }
            EXPECT_EQ(structural, Number(m[2])) << what << ": " << line;
            traced = structural;
        } else if (std::regex_match(line, m, cell)) {
            // Table 4.5N is used when the cell line names it, otherwise 4.4N; at() throws if the
            // class code is not in the table.
            const auto& table = m[1] == "4.5N" ? p.tablica45N : p.tablica44N;
            const int structural = Number(m[3]);
            EXPECT_EQ(structural, traced == 0 ? 4 : traced) << what << ": " << line;
            EXPECT_EQ(calc::CminDurAt(table.at(m[2]), structural), Number(m[4])) << what;
            // Both endings also tie the traced value to the c_min,dur field of the result.
            EXPECT_EQ(Number(m[4]), r.CminDur) << what;
            ended = true;
        }
    }
    EXPECT_TRUE(ended) << what << ": no c_min,dur line in\n" << report::TraceText(r);
}

TEST(TraceSums, EveryClassAndModificationAddsUpToCminDur) {
    for (const auto& [code, row] : calc::BuiltInParameters().tablica44N) {
        // Bits 1, 2, 4, 8 and 16 switch the five modifications, so 32 masks cover every
        // combination; mask 19 = 1 + 2 + 16 sets life100, strengthReduction and qualityControl.
        for (int mask = 0; mask < 32; ++mask) {
            calc::CoverInputs in;
            in.classText = code;
            in.life100 = (mask & 1) != 0;
            in.strengthReduction = (mask & 2) != 0;
            in.prestressed = (mask & 4) != 0;
            in.slab = (mask & 8) != 0;
            in.qualityControl = (mask & 16) != 0;
            TRezultatProracuna r;
            // Success is std::nullopt; a returned message fails the test with the class code.
            ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt) << code;
            ExpectDurabilityStepsAddUp(r, code + " mask " + std::to_string(mask));
        }
    }
}

// X0 gives 10 mm at S3 and S4: the reduction is traced as the class it gives and the cell read,
// not as the 5 mm step above S4.
TEST(TraceSums, UnevenRowIsTracedByClasses) {
    calc::CoverInputs in;
    in.classText = "X0";
    in.strengthReduction = true;
    TRezultatProracuna r;
    ASSERT_EQ(calc::CalculateCover(in, r), std::nullopt);
    // The reduction line has no "= N mm" tail, so the first test's millimetre pattern skips it and
    // the value is checked through the class sum and the cell; c_min = max(16, 10, 10) = 16 and
    // c_nom = 16 + 10 = 26.
    EXPECT_EQ(TraceLines(r),
              (std::vector<std::string>{
                  "Osnovni c_min,dur za X0 (razred konstrukcije S4, tablica 4.4N) = 10 mm",
                  "Razred čvrstoće >= C30/37: -1 razred konstrukcije",
                  "Razred konstrukcije (tablica 4.3N): S4 -1 = S3",
                  "c_min,dur (tablica 4.4N, X0, S3) = 10 mm",
                  "c_min,b (prionjivost, pojedinačna šipka) = promjer = 16 mm",
                  "c_min = max(c_min,b; c_min,dur; 10 mm) = 16 mm",
                  "c_nom = c_min + Delta c_dev = 16 + 10 = 26 mm",
              }));
}

}  // namespace
