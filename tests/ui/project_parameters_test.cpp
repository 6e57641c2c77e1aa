// The project window with the optional columns and a parameter set: a set chosen in the window
// is saved with the table and used by the command line; a table naming a set that cannot be
// read opens with the built-in set, says so and keeps naming the file.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>
#include <string>

#include "calc/parameters.h"
#include "platform/encoding.h"
#include "platform/file_names.h"
#include "project/table_io.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "text/file_io.h"
#include "ui/project_window/column_chooser.h"
#include "ui/project_window/project_delegates.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

using ui::ProjectModel;

// Unlike MakeMember in the model tests, this leaves odstupanje empty, so each member's allowance
// comes from the parameter set in use, which the set tests rely on.
project::Member Member(std::string oznaka, std::string razredi, std::string promjer) {
    project::Member m;
    m.oznaka = std::move(oznaka);
    m.razredi = std::move(razredi);
    m.promjer = std::move(promjer);
    return m;
}

// A building that uses the optional columns.
project::Project Building() {
    project::Project p;
    p.projekt = "Garaža";
    project::Member slab = Member("Ploča", "XC3", "12");
    slab.ploca = "da";
    slab.spone = "8";
    project::Member beam = Member("Greda", "XC4, XF1", "25");
    beam.snop = "2";
    beam.agregat = "40";
    project::Member girder = Member("Nosač", "XC3", "16");
    girder.prednapeto = "da";
    girder.kabel = "60x40";
    project::Member wall = Member("Zid", "XD1", "16");
    wall.kontrola = "da";
    wall.neravno = "da";
    wall.dcDurGama = "5";
    project::Member plank = Member("Ploča PT", "XC1", "12");
    plank.prednapeto = "da";
    plank.natega = "žica";
    plank.dcDurSt = "0";
    plank.dcDurAdd = "0";
    p.members = {slab, beam, girder, wall, plank};
    return p;
}

class ProjectParametersTest : public ::testing::Test {
protected:
    ProjectParametersTest() : window(desktop, dir.filePath(QStringLiteral("settings.ini"))) {
        // By default the save dialog is refused; a test that needs a saved file replaces the
        // answer with one that names the file.
        window.SaveDialog.Answer = [](TSaveDialog&) { return false; };
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    // The project is written as CSV into the temporary directory and its path is returned for
    // LoadFile.
    QString WriteTable(const QString& name, const project::Project& p) const {
        text::WriteFileSafely(platform::ToPath(Path(name)), project::FormatCsv(p));
        return Path(name);
    }
    // A set that gives other covers: Δc,dev 5 where the cell is empty, XC3 one step up.
    QString WriteSet(const QString& name) const {
        // Starting from the built-in set keeps every other value, so only the allowance and XC3's
        // row of Table 4.4N differ; the name carries a Δ so the status bar test can check
        // non-Latin letters.
        calc::DesignParameters set = calc::BuiltInParameters();
        set.naziv = "Nacionalni dodatak (Δc,dev 5 mm)";
        set.dcDev = 5;
        set.tablica44N["XC3"] = {15, 20, 25, 30, 35, 45};
        text::WriteFileSafely(platform::ToPath(Path(name)), calc::PrintParameters(set));
        return Path(name);
    }
    // The command line calculates the table with --json; it must finish within 30 seconds and exit
    // with 0, and its output is read as a JSON array of one object per member.
    QJsonArray RunCommandLine(const QString& table) const {
        QProcess cli;
        cli.start(QStringLiteral(VS_BINARY_DIR "/bin/valdorin-sloj-cli"),
                  {QStringLiteral("--table"), table, QStringLiteral("--json")});
        EXPECT_TRUE(cli.waitForFinished(30000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
        // Output that is not a JSON array gives an empty array, so the caller's size check fails
        // rather than the test crashing.
        return QJsonDocument::fromJson(cli.readAllStandardOutput()).array();
    }

    // The window's constructor uses dir.filePath, so dir must stay declared before window.
    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window;
};

TEST_F(ProjectParametersTest, ChosenSetIsSavedAndTheCommandLineCalculatesTheSame) {
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("garaza.csv"), Building())));
    ProjectModel& model = window.Model();
    EXPECT_EQ(model.ErrorCount(), 0) << model.ErrorText(0).toStdString();
    // These columns are shown because the loaded table has values in them, including the result
    // column for cover at links.
    for (const int c :
         {ProjectModel::Ploca, ProjectModel::Snop, ProjectModel::Kabel, ProjectModel::Natega,
          ProjectModel::DcDurGama, ProjectModel::Spone, ProjectModel::CnomSpone}) {
        EXPECT_TRUE(window.Columns().IsShown(c)) << c;
    }
    // The wall's cover under the built-in set, kept for comparison once the file's set is chosen.
    const int wall = model.Result(3).record.Cnom;
    // The set file is written only when the open dialog asks for it, and its path is returned as
    // the user's choice.
    desktop.fileToOpen = [this](const QString&) { return WriteSet(QStringLiteral("na.json")); };
    window.ChooseParameters();
    EXPECT_TRUE(boxes.boxes.empty());
    // Choosing a set is a single undo step.
    EXPECT_EQ(window.UndoStack().count(), 1);
    EXPECT_EQ(model.Project().parametri, "na.json");  // beside the table: its bare name
    // The wall (XD1) keeps its table value; its empty allowance is now the set's 5 mm.
    EXPECT_EQ(model.Result(3).record.Cnom, wall - 5);
    // Each result holds the set it was calculated with, the same one the model now uses.
    EXPECT_EQ(model.Result(0).record.Parametri, model.Parameters());
    // The status bar shows every letter of the set's name.
    EXPECT_TRUE(window.ParametersLabel().text().contains(
        QString::fromUtf8("Nacionalni dodatak (Δc,dev 5 mm)")));
    // An edit made after the choice, so the saved table must carry both the set and the edit.
    ASSERT_TRUE(model.setData(model.index(2, ProjectModel::Spone), QStringLiteral("10")));

