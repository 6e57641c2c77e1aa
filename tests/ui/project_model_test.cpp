// The project table: edits recalculate their row at once, a row in error shows no result but
// its message, every edit is one undo step, and rows travel to and from a spreadsheet.
#include <gtest/gtest.h>

#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "calc/parameters.h"
#include "platform/encoding.h"
#include "project/results_table.h"
#include "project/table_io.h"
#include "ui/project_window/project_clipboard.h"
#include "ui/project_window/project_commands.h"
#include "ui/project_window/project_model.h"

namespace {

using ui::ProjectModel;

project::Member MakeMember(std::string oznaka, std::string razredi, std::string promjer) {
    project::Member m;
    m.oznaka = std::move(oznaka);
    m.razredi = std::move(razredi);
    m.promjer = std::move(promjer);
    m.odstupanje = "10";
    return m;
}

class ProjectModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        model.SetUndoStack(&undo);
        project::Project p;
        p.projekt = "Stambena zgrada";
        p.members = {MakeMember("Zid", "XC3", "16"), MakeMember("Balkon", "XC4, XF1", "16"),
                     MakeMember("Ploča", "XC1", "12")};
        model.SetProject(p);
    }
    QString Text(int row, int column) const {
        return model.index(row, column).data(Qt::DisplayRole).toString();
    }
    bool Edit(int row, int column, const QString& text) {
        return model.setData(model.index(row, column), text, Qt::EditRole);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& m : model.Project().members) {
            names.push_back(m.oznaka);
        }
        return names;
    }

    QUndoStack undo;
    ProjectModel model;
};

// With the strength reduction the cover relies on the reduction's class (Table 4.3N), not on
// the indicative class of Table E.1N.
TEST_F(ProjectModelTest, MinimumClassIsTheOneTheCoverReliesOn) {
    ASSERT_TRUE(Edit(0, ProjectModel::Razredi, QStringLiteral("XD3")));
    EXPECT_EQ(Text(0, ProjectModel::MinRazredBetona), "C35/45");
    ASSERT_TRUE(Edit(0, ProjectModel::Smanjenje, QStringLiteral("da")));
    EXPECT_EQ(model.Result(0).record.MinRazredBetona, "C35/45");
    EXPECT_EQ(Text(0, ProjectModel::MinRazredBetona), "C45/55");
}

// The window's result columns show what the results table shows under the same titles: a
// member with links, one of several classes, and under the 2023 edition one without a
// structural class, whose cell stays empty.
TEST_F(ProjectModelTest, ResultColumnsShowWhatTheResultsTableShows) {
    project::Member links = MakeMember("Greda", "XC4, XF1", "20");
    links.spone = "8";
    links.erc = "XRC 3";
    project::Member wall = MakeMember("Zid", "XC3", "16");
    wall.erc = "XRC 3";
    const struct {
        std::shared_ptr<const calc::DesignParameters> set;
        const char* structuralClass;  // of the first member
    } runs[] = {{nullptr, "S4"}, {calc::EditionParameters(calc::kEdition2023), ""}};
    for (const auto& run : runs) {
        project::Project p;
        p.members = {wall, links};
        model.SetProject(p, run.set);
        const std::vector<std::string> headers = project::ResultHeaders();
        for (int row = 0; row < model.rowCount(); ++row) {
            ASSERT_TRUE(model.Result(row).ok) << model.Result(row).message;
            const auto cells = project::ResultCells(model.Result(row));
            for (int column = ProjectModel::kInputColumns; column < ProjectModel::kColumnCount;
                 ++column) {
                const std::string title =
                    model.headerData(column, Qt::Horizontal).toString().toStdString();
                const auto at = std::find(headers.begin(), headers.end(), title);
                ASSERT_NE(at, headers.end()) << title;
                const project::ResultCell& cell =
                    cells[static_cast<std::size_t>(at - headers.begin())];
                EXPECT_EQ(Text(row, column).toStdString(),
                          cell.number ? std::to_string(*cell.number) : cell.text)
                    << title << ", row " << row;
            }
        }
        EXPECT_EQ(Text(0, ProjectModel::RazredKonstrukcije), run.structuralClass);
        EXPECT_EQ(Text(0, ProjectModel::CnomSpone), "");  // no links
        EXPECT_NE(Text(1, ProjectModel::CnomSpone), "");
    }
}

