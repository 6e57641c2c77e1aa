// The project window with a large building: opening the table, one cell edit with its
// recalculation and repaint, scrolling a page, and the summary report as RTF. The table is
// the file named by VS_BENCH_TABLE (bench/project_window.sh makes one of 10,000 rows).
// Offscreen; the window is shown so that painting is part of every figure.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdlib>

#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/question_box.h"

namespace {

QString TablePath() {
    const char* table = std::getenv("VS_BENCH_TABLE");
    return table != nullptr ? QString::fromLocal8Bit(table) : QString();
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

BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// One opening alone: what the window holding the table takes (bench/project_window.sh reads
// the process's peak memory around it).
BENCHMARK(BM_OpenTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CellEdit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellRecalculation)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SummaryRtf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
