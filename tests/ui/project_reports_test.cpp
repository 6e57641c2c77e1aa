// The project window's reports: the summary through the report dialog is the project
// library's summary byte for byte; member reports land whole in the folder, and a cancelled
// run leaves only finished files.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include "platform/desktop.h"
#include "platform/file_names.h"
#include "project/cell_notes.h"
#include "project/report_names.h"
#include "project/summary_report.h"
#include "report/calculation_report.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/fake_word.h"
#include "tests/ui/message_recorder.h"
#include "text/file_io.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

const QString kSample = QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv");

class ProjectReportsTest : public ::testing::Test {
protected:
    ProjectReportsTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        EXPECT_TRUE(window.LoadFile(kSample));
    }
    QStringList Reports(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files, QDir::Name);
    }

    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
    const std::vector<QString>& opened = desktop.opened;
    const int& warmed = desktop.warmStarts;
};

TEST_F(ProjectReportsTest, SummaryIsTheLibrarysDocument) {
    // A row in error goes into the summary too, marked there.
    ui::ProjectModel& model = window.Model();
    model.setData(model.index(2, ui::ProjectModel::Promjer), QStringLiteral("abc"));
    const QString chosen = dir.filePath(QStringLiteral("zbirni"));
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        EXPECT_EQ(d.NameFilters().size(), 4);  // RTF, Word, Word 97-2003, PDF
        d.FileName = chosen;
        d.FilterIndex = 1;
        return true;
    };
    window.SummaryReport();
    EXPECT_EQ(warmed, 1);
    const QString written = chosen + QStringLiteral(".rtf");
    ASSERT_EQ(opened, std::vector<QString>{written});
    const QString expected = dir.filePath(QStringLiteral("ocekivano.rtf"));
    project::WriteSummaryReport(model.Project(), model.Results(), platform::ShortDateText(),
                                platform::ToPath(expected));
    EXPECT_EQ(text::ReadFileBytes(platform::ToPath(written)),
              text::ReadFileBytes(platform::ToPath(expected)));
    // The window warns that the summary holds a member that was not calculated.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.contains(QString::fromUtf8("s greškom nisu izračunati: 1")))
        << boxes.boxes[0].message.toStdString();
}

TEST_F(ProjectReportsTest, MemberReportsOnePerCalculatedMemberNeverReplacing) {
    const QString folder = dir.filePath(QStringLiteral("elementi"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ui::ProjectModel& model = window.Model();
    model.setData(model.index(0, ui::ProjectModel::Promjer), QStringLiteral("abc"));
    desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 1}; };
    window.MemberReports();
    const int members = model.rowCount();
    QStringList first = Reports(folder);
    EXPECT_EQ(first.size(), members - 1);  // the row in error is left out, and told
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.contains(QString::number(members - 1)));

    window.MemberReports();  // a second run adds numbered files beside the first
    EXPECT_EQ(Reports(folder).size(), 2 * (members - 1));
    for (const QString& name : first) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("{\\rtf1")) << name.toStdString();
        EXPECT_TRUE(bytes.endsWith("}\r\n")) << name.toStdString();
    }
}

// The window names member reports by the command line's rule: whole letters cut at 100, never
// a folder separator, "element" for a name with nothing left.
TEST_F(ProjectReportsTest, MemberReportsAreNamedAsTheCommandLineNamesThem) {
    project::Project p;
    std::string letters;
    for (int i = 0; i < 120; ++i) {
        letters += "č";
    }
    const std::vector<std::string> oznake = {letters, " .Greda/G1. ", "...", "Zid"};
    for (const std::string& oznaka : oznake) {
        p.members.push_back({oznaka, "XC1", "12", "", "", "", "", ""});
    }
    window.Model().SetProject(p);
    const QString folder = dir.filePath(QStringLiteral("imena"));
    ASSERT_TRUE(QDir().mkpath(folder));
    desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 1}; };
    window.MemberReports();
    std::vector<QString> expected;
    for (const auto& name : project::MemberReportNames(oznake, "", ".rtf")) {
        expected.push_back(QString::fromStdString(name.filename().string()));
    }
    QStringList written = Reports(folder);
    std::vector<QString> got(written.begin(), written.end());
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
    EXPECT_EQ(expected.back(), QString(100, QChar(u'\u010D')) + QStringLiteral(".rtf"));
}