TEST_F(ProjectModelTest, ResultsFollowEachCellAtOnce) {
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    EXPECT_EQ(Text(0, ProjectModel::MinRazredBetona), "C30/37");
    // XC4 with XF1: c_min,dur is the larger, 35 mm, so c_nom = 35 + 10.
    EXPECT_EQ(Text(1, ProjectModel::CminDur), "35");
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "45");
    EXPECT_EQ(Text(2, ProjectModel::Cnom), "25");

    ASSERT_TRUE(Edit(0, ProjectModel::Promjer, QStringLiteral("40")));
    EXPECT_EQ(Text(0, ProjectModel::CminB), "40");
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "50");
    ASSERT_TRUE(Edit(0, ProjectModel::Odstupanje, QStringLiteral("5")));
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "45");
    // An unchanged text is no edit and no undo step.
    EXPECT_FALSE(Edit(0, ProjectModel::Odstupanje, QStringLiteral("5")));
    EXPECT_EQ(undo.count(), 2);
}

TEST_F(ProjectModelTest, FlagsAreCheckBoxesWrittenAsDaOrEmpty) {
    const QModelIndex life = model.index(0, ProjectModel::Vijek100);
    EXPECT_TRUE(model.flags(life) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(life.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(model.setData(life, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.Project().members[0].vijek100, "da");
    EXPECT_EQ(life.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    // A design working life of 100 years adds 10 mm to c_min,dur (25 -> 35): c_nom 45.
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "45");
    ASSERT_TRUE(model.setData(life, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_EQ(model.Project().members[0].vijek100, "");
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    // Read from a file as "X" or "1", a flag still shows ticked.
    EXPECT_TRUE(ProjectModel::IsTickedText(" X"));
    EXPECT_TRUE(ProjectModel::IsTickedText("DA"));
    EXPECT_FALSE(ProjectModel::IsTickedText("ne"));
    // Result columns are never edited.
    EXPECT_FALSE(model.flags(model.index(0, ProjectModel::Cnom)) & Qt::ItemIsEditable);
    EXPECT_FALSE(Edit(0, ProjectModel::Cnom, QStringLiteral("99")));
}

TEST_F(ProjectModelTest, RowInErrorShowsMessageAndNoStaleResult) {
    ASSERT_EQ(model.ErrorCount(), 0);
    ASSERT_TRUE(Edit(0, ProjectModel::Promjer, QStringLiteral("abc")));
    EXPECT_EQ(model.ErrorCount(), 1);
    for (int column = ProjectModel::kInputColumns; column < ProjectModel::kColumnCount; ++column) {
        EXPECT_TRUE(Text(0, column).isEmpty()) << "column " << column;
        EXPECT_FALSE(model.index(0, column).data(Qt::ToolTipRole).toString().isEmpty());
    }
    const QModelIndex bad = model.index(0, ProjectModel::Promjer);
    EXPECT_TRUE(bad.data(Qt::BackgroundRole).isValid());
    const QString tip = bad.data(Qt::ToolTipRole).toString();
    // The row a spreadsheet shows: the project row and the header stand above the first member.
    EXPECT_TRUE(tip.startsWith(QStringLiteral("Redak 3,"))) << tip.toStdString();
    EXPECT_EQ(tip, model.ErrorText(0));
    EXPECT_TRUE(model.index(1, ProjectModel::Promjer).data(Qt::ToolTipRole).isNull());

    ASSERT_TRUE(Edit(0, ProjectModel::Promjer, QStringLiteral("16")));
    EXPECT_EQ(model.ErrorCount(), 0);
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    EXPECT_TRUE(model.ErrorText(0).isEmpty());
}

TEST_F(ProjectModelTest, EveryEditIsOneUndoStep) {
    const project::Project start = model.Project();
    ASSERT_TRUE(Edit(1, ProjectModel::Razredi, QStringLiteral("XD3")));
    undo.push(new ui::InsertMembersCommand(model, 3, {MakeMember("Rampa", "XC4, XD3, XF4", "20")},
                                           QStringLiteral("novi")));
    undo.push(new ui::MoveMembersCommand(model, 3, 1, -2));
    undo.push(new ui::RemoveMembersCommand(model, {3, 0}));
    undo.push(new ui::SetFieldCommand(model, ProjectModel::Field::Autor, "", "I"));
    undo.push(new ui::SetFieldCommand(model, ProjectModel::Field::Autor, "I", "Iv"));
    ASSERT_EQ(undo.count(), 5);  // typing into a field is merged
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rampa", "Balkon"}));
    EXPECT_EQ(model.Project().autor, "Iv");
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "55");  // XD3 governs over XC4 and XF4: 45 + 10

    undo.undo();
    undo.undo();  // the removal comes back in place
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zid", "Rampa", "Balkon", "Ploča"}));
    undo.undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zid", "Balkon", "Ploča", "Rampa"}));
    undo.undo();
    undo.undo();
    EXPECT_EQ(model.Project(), start);
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "45");
    while (undo.canRedo()) {
        undo.redo();
    }
    EXPECT_EQ(Names(), (std::vector<std::string>{"Rampa", "Balkon"}));
    EXPECT_EQ(model.Project().members[1].razredi, "XD3");
    EXPECT_EQ(model.rowCount(), static_cast<int>(model.Results().size()));
}

// The window saves what its model holds: a table read with optional columns keeps them when
// every cell in them has been emptied, and rows added since have their cells there.
TEST_F(ProjectModelTest, SavedTableKeepsTheOptionalColumnsItWasReadWith) {
    model.SetProject(
        project::ParseTable("oznaka;razredi;promjer;ploca;spone\r\nZid;XC3;16;da;\r\n", false));
    ASSERT_TRUE(Edit(0, ProjectModel::Ploca, QString()));
    model.InsertMembers(1, {MakeMember("Stup", "XC1", "12")});
    EXPECT_EQ(project::FormatCsv(model.Project()),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;ploca;"
              "spone\r\nZid;XC3;16;;;;;;;\r\nStup;XC1;12;10;;;;;;\r\n");
}

// The columns the program does not use show after the results, under their own header, read
// only, and a saved table writes them back after its own columns.
TEST_F(ProjectModelTest, ColumnsNotUsedAreShownReadOnlyAndSaved) {
    model.SetProject(project::ParseTable(
        "oznaka;razredi;promjer;napomena\r\nZid;XC3;16;provjeriti Ø\r\n", false));
    const int notes = ProjectModel::kColumnCount;
    ASSERT_EQ(model.columnCount(), notes + 1);
    EXPECT_EQ(model.headerData(notes, Qt::Horizontal).toString(), "napomena");
    EXPECT_EQ(Text(0, notes), "provjeriti Ø");
    EXPECT_FALSE(model.flags(model.index(0, notes)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(Edit(0, notes, "drugo"));
    model.InsertMembers(1, {MakeMember("Stup", "XC1", "12")});
    EXPECT_EQ(Text(1, notes), "");
    EXPECT_EQ(project::FormatCsv(model.Project()),
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj;napomena"
              "\r\nZid;XC3;16;;;;;;provjeriti Ø\r\nStup;XC1;12;10;;;;;\r\n");
}

// A letter Windows-1250 lacks is shown, edited and pasted as typed, in a table read in that
// code page too (it is then saved as UTF-8), and the member calculates.
TEST_F(ProjectModelTest, LettersWindows1250LacksAreKeptAsTyped) {
    model.SetProject(
        project::ParseTable("projekt;Gara\x9E"
                            "a\r\noznaka;razredi;promjer\r\nZid;XC2;16\r\n",
                            false));
    ASSERT_TRUE(Edit(0, ProjectModel::Oznaka, QString::fromUtf8("PIL-1 Bušeni pilot Ø80")));
    EXPECT_EQ(Text(0, ProjectModel::Oznaka), QString::fromUtf8("PIL-1 Bušeni pilot Ø80"));
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    model.InsertMembers(1, ui::MembersFromTsv(QString::fromUtf8("Stup Ø40\tXC1\t12\n")));
    EXPECT_EQ(Text(1, ProjectModel::Oznaka), QString::fromUtf8("Stup Ø40"));
    EXPECT_EQ(model.FieldShown(ProjectModel::Field::Projekt), QString::fromUtf8("Garaža"));
    EXPECT_EQ(project::FormatCsv(model.Project()),
              "\xEF\xBB\xBFprojekt;Garaža\r\n"
              "oznaka;razredi;promjer;odstupanje;vijek_100;smanjenje;prednapeto;temelj\r\n"
              "PIL-1 Bušeni pilot Ø80;XC2;16;;;;;\r\nStup Ø40;XC1;12;;;;;\r\n");
}

TEST_F(ProjectModelTest, MovingABlockCarriesItsResults) {
    undo.push(new ui::MoveMembersCommand(model, 0, 2, 1));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ploča", "Zid", "Balkon"}));
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "35");  // the results travel with their rows
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "25");
    undo.undo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Zid", "Balkon", "Ploča"}));
}

TEST_F(ProjectModelTest, RemovingRunsOfRowsComesBackInPlace) {
    undo.push(new ui::InsertMembersCommand(
        model, 3, {MakeMember("A", "XC1", "12"), MakeMember("B", "XD3", "12")}, QString()));
    const project::Project start = model.Project();
    undo.push(new ui::RemoveMembersCommand(model, {4, 0, 1, 3}));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ploča"}));
    EXPECT_EQ(model.ErrorCount(), 0);
    undo.undo();
    EXPECT_EQ(model.Project(), start);
    EXPECT_EQ(Text(4, ProjectModel::Cnom), "55");  // B's result came back with it
    undo.redo();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ploča"}));
    EXPECT_EQ(model.rowCount(), static_cast<int>(model.Results().size()));
}

TEST(ProjectClipboard, RowsRoundTripThroughTabSeparatedText) {
    project::Member tricky = MakeMember("Zid \"A\"\tsjever", "XC4, XF1", "16");
    tricky.temelj = "tlo";
    tricky.vijek100 = "da";
    const std::vector<project::Member> rows = {tricky, MakeMember("Ploča", "XC1", "12")};
    EXPECT_EQ(ui::MembersFromTsv(ui::MembersToTsv(rows)), rows);
}

TEST(ProjectClipboard, SpreadsheetRowsWithHeaderAndBadRowAllArrive) {
    // As a spreadsheet copies them: a header in its own order, CR LF, a row with bad diameter.
    const QString copied = QString::fromUtf8(
        "promjer\toznaka\trazredi\r\n"
        "16\tZid\tXC3\r\n"
        "abc\tGreda\tXC1\r\n"
        "\r\n"
        "12\tPloča\tXC1\r\n");
    const std::vector<project::Member> members = ui::MembersFromTsv(copied);
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[1].oznaka, "Greda");
    EXPECT_EQ(members[1].promjer, "abc");
    EXPECT_EQ(members[2].oznaka, "Ploča");

    ProjectModel model;
    QUndoStack undo;
    model.SetUndoStack(&undo);
    undo.push(new ui::InsertMembersCommand(model, 0, members, QStringLiteral("paste")));
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.ErrorCount(), 1);
    EXPECT_FALSE(model.Result(1).ok);
    EXPECT_TRUE(model.Result(0).ok);
    EXPECT_TRUE(model.Result(2).ok);
    undo.undo();  // the whole paste is one step
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.ErrorCount(), 0);
}

TEST(ProjectClipboard, CellsWithoutHeaderGoInTableOrderAndExtraCellsAreDropped) {
    const std::vector<project::Member> members =
        ui::MembersFromTsv(QStringLiteral("Stup\tXC1\t20\t\tda\t\t\tpodloga\t35\textra\nZid"));
    ASSERT_EQ(members.size(), 2u);
    EXPECT_EQ(members[0].promjer, "20");
    EXPECT_EQ(members[0].vijek100, "da");
    EXPECT_EQ(members[0].temelj, "podloga");
    EXPECT_EQ(members[1].oznaka, "Zid");
    EXPECT_EQ(members[1].razredi, "");
}

}  // namespace
