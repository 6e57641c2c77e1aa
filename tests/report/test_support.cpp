#include "test_support.h"

#include <gtest/gtest.h>

#include "calc/cover_calculation.h"

namespace report_test {

std::filesystem::path DataFile(const std::string& name) {
    return std::filesystem::path(VS_SOURCE_DIR) / "tests" / "report" / "data" / name;
}

namespace {

TRezultatProracuna Calculate(const calc::CoverInputs& in) {
    TRezultatProracuna r;
    const auto failure = calc::CalculateCover(in, r);
    EXPECT_FALSE(failure.has_value()) << *failure;
    return r;
}

}  // namespace

TRezultatProracuna DefaultRecord() {
    return Calculate(calc::CoverInputs{});
}

TRezultatProracuna EveryLineRecord() {
    calc::CoverInputs in;
    in.classText = "XD3";
    in.diameterText = "20";
    in.life100 = true;
    in.prestressed = true;
    in.castOnSoil = true;
    return Calculate(in);
}

}  // namespace report_test