    const QString saved = Path(QStringLiteral("spremljeno.csv"));
    window.SaveDialog.Answer = [saved](TSaveDialog& d) {
        d.FileName = saved;
        return true;
    };
    ASSERT_TRUE(window.SaveAs());
    const project::Project back = project::ReadTable(platform::ToPath(saved));
    // The round trip compares the whole project, parametri included.
    EXPECT_EQ(back, model.Project());
    EXPECT_EQ(back.members[2].spone, "10");

    // The command line reads the saved table's parametri row too, so it must calculate with the
    // same set; each row compares cover, structural class and cover at links.
    const QJsonArray records = RunCommandLine(saved);
    ASSERT_EQ(records.size(), model.rowCount());
    for (int row = 0; row < model.rowCount(); ++row) {
        SCOPED_TRACE(row);
        const QJsonObject record = records[row].toObject();
        const TRezultatProracuna& r = model.Result(row).record;
        EXPECT_EQ(record[QStringLiteral("Cnom")].toInt(), r.Cnom);
        // The structural class is compared with the cell's text, because the window shows it as
        // text.
        EXPECT_EQ(record[QStringLiteral("RazredKonstrukcije")].toString(),
                  model.index(row, ProjectModel::RazredKonstrukcije).data().toString());
        EXPECT_EQ(record[QStringLiteral("CnomSpone")].toInt(), r.CnomSpone);
    }
}

TEST_F(ProjectParametersTest, SetChangeIsOneUndoStepAndMarksTheProjectChanged) {
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("garaza.csv"), Building())));
    ProjectModel& model = window.Model();
    // Covers under the built-in set, recorded before any change for comparison after both undos.
    std::vector<int> builtIn;
    for (const auto& result : model.Results()) {
        builtIn.push_back(result.record.Cnom);
    }
    // Here the set is used directly by path, with no dialog.
    ASSERT_TRUE(window.UseParametersFile(WriteSet(QStringLiteral("na.json"))));
    EXPECT_TRUE(window.IsModified());
    // Every member with an empty odstupanje loses 5 mm of allowance at once.
    for (int row = 0; row < model.rowCount(); ++row) {
        // All five members of Building leave odstupanje empty, so every row takes the set's 5 mm.
        EXPECT_EQ(model.Result(row).record.DeltaCdev, 5) << row;
    }
    // Returning to the built-in set is a second undo step and clears the table's parametri row.
    window.UseBuiltInParameters();
    EXPECT_EQ(window.UndoStack().count(), 2);
    EXPECT_TRUE(model.Project().parametri.empty());
    window.UndoStack().undo();
    window.UndoStack().undo();
    // Undoing both steps leaves the window unmodified again.
    EXPECT_FALSE(window.IsModified());
    for (int row = 0; row < model.rowCount(); ++row) {
        EXPECT_EQ(model.Result(row).record.Cnom, builtIn[static_cast<std::size_t>(row)]) << row;
    }
}

