// Time of building one calculation report in memory, and of filling templates of 100 KB, 1 MB
// and 10 MB with markers spread through them (in memory, so the disk is not measured). The
// fill must grow linearly with the size: compare the time per byte of the three sizes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/cover_calculation.h"
#include "report/calculation_report.h"
#include "report/template_report.h"

namespace {

TRezultatProracuna EveryLineRecord() {
    calc::CoverInputs in;
    in.classText = "XD3";
    in.diameterText = "20";
    in.life100 = true;
    in.prestressed = true;
    in.castOnSoil = true;
    TRezultatProracuna r;
    calc::CalculateCover(in, r);
    return r;
}

void BM_BuildCalculationReport(benchmark::State& state) {
    const auto r = EveryLineRecord();
    for (auto _ : state) {
        auto lines = report::BuildCalculationReport(r, "15.03.2024.");
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_BuildCalculationReport);

// RTF-like text of about `size` bytes: lines of prose with every marker once per 40 lines,
// mixed line breaks, so each pass finds work spread through the whole text.
std::string MakeTemplate(std::size_t size) {
    static constexpr const char* kMarkers[] = {"[RAZRED]",  "[OPIS]", "[PROMJER]", "[CMINB]",
                                               "[CMINDUR]", "[CMIN]", "[DCDEV]",   "[CNOM]",
                                               "[BETON]",   "[DATUM]"};
    std::string out;
    out.reserve(size + 200);
    for (std::size_t line = 0; out.size() < size; ++line) {
        out += "\\pard\\sa60 Zasticni sloj prema proracunu, vrijednost ";
        if (line % 4 == 0) {
            out += kMarkers[(line / 4) % 10];
        }
        out += line % 3 == 0 ? "\\par\n" : "\\par\r\n";
    }
    return out;
}

void BM_FillTemplateText(benchmark::State& state) {
    const auto r = EveryLineRecord();
    const std::string templateText = MakeTemplate(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto filled = report::FillTemplateText(templateText, r, "15.03.2024.");
        benchmark::DoNotOptimize(filled);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(templateText.size()));
}
BENCHMARK(BM_FillTemplateText)
    ->Arg(100 * 1000)
    ->Arg(1000 * 1000)
    ->Arg(10 * 1000 * 1000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
