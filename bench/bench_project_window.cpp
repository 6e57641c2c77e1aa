// The project window with a large building: opening the table, one cell edit with its
// recalculation and repaint, scrolling a page, and the summary report as RTF. The table is
// the file named by VS_BENCH_TABLE (bench/project_window.sh makes one of 10,000 rows). With
// VS_BENCH_FULL_TABLE (every column, a parametri row) and VS_BENCH_PARAMETERS (a set file),
// also opening that table and a change of the parameter set recalculating every member.
// Offscreen; the window is shown so that painting is part of every figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdlib>

#include "project/compact_result.h"
#include "project/member.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/question_box.h"

namespace {

QString EnvPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? QString::fromLocal8Bit(value) : QString();
}

QString TablePath() {
    return EnvPath("VS_BENCH_TABLE");
}

// Nothing handed to the desktop, no office started.
class QuietDesktop : public ui::DesktopServices {
public:
    void OpenDocument(const QString&) override {}
    void WarmOffice() override {}
};

struct Window {
    QTemporaryDir dir;
    QuietDesktop desktop;
    ui::ProjectWindow window{desktop, dir.filePath(QStringLiteral("settings.ini"))};
    Window() {
        window.show();
        QApplication::processEvents();
    }
};

void BM_OpenTable(benchmark::State& state) {
    Window w;
    for (auto _ : state) {
        if (!w.window.LoadFile(TablePath())) {
            state.SkipWithError("the table cannot be read");
            return;
        }
        w.window.Table().viewport()->repaint();
    }
    state.counters["rows"] = w.window.Model().rowCount();
    // What the document holds per member before its cells' texts: the member and its result.
    state.counters["member_B"] = sizeof(project::Member);
    state.counters["result_B"] = sizeof(project::CompactResult);
}

void BM_CellEdit(benchmark::State& state) {
    Window w;
    w.window.LoadFile(TablePath());
    ui::ProjectModel& model = w.window.Model();
    const QModelIndex cell = model.index(0, ui::ProjectModel::Promjer);
    w.window.Table().setCurrentIndex(cell);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        model.setData(cell, odd ? QStringLiteral("20") : QStringLiteral("16"), Qt::EditRole);
        w.window.Table().viewport()->repaint();
    }
}

// The same edit without the repaint: the member's calculation, the undo step, the signals.
void BM_CellRecalculation(benchmark::State& state) {
    Window w;
    w.window.LoadFile(TablePath());
    ui::ProjectModel& model = w.window.Model();
    const QModelIndex cell = model.index(5000, ui::ProjectModel::Promjer);
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        model.setData(cell, odd ? QStringLiteral("20") : QStringLiteral("16"), Qt::EditRole);
    }
}

void BM_ScrollPage(benchmark::State& state) {
    Window w;
    w.window.LoadFile(TablePath());
    QScrollBar* bar = w.window.Table().verticalScrollBar();
    int value = 0;
    for (auto _ : state) {
        value = value + bar->pageStep() > bar->maximum() ? 0 : value + bar->pageStep();
        bar->setValue(value);
        w.window.Table().viewport()->repaint();
    }
}

void BM_SummaryRtf(benchmark::State& state) {
    Window w;
    w.window.LoadFile(TablePath());
    const QString file = w.dir.filePath(QStringLiteral("zbirni.rtf"));
    w.window.SaveDialog.Answer = [&file](TSaveDialog& d) {
        d.FileName = file;
        d.FilterIndex = 1;
        return true;
    };
    // Every run after the first replaces the file: the window's question is answered Yes.
    const ui::QuestionHandler previous =
        ui::SetQuestionHandler([](QWidget*, const QString&, const QString&) { return true; });
    for (auto _ : state) {
        w.window.SummaryReport();
    }
    ui::SetQuestionHandler(previous);
}

void BM_OpenFullTable(benchmark::State& state) {
    Window w;
    const QString table = EnvPath("VS_BENCH_FULL_TABLE");
    for (auto _ : state) {
        if (table.isEmpty() || !w.window.LoadFile(table)) {
            state.SkipWithError("VS_BENCH_FULL_TABLE names no readable table");
            return;
        }
        w.window.Table().viewport()->repaint();
    }
    state.counters["rows"] = w.window.Model().rowCount();
    state.counters["errors"] = w.window.Model().ErrorCount();
}

// The set changed and changed back in turn: each is one undo step calculating every member
// again, with the repaint of the page in view (the file is read each time, as the menu does).
void BM_ParameterChange(benchmark::State& state) {
    Window w;
    const QString table = EnvPath("VS_BENCH_FULL_TABLE");
    const QString set = EnvPath("VS_BENCH_PARAMETERS");
    if (table.isEmpty() || set.isEmpty() || !w.window.LoadFile(table)) {
        state.SkipWithError("VS_BENCH_FULL_TABLE and VS_BENCH_PARAMETERS are needed");
        return;
    }
    bool builtIn = false;
    for (auto _ : state) {
        builtIn = !builtIn;
        if (builtIn) {
            w.window.UseBuiltInParameters();
        } else {
            w.window.UseParametersFile(set);
        }
        w.window.Table().viewport()->repaint();
    }
    state.counters["rows"] = w.window.Model().rowCount();
}

BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// One opening alone: what the window holding the table takes (bench/project_window.sh reads
// the process's peak memory around it).
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellRecalculation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OpenFullTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ParameterChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (TablePath().isEmpty()) {
        std::fputs("bench_project_window: set VS_BENCH_TABLE to a member table\n", stderr);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