TEST_F(ProjectParametersTest, BadSetFileIsToldAndChangesNothing) {
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("garaza.csv"), Building())));
    const QString bad = Path(QStringLiteral("los.json"));
    // dc_dev is given as a word, not a number, so the set cannot be read.
    text::WriteFileSafely(platform::ToPath(bad), "{\"dc_dev\": \"deset\"}\n");
    // The refusal shows one box that names the file, pushes no undo step and leaves parametri
    // empty.
    EXPECT_FALSE(window.UseParametersFile(bad));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].message.contains(QStringLiteral("los.json")))
        << boxes.boxes[0].message.toStdString();
    EXPECT_EQ(window.UndoStack().count(), 0);
    EXPECT_TRUE(window.Model().Project().parametri.empty());
}

TEST_F(ProjectParametersTest, UnreadableNamedSetOpensWithTheBuiltInSetAndKeepsTheRow) {
    project::Project p = Building();
    // The table names a set file that is never written.
    p.parametri = "nema.json";
    const QString table = WriteTable(QStringLiteral("garaza.csv"), p);
    // Loading still succeeds; the missing set is reported in one message box.
    ASSERT_TRUE(window.LoadFile(table));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    const QString message = boxes.boxes[0].message;
    EXPECT_TRUE(message.contains(QStringLiteral("nema.json"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8("ugrađenim parametrima")))
        << message.toStdString();
    // A null parameter set means the built-in one is in use.
    EXPECT_EQ(window.Model().Parameters(), nullptr);
    EXPECT_EQ(window.Model().ErrorCount(), 0);
    // Falling back to the built-in set does not count as a change to the project.
    EXPECT_FALSE(window.IsModified());
    EXPECT_TRUE(window.ParametersLabel().text().contains(QString::fromUtf8("nije pročitana")))
        << window.ParametersLabel().text().toStdString();
    // Saved again, the table still names the file: nothing of it was dropped unasked.
    ASSERT_TRUE(window.Save());
    EXPECT_EQ(project::ReadTable(platform::ToPath(table)).parametri, "nema.json");
}

TEST_F(ProjectParametersTest, SavedElsewhereTheTableNamesTheSameSetFile) {
    // The set is written beside the original table, not in the folder the copy goes to.
    WriteSet(QStringLiteral("na.json"));
    project::Project p = Building();
    p.parametri = "na.json";
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("garaza.csv"), p)));
    ASSERT_NE(window.Model().Parameters(), nullptr);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("kopija")));
    const QString copy = Path(QStringLiteral("kopija/garaza.csv"));
    window.SaveDialog.Answer = [copy](TSaveDialog& d) {
        d.FileName = copy;
        return true;
    };
    ASSERT_TRUE(window.SaveAs());
    const project::Project back = project::ReadTable(platform::ToPath(copy));
    // ParametersFile resolves parametri against the table's own path, so the copy in kopija must
    // still point to na.json in the parent folder.
    EXPECT_EQ(project::ParametersFile(back, platform::ToPath(copy)),
              platform::ToPath(Path(QStringLiteral("na.json"))));
    // The command line finds the set from the copy as well and calculates every row.
    EXPECT_EQ(RunCommandLine(copy).size(), window.Model().rowCount());
}

}  // namespace

TEST_F(ProjectParametersTest, SummaryNamesTheSetTheTableNames) {
    WriteSet(QStringLiteral("na.json"));
    project::Project p = Building();
    p.parametri = "na.json";
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("garaza.csv"), p)));
    const QString chosen = Path(QStringLiteral("zbirni.rtf"));
    // The dialog sets a filter index along with the name; the lambda captures chosen by reference,
    // which outlives the call.
    window.SaveDialog.Answer = [&](TSaveDialog& d) {
        d.FileName = chosen;
        d.FilterIndex = 1;
        return true;
    };
    window.SummaryReport();
    const std::string summary = text::ReadFileBytes(platform::ToPath(chosen));
    // The summary names the set the table points to, not only the table.
    EXPECT_NE(summary.find("Parametri: Nacionalni dodatak"), std::string::npos) << summary;
}

