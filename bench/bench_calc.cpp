// Time of one cover calculation, for the window's default inputs and for a case that takes
// every optional step of the trace.
#include <benchmark/benchmark.h>

#include "calc/cover_calculation.h"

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