TEST_F(ProjectReportsTest, CancelledRunLeavesOnlyWholeFiles) {
    const QString folder = dir.filePath(QStringLiteral("prekinuto"));
    ASSERT_TRUE(QDir().mkpath(folder));
    desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 1}; };
    // The progress dialog runs the event loop between members: cancel it once it is up and
    // three reports are written.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>();
        if (progress != nullptr && Reports(folder).size() >= 3) {
            progress->cancel();
            poll.stop();
        }
    });
    poll.start(0);
    window.MemberReports();
    const QStringList written = Reports(folder);
    EXPECT_GE(written.size(), 3);
    EXPECT_LT(written.size(), window.Model().rowCount());
    for (const QString& name : written) {
        QFile f(QDir(folder).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().endsWith("}\r\n")) << name.toStdString();
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.contains(QString::fromUtf8("prekinuto")));
}

// Through Word: each member's document under its name with the type's extension; when Word
// fails, the RTF is kept under that name instead and no empty placeholder stays behind.
TEST_F(ProjectReportsTest, MemberReportsThroughWordAndTheirRtfFallback) {
    for (const bool fail : {false, true}) {
        uitest::FakeWordServer word;
        word.Log().failSaveAs = fail;
        const QString folder = dir.filePath(fail ? QStringLiteral("rtf") : QStringLiteral("docx"));
        ASSERT_TRUE(QDir().mkpath(folder));
        desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 2}; };
        window.MemberReports();
        const int members = window.Model().rowCount();
        EXPECT_EQ(static_cast<int>(word.Log().savedAs.size()), members);
        const QStringList written = Reports(folder);
        EXPECT_EQ(written.size(), members);
        const QString extension = fail ? QStringLiteral(".rtf") : QStringLiteral(".docx");
        for (const QString& name : written) {
            EXPECT_TRUE(name.endsWith(extension)) << name.toStdString();
            EXPECT_GT(QFileInfo(QDir(folder).filePath(name)).size(), 0) << name.toStdString();
        }
        EXPECT_TRUE(written.contains(QString::fromUtf8("TP-1 Temeljna ploča") + extension));
    }
}

}  // namespace

namespace {

// A member report from the window is the library's report of that member with its heading: the
// member's name, and the project and author of the table, under the title.
TEST_F(ProjectReportsTest, MemberReportIsTheLibrarysReportWithItsHeading) {
    const QString folder = dir.filePath(QStringLiteral("naslovi"));
    ASSERT_TRUE(QDir().mkpath(folder));
    desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 1}; };
    window.MemberReports();
    const ui::ProjectModel& model = window.Model();
    const project::MemberResult r = model.TracedResult(1);
    const QString expected = dir.filePath(QStringLiteral("ocekivano.rtf"));
    report::WriteCalculationReport(
        calc::GoverningCover{r.classes, r.governing, r.record}, platform::ShortDateText(),
        project::MemberReportHeading(model.Project(), 1), platform::ToPath(expected));
    const std::string bytes = text::ReadFileBytes(platform::ToPath(expected));
    EXPECT_NE(bytes.find("\\pard\\sa60 Element: "), std::string::npos);
    int same = 0;
    for (const QString& name : Reports(folder)) {
        same += text::ReadFileBytes(platform::ToPath(QDir(folder).filePath(name))) == bytes ? 1 : 0;
    }
    EXPECT_EQ(same, 1);
}

// The window keeps no trace per member; a member report still carries the whole of it: the
// report the library writes from the member calculated anew.
TEST_F(ProjectReportsTest, MemberReportCarriesTheWholeTrace) {
    const QString folder = dir.filePath(QStringLiteral("postupak"));
    ASSERT_TRUE(QDir().mkpath(folder));
    desktop.reportFolder = [&](const QString&) { return ui::ReportFolderChoice{folder, 1}; };
    window.MemberReports();
    const ui::ProjectModel& model = window.Model();
    const project::MemberResult r =
        project::CalculateMember(model.Project().members[0], model.Parameters());
    const QString expected = dir.filePath(QStringLiteral("ocekivano.rtf"));
    report::WriteCalculationReport(
        calc::GoverningCover{r.classes, r.governing, r.record}, platform::ShortDateText(),
        project::MemberReportHeading(model.Project(), 0), platform::ToPath(expected));
    const std::string bytes = text::ReadFileBytes(platform::ToPath(expected));
    EXPECT_NE(bytes.find("c_nom = c_min + \\u916?c_dev = 75 + 10 = 85 mm"), std::string::npos);
    const QStringList written = Reports(folder);
    EXPECT_TRUE(std::any_of(written.begin(), written.end(), [&](const QString& name) {
        return text::ReadFileBytes(platform::ToPath(QDir(folder).filePath(name))) == bytes;
    }));
}

}  // namespace

