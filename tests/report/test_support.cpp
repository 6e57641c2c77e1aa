/*
 * Builds the calculation records the report tests check their documents with. Each builder fills
 * CoverInputs from its defaults and runs the cover calculation through one local helper, which
 * marks the test failed when the calculation reports an error. DataFile locates the tests' data
 * folder from the source root, so the working directory does not matter. The builders share no
 * state, and each call computes its record anew.
 */
#include "test_support.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

#include "calc/cover_calculation.h"

namespace report_test {

std::filesystem::path DataFile(const std::string& name) {
    // VS_SOURCE_DIR has to be defined at build time as the source root.
    return std::filesystem::path(VS_SOURCE_DIR) / "tests" / "report" / "data" / name;
}

namespace {

// gtest streams the message only when the expectation fails, so *failure is read only when it
// holds a value. The test goes on after a failure, and the record returned is whatever
// CalculateCover left in r.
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

TRezultatProracuna ReductionRecord() {
    calc::CoverInputs in;
    in.classText = "XD3";
    in.strengthReduction = true;
    return Calculate(in);
}

TRezultatProracuna ClauseInputsRecord() {
    calc::CoverInputs in;
    in.classText = "XD1";
    in.diameterText = "25";
    in.slab = true;
    in.qualityControl = true;
    in.bundle = 2;
    in.aggregate = 40;
    in.dcDurGamma = 10;
    in.dcDurSt = 5;
    in.dcDurAdd = 0;
    in.unevenSurface = true;
    in.link = 10;
    in.castOnBlinding = true;
    return Calculate(in);
}

TRezultatProracuna TendonRecord() {
    calc::CoverInputs in;
    in.classText = "XC4";
    in.tendon = calc::Tendon::Strand;
    // The diameter is given as text with a decimal comma.
    in.diameterText = "15,7";
    in.strengthReduction = true;
    in.link = 8;
    return Calculate(in);
}

TRezultatProracuna ParameterSetRecord() {
    const auto reading = calc::ParseParameters(
        R"({"naziv": "Probni skup", "tablica_4_4N": {"XC3": [10, 15, 20, 30, 35, 40]},
            "dc_dev": 5, "k_primjena": "c_nom"})",
        "probni.json");
    // A parse failure throws with the parser's message instead of going on with the defaults.
    if (!reading.parameters) {
        throw std::runtime_error(reading.error);
    }
    calc::CoverInputs in;
    in.classText = "XC3";
    in.deltaCdevText = "5";
    in.castOnBlinding = true;
    // The parsed set is copied into a shared pointer to const, the form CoverInputs.parameters
    // takes here.
    in.parameters = std::make_shared<const calc::DesignParameters>(*reading.parameters);
    return Calculate(in);
}

TRezultatProracuna Edition2023Record() {
    calc::CoverInputs in;
    in.classText = "XS1";
    in.ercText = "XRC 3, XRDS 1,5";
    in.serviceLife = 30;
    in.improvedExecution = true;
    in.prestressed = true;
    in.qualityControl = true;
    in.slab = true;
    in.link = 8;
    in.parameters = calc::EditionParameters(calc::kEdition2023);
    return Calculate(in);
}

}  // namespace report_test
