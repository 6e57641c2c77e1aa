// Time of one cover calculation, for the window's default inputs, for a case that takes
// every optional step of the trace, for a member with every input of clause 4.4.1, and for one
// under EN 1992-1-1:2023.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/governing.h"
#include "calc/parameters.h"

namespace {

void BM_CalculateDefaults(benchmark::State& state) {
    const calc::CoverInputs in;
    TRezultatProracuna r;
    for (auto _ : state) {
        auto failure = calc::CalculateCover(in, r);
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalculateDefaults);

void BM_CalculateEveryStep(benchmark::State& state) {
    calc::CoverInputs in;
    in.classText = "XD3";
    in.diameterText = " 20 ";
    in.life100 = true;
    in.strengthReduction = true;
    in.prestressed = true;
    in.castOnSoil = true;
    TRezultatProracuna r;
    for (auto _ : state) {
        auto failure = calc::CalculateCover(in, r);
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_CalculateEveryStep);

// A member with every input of clause 4.4.1 at once, several classes with XA and XM, links and
// a parameter set other than the built-in one: the cost against BM_CalculateEveryStep.
void BM_CalculateEveryInput(benchmark::State& state) {
    calc::CoverInputs in;
    in.classText = "XC4, XD1, XF2, XA2, XM2";
    in.diameterText = "25";
    in.life100 = true;
    in.strengthReduction = true;
    in.castOnBlinding = true;
    in.slab = true;
    in.qualityControl = true;
    in.unevenSurface = true;
    in.bundle = 2;
    in.aggregate = 40;
    in.dcDurGamma = 5;
    in.dcDurSt = 0;
    in.dcDurAdd = 5;
    in.link = 10;
    auto reading = calc::ParseParameters(R"({"naziv": "Probni", "k_primjena": "c_nom"})", "p");
    in.parameters = std::make_shared<const calc::DesignParameters>(*reading.parameters);
    calc::GoverningCover cover;
    for (auto _ : state) {
        auto failure = calc::CalculateGoverningCover(in, cover);
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(cover);
    }
}
BENCHMARK(BM_CalculateEveryInput);

// Under the built-in EN 1992-1-1:2023 set: a list with an abrasion class, the ERC, a 30-year
// life, improved execution, prestressing, quality assurance, an uneven surface and links.
void BM_Calculate2023(benchmark::State& state) {
    calc::CoverInputs in;
    in.parameters = calc::EditionParameters(calc::kEdition2023);
    in.classText = "XC4, XS1, XM2";
    in.ercText = "XRC 3, XRDS 1,5";
    in.serviceLife = 30;
    in.improvedExecution = true;
    in.prestressed = true;
    in.qualityControl = true;
    in.unevenSurface = true;
    in.slab = true;
    in.link = 8;
    calc::GoverningCover cover;
    for (auto _ : state) {
        auto failure = calc::CalculateGoverningCover(in, cover);
        benchmark::DoNotOptimize(failure);
        benchmark::DoNotOptimize(cover);
    }
}
BENCHMARK(BM_Calculate2023);

// Reading a parameter file that changes a table, as the member table does once per run.
void BM_ParseParameterFile(benchmark::State& state) {
    const std::string file = calc::PrintParameters(calc::BuiltInParameters());
    for (auto _ : state) {
        auto reading = calc::ParseParameters(file, "p");
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_ParseParameterFile);

void BM_CalculateRejected(benchmark::State& state) {
    calc::CoverInputs in;
    in.diameterText = "16,5";
    TRezultatProracuna r;
    for (auto _ : state) {
        auto failure = calc::CalculateCover(in, r);
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(BM_CalculateRejected);

}  // namespace
