// The project window's results export: the type picked in the dialog is the type written (an
// .xlsx workbook or the results CSV), an existing file is replaced only when the user says so,
// and a file that cannot be written is told with nothing left behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include "platform/file_names.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "text/file_io.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/question_box.h"

namespace {

// The sample building table shipped in the source tree is loaded by each test that needs members.
const QString kSample = QStringLiteral(VS_SOURCE_DIR "/resources/primjer-zgrada.csv");

class ProjectExportTest : public ::testing::Test {
protected:
    // dir and desktop are declared before window, so they are built first and can be handed to it
    // here; the settings file then lives in the temporary directory.
    ProjectExportTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        // The global question handler is replaced so that each question is recorded and answered
        // with answer. The destructor puts the previous handler back.
        previousQuestion_ =
            ui::SetQuestionHandler([this](QWidget*, const QString&, const QString& question) {
                questions.push_back(question);
                return answer;
            });
    }
    ~ProjectExportTest() override { ui::SetQuestionHandler(previousQuestion_); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The save dialog is answered without being shown: filter index 1 writes an .xlsx workbook and
    // 2 the results CSV.
    void Export(const QString& name, int filterIndex) {
        window.SaveDialog.Answer = [name, filterIndex](TSaveDialog& d) {
            d.FileName = name;
            d.FilterIndex = filterIndex;
            return true;
        };
        window.ExportResults();
    }
    // A file that cannot be opened reads as empty bytes, so a missing file fails the comparisons
    // rather than throwing.
    QByteArray Bytes(const QString& file) const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
    std::vector<QString> questions;
    // By default a question about replacing a file is declined.
    bool answer = false;

private:
    ui::QuestionHandler previousQuestion_;
};

TEST_F(ProjectExportTest, TheTypePickedIsTheTypeWritten) {
    ASSERT_TRUE(window.LoadFile(kSample));
    ASSERT_TRUE(window.UseParametersFile(
        QStringLiteral(VS_SOURCE_DIR "/resources/parametri-primjer.json")));
    const bool modified = window.IsModified();
    // The name has no ending, so "rezultati" with the CSV filter becomes rezultati.csv. Its bytes
    // must equal FormatResultsCsv run on the same project, results and parameters.
    Export(Path(QStringLiteral("rezultati")), 2);
    const std::string csv = project::FormatResultsCsv(
        window.Model().Project(), window.Model().Results(), window.Model().Parameters().get());
    EXPECT_EQ(Bytes(Path(QStringLiteral("rezultati.csv"))).toStdString(), csv);

    Export(Path(QStringLiteral("rezultati")), 1);
    // An .xlsx workbook is a ZIP package, so only its opening signature is checked.
    EXPECT_TRUE(Bytes(Path(QStringLiteral("rezultati.xlsx"))).startsWith("PK\x03\x04"));
    // A name with the ending of the other type keeps it and gets the picked one after it.
    Export(Path(QStringLiteral("tablica.csv")), 1);
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("tablica.csv.xlsx"))));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(window.IsModified(), modified);  // an export changes nothing of the project
}

TEST_F(ProjectExportTest, AnExistingFileIsReplacedOnlyWhenTheUserSays) {
    ASSERT_TRUE(window.LoadFile(kSample));
    const QString file = Path(QStringLiteral("rezultati.csv"));
    text::WriteFileSafely(platform::ToPath(file), "staro\r\n");
    answer = false;
    // With replacement declined there is exactly one question, naming the full path, and the old
    // contents stay.
    Export(Path(QStringLiteral("rezultati")), 2);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_TRUE(questions[0].contains(file)) << questions[0].toStdString();
    EXPECT_EQ(Bytes(file), "staro\r\n");
    answer = true;
    Export(Path(QStringLiteral("rezultati")), 2);
    EXPECT_EQ(questions.size(), 2u);
    // Once accepted, the file is rewritten: a UTF-8 byte-order mark followed by the header
    // starting with projekt.
    EXPECT_TRUE(Bytes(file).startsWith("\xEF\xBB\xBFprojekt;"));
}

TEST_F(ProjectExportTest, AFileThatCannotBeWrittenIsToldAndNothingIsLeft) {
    ASSERT_TRUE(window.LoadFile(kSample));
    for (const int type : {1, 2}) {
        boxes.boxes.clear();
        // The directory nema does not exist, so both types fail. Each attempt gives exactly one
        // error box naming the file.
        Export(Path(QStringLiteral("nema/rezultati")), type);
        ASSERT_EQ(boxes.boxes.size(), 1u) << type;
        EXPECT_EQ(boxes.boxes[0].kind, ui::BoxKind::Error);
        EXPECT_TRUE(boxes.boxes[0].message.contains(QStringLiteral("rezultati"))) << type;
    }
    // A failed write must create no directory and leave no partial rezultati file behind.
    EXPECT_FALSE(QDir(Path(QStringLiteral("nema"))).exists());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("rezultati*")}).isEmpty());
}

TEST_F(ProjectExportTest, AnEmptyProjectHasNothingToExport) {
    bool asked = false;
    // No project is loaded, so the export must stop before the dialog is asked and show a single
    // box instead.
    window.SaveDialog.Answer = [&asked](TSaveDialog&) { return asked = true; };
    window.ExportResults();
    EXPECT_FALSE(asked);
    ASSERT_EQ(boxes.boxes.size(), 1u);
}

}  // namespace