// The Parametri menu offers the built-in set of each edition: the table keeps the choice as its
// izdanje row (one undo step each), the status bar names the edition, the service life is
// picked from its list, and the command line calculates the saved table the same.
TEST_F(ProjectParametersTest, EditionChosenInTheMenuIsSavedAsTheIzdanjeRow) {
    // One wall with a resistance class and a 100-year life, both used by the 2023 edition.
    project::Project p;
    project::Member wall = Member("Zid", "XC3", "16");
    wall.erc = "XRC 3";
    wall.vijek = "100";
    p.members = {wall};
    ASSERT_TRUE(window.LoadFile(WriteTable(QStringLiteral("zid.csv"), p)));
    ProjectModel& model = window.Model();
    // The menu actions are found by object name, so renaming them fails these assertions.
    auto* edition2023 = window.findChild<QAction*>(QStringLiteral("ActIzdanje2023"));
    auto* edition2004 = window.findChild<QAction*>(QStringLiteral("ActIzdanje2004"));
    ASSERT_NE(edition2023, nullptr);
    ASSERT_NE(edition2004, nullptr);

    edition2023->trigger();
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(model.Project().izdanje, "2023");
    EXPECT_TRUE(window.ParametersLabel().text().contains(QStringLiteral("EN 1992-1-1:2023")));
    EXPECT_EQ(model.ErrorCount(), 0) << model.ErrorText(0).toStdString();
    // Choosing the edition recalculates at once: 30 from Table 6.3 plus 10 for 100 years gives 40.
    EXPECT_EQ(model.Result(0).record.Cnom, 40);  // Table 6.3 XC3 XRC 3, 100 years: 30 + 10

    // The life is picked from 30, 50 and 100 years.
    QTableView view;
    // A view with the project delegates installed is needed to get the Vijek column's editor.
    view.setModel(&model);
    ui::InstallProjectDelegates(view);
    const QModelIndex life = model.index(0, ProjectModel::Vijek);
    QAbstractItemDelegate* delegate = view.itemDelegateForColumn(ProjectModel::Vijek);
    ASSERT_NE(delegate, nullptr);
    // The editor is parented to the view; the unique_ptr deletes it at the end of the test, before
    // the view goes.
    std::unique_ptr<QWidget> editor(delegate->createEditor(&view, {}, life));
    auto* box = qobject_cast<QComboBox*>(editor.get());
    ASSERT_NE(box, nullptr);
    // The editor opens on the member's current life, 100.
    delegate->setEditorData(box, life);
    EXPECT_EQ(box->currentText(), QStringLiteral("100"));
    box->setCurrentIndex(box->findText(QStringLiteral("50")));
    // Writing 50 through the delegate changes the member and recalculates its cover to 30.
    delegate->setModelData(box, &model, life);
    EXPECT_EQ(model.Project().members[0].vijek, "50");
    EXPECT_EQ(model.Result(0).record.Cnom, 30);

    const QString saved = Path(QStringLiteral("zid-2023.csv"));
    window.SaveDialog.Answer = [saved](TSaveDialog& d) {
        d.FileName = saved;
        return true;
    };
    ASSERT_TRUE(window.SaveAs());
    EXPECT_EQ(project::ReadTable(platform::ToPath(saved)).izdanje, "2023");
    const QJsonArray records = RunCommandLine(saved);
    ASSERT_EQ(records.size(), 1);
    // The command line reads the saved izdanje row and gives the same 30.
    EXPECT_EQ(records[0].toObject()[QStringLiteral("Cnom")].toInt(), 30);

    // Back to 2004; undo brings the 2023 row back, then the table as it was read.
    edition2004->trigger();
    EXPECT_EQ(model.Project().izdanje, "2004");
    // The model's set now reports the 2004 edition.
    EXPECT_EQ(calc::ParametersOf(model.Parameters()).izdanje, calc::kEdition2004);
    // The stack holds the 2023 choice, the life edit and the 2004 choice; the first undo brings
    // 2023 back.
    window.UndoStack().undo();
    EXPECT_EQ(model.Project().izdanje, "2023");
    // These two undo the life edit and then the 2023 choice, which leaves izdanje empty and the
    // built-in set in use.
    window.UndoStack().undo();
    window.UndoStack().undo();
    EXPECT_TRUE(model.Project().izdanje.empty());
    EXPECT_FALSE(model.Parameters());
}