namespace {

// A summary through the office shows its two steps in turn, the RTF and then the conversion,
// on a bar of two parts; "Odustani" during the conversion, which the office cannot stop, says
// that the document is finished but not opened, and then it is not opened.
TEST_F(ProjectReportsTest, SummaryThroughTheOfficeShowsItsStepsAndAnHonestCancel) {
    for (const bool cancel : {false, true}) {
        uitest::FakeWordServer word;
        const QString chosen =
            dir.filePath(cancel ? QStringLiteral("b.docx") : QStringLiteral("a.docx"));
        window.SaveDialog.Answer = [&](TSaveDialog& d) {
            d.FileName = chosen;
            d.FilterIndex = 2;
            return true;
        };
        QStringList labels;
        int parts = -1;
        std::atomic<bool> release{false};
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* progress = window.findChild<QProgressDialog*>();
            if (progress == nullptr || !progress->isVisible()) {
                return;
            }
            if (labels.isEmpty() || labels.back() != progress->labelText()) {
                labels.append(progress->labelText());
                parts = progress->maximum();
            }
            if (progress->labelText().contains(QStringLiteral("korak 2 od 2"))) {
                if (cancel && !progress->wasCanceled()) {
                    progress->cancel();
                    return;
                }
                release = !cancel;
            }
            if (progress->labelText().contains(QStringLiteral("neće se otvoriti"))) {
                release = true;
            }
        });
        // The conversion waits until the window has shown what it does meanwhile.
        word.Log().duringSave = [&] {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!release && std::chrono::steady_clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        };
        poll.start(5);
        const std::size_t before = boxes.boxes.size();
        window.SummaryReport();
        poll.stop();
        ASSERT_TRUE(release) << labels.join(QStringLiteral(" | ")).toStdString();
        ASSERT_GE(labels.size(), 2) << labels.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(labels[0], QString::fromUtf8("Zbirni izvještaj, korak 1 od 2: pisanje RTF-a…"));
        EXPECT_EQ(labels[1], QString::fromUtf8("Zbirni izvještaj, korak 2 od 2: pretvaranje u DOCX "
                                               "(LibreOffice Writer)…"));
        EXPECT_EQ(parts, 2);
        EXPECT_TRUE(QFileInfo(chosen).isFile());
        if (cancel) {
            EXPECT_EQ(labels.back(),
                      QString::fromUtf8("Zbirni izvještaj se dovršava, ali neće se otvoriti…"));
            ASSERT_EQ(boxes.boxes.size(), before + 1);
            EXPECT_EQ(
                boxes.boxes.back().message,
                QString::fromUtf8("Zbirni izvještaj je zapisan, ali nije otvoren: ") + chosen);
            EXPECT_FALSE(std::count(opened.begin(), opened.end(), chosen));
        } else {
            EXPECT_EQ(labels.size(), 2);
            EXPECT_EQ(opened.back(), chosen);
        }
    }
}

// A long conversion tells its seconds: the office says nothing until it ends.
TEST_F(ProjectReportsTest, LongConversionShowsItsSeconds) {
    uitest::FakeWordServer word;
    const QString chosen = dir.filePath(QStringLiteral("dugo.docx"));
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        d.FileName = chosen;
        d.FilterIndex = 2;
        return true;
    };
    QStringList labels;
    std::atomic<bool> release{false};
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* progress = window.findChild<QProgressDialog*>();
        if (progress != nullptr && progress->isVisible() &&
            (labels.isEmpty() || labels.back() != progress->labelText())) {
            labels.append(progress->labelText());
            release = progress->labelText().endsWith(QStringLiteral("… 3 s"));
        }
    });
    word.Log().duringSave = [&] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!release && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    poll.start(5);
    window.SummaryReport();
    poll.stop();
    const QString step = QString::fromUtf8(
        "Zbirni izvještaj, korak 2 od 2: pretvaranje u DOCX (LibreOffice Writer)…");
    EXPECT_TRUE(labels.contains(step)) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(labels.contains(step + QStringLiteral(" 2 s")))
        << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(release) << labels.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(QFileInfo(chosen).isFile());
}

}  // namespace
