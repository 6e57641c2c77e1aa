// The building table in memory: reading a CSV table, calculating its members and building the
// summary report, at 1,000 and 10,000 members (per whole table).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/parameters.h"
#include "project/member.h"
#include "project/summary_report.h"
#include "project/table_io.h"

namespace {

std::string Table(int n) {
    const char* const classes[] = {"XC2", "XC1", "XC4, XF1", "XD3+XC4", "XD1 XC3", "XC3"};
    const char* const diameters[] = {"20", "16", "12", "16", "20", "12"};
    std::string csv = "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n";
    for (int i = 0; i < n; ++i) {
        csv += "Element " + std::to_string(i) + ";" + classes[i % 6] + ";" + diameters[i % 6] +
               ";10;" + (i % 5 == 0 ? "da" : "") + ";" + (i % 7 == 0 ? "da" : "") + ";;" +
               (i % 6 == 0 ? "tlo" : "") + "\r\n";
    }
    return csv;
}

void BM_ParseTable(benchmark::State& state) {
    const std::string csv = Table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::ParseTable(csv, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseTable)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same table in UTF-8, every name with a letter Windows-1250 lacks ("Ø"): each name keeps its
// exact text beside the Windows-1250 cell.
void BM_ParseTableUtf8(benchmark::State& state) {
    std::string csv = Table(static_cast<int>(state.range(0)));
    for (std::size_t at = csv.find("Element "); at != std::string::npos;
         at = csv.find("Element ", at + 1)) {
        csv.replace(at, 8, "Element \xC3\x98");
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::ParseTable(csv, false));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseTableUtf8)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CalculateMembers(benchmark::State& state) {
    const project::Project p = project::ParseTable(Table(static_cast<int>(state.range(0))), false);
    for (auto _ : state) {
        std::vector<project::MemberResult> results;
        results.reserve(p.members.size());
        for (const auto& m : p.members) {
            results.push_back(project::CalculateMember(m));
        }
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CalculateMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One member at a time: the plain one of the table above, and one that uses every input of the
// clause at once (a class list with XF, XA and XM, 100 years, reduction, slab, quality control,
// a bundle, a large aggregate, the three Delta c_dur terms, an uneven surface, links, a
// foundation on soil) with a parameter set that is not the built-in one.
void BM_CalculateOneMember(benchmark::State& state) {
    project::Member m;
    m.oznaka = "Greda";
    m.razredi = "XC4";
    m.promjer = "16";
    std::shared_ptr<const calc::DesignParameters> set;
    if (state.range(0) == 1) {
        m.razredi = "XC4, XF1, XA2, XM2";
        m.vijek100 = "da";
        m.smanjenje = "da";
        m.ploca = "da";
        m.kontrola = "da";
        m.snop = "3";
        m.agregat = "40";
        m.dcDurGama = "10";
        m.dcDurSt = "5";
        m.dcDurAdd = "5";
        m.neravno = "da";
        m.spone = "10";
        m.temelj = "tlo";
        auto changed = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
        changed->naziv = "Mjerenje";
        changed->dcDev = 5;
        set = changed;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::CalculateMember(m, set));
    }
    state.SetLabel(state.range(0) == 1 ? "every input" : "plain");
}
BENCHMARK(BM_CalculateOneMember)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_BuildSummaryReport(benchmark::State& state) {
    const project::Project p = project::ParseTable(Table(static_cast<int>(state.range(0))), false);
    std::vector<project::MemberResult> results;
    for (const auto& m : p.members) {
        results.push_back(project::CalculateMember(m));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(project::BuildSummaryReport(p, results, "17.12.2026.").Text());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSummaryReport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
