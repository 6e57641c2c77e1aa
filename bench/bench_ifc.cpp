// An IFC model of about 26 MB (440,000 entities: 40,000 walls, each with its placement, outline,
// Pset_ConcreteElementGeneral and relation) read from disk: the STEP file indexed and checked,
// and then its concrete elements found. Each benchmark prints the file's size and the peak
// memory one reading adds (measured in a child process that reads once, against a child that
// does nothing), in MB, and that peak against the file's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "ifc/concrete_elements.h"
#include "ifc/global_id.h"
#include "ifc/step_file.h"
#include "text/file_io.h"

namespace {

constexpr int kWalls = 40000;

std::string Model() {
    std::mt19937_64 random(1);
    auto guid = [&random] { return "'" + ifc::NewGlobalId(random) + "'"; };
    std::string s =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [ReferenceView_V1.2]'),'2;1');\n"
        "FILE_NAME('velika.ifc','2026-12-17T12:00:00',(''),(''),'gen','gen','');\n"
        "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
        "#1=IFCPROJECT(" +
        guid() +
        ",$,'Velika zgrada',$,$,$,$,$,#2);\n"
        "#2=IFCUNITASSIGNMENT((#3));\n#3=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
        "#4=IFCBUILDINGSTOREY(" +
        guid() +
        ",$,'Prizemlje',$,$,$,$,$,.ELEMENT.,0.);\n"
        "#5=IFCMATERIAL('Stahlbeton C30/37',$,'Concrete');\n";
    std::string walls;
    std::uint64_t id = 10;
    for (int i = 0; i < kWalls; ++i) {
        const std::uint64_t first = id;
        auto ref = [first](int k) {
            return "#" + std::to_string(first + static_cast<std::uint64_t>(k));
        };
        auto line = [&s, &id](const std::string& text) {
            s += "#" + std::to_string(id++) + "=" + text + ";\n";
        };
        const std::string x = std::to_string(i % 200 * 5000) + ".";
        const std::string y = std::to_string(i / 200 * 5000) + ".";
        line("IFCCARTESIANPOINT((" + x + "," + y + ",0.))");
        line("IFCAXIS2PLACEMENT3D(" + ref(0) + ",$,$)");
        line("IFCLOCALPLACEMENT($," + ref(1) + ")");
        line("IFCCARTESIANPOINT((0.,0.))");
        line("IFCCARTESIANPOINT((5000.,0.))");
        line("IFCPOLYLINE((" + ref(3) + "," + ref(4) + "))");
        line("IFCWALL(" + guid() + ",$,'Zid " + std::to_string(i) + "',$,$," + ref(2) +
             ",$,$,.SOLIDWALL.)");
        line("IFCPROPERTYSINGLEVALUE('ExposureClass',$,IFCLABEL('XC1'),$)");
        line("IFCPROPERTYSINGLEVALUE('ConcreteCoverAtMainBars',$,IFCPOSITIVELENGTHMEASURE(30.),$)");
        line("IFCPROPERTYSET(" + guid() + ",$,'Pset_ConcreteElementGeneral',$,(" + ref(7) + "," +
             ref(8) + "))");
        line("IFCRELDEFINESBYPROPERTIES(" + guid() + ",$,$,$,(" + ref(6) + ")," + ref(9) + ")");
        walls += (walls.empty() ? "" : ",") + ref(6);
    }
    s += "#" + std::to_string(id++) + "=IFCRELCONTAINEDINSPATIALSTRUCTURE(" + guid() + ",$,$,$,(" +
         walls + "),#4);\n";
    s += "#" + std::to_string(id++) + "=IFCRELASSOCIATESMATERIAL(" + guid() + ",$,$,$,(" + walls +
         "),#5);\n";
    s += "ENDSEC;\nEND-ISO-10303-21;\n";
    return s;
}

// The model on disk, written once and removed when the program ends.
struct ModelFile {
    std::filesystem::path path = std::filesystem::temp_directory_path() / "vs-bench-ifc.ifc";
    std::uintmax_t size = 0;
    ModelFile() {
        text::WriteFileSafely(path, Model());
        size = std::filesystem::file_size(path);
    }
    ~ModelFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
};

const ModelFile& File() {
    static const ModelFile file;
    return file;
}

// What a child run of this program does with the model: nothing, read it, or read it and
// find its concrete elements.
void ReadAs(const std::string& what, const std::filesystem::path& path) {
    if (what == "open") {
        benchmark::DoNotOptimize(ifc::StepFile::Open(path));
    } else if (what == "elements") {
        const ifc::StepFile model = ifc::StepFile::Open(path);
        benchmark::DoNotOptimize(ifc::ReadConcreteElements(model));
    }
}

// This process's peak resident memory so far (VmHWM), in kB.
double OwnPeakKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    double kb = 0;
    while (status >> word) {
        if (word == "VmHWM:") {
            status >> kb;
        }
    }
    return kb;
}

// The peak resident memory (bytes) of this program run anew as "--peak WHAT FILE", which
// prints its own: a fresh process, so that none of this one's memory counts.
double ChildPeak(const std::string& what) {
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --peak " + what + " '" + File().path.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    double kb = 0;
    if (child == nullptr || std::fscanf(child, "%lf", &kb) != 1) {
        kb = 0;
    }
    if (child != nullptr) {
        ::pclose(child);
    }
    return kb * 1024;
}

// The peak memory reading adds: a child that reads against a child that does nothing.
double PeakAdded(const std::string& what) {
    return ChildPeak(what) - ChildPeak("none");
}

void Report(benchmark::State& state, const std::string& what) {
    const double size = static_cast<double>(File().size);
    const double peak = PeakAdded(what);
    state.counters["file_MB"] = size / 1e6;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_per_file"] = peak / size;
}

void BM_IfcOpen(benchmark::State& state) {
    const ModelFile& file = File();
    std::size_t entities = 0;
    for (auto _ : state) {
        const ifc::StepFile model = ifc::StepFile::Open(file.path);
        entities = model.Entities().size();
        benchmark::DoNotOptimize(entities);
    }
    state.counters["entities"] = static_cast<double>(entities);
    Report(state, "open");
}
BENCHMARK(BM_IfcOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IfcConcreteElements(benchmark::State& state) {
    const ModelFile& file = File();
    for (auto _ : state) {
        const ifc::StepFile model = ifc::StepFile::Open(file.path);
        benchmark::DoNotOptimize(ifc::ReadConcreteElements(model));
    }
    Report(state, "elements");
}
BENCHMARK(BM_IfcConcreteElements)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--peak") {
        ReadAs(argv[2], argv[3]);
        std::printf("%.0f\n", OwnPeakKb());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
