// The optional columns of clause 4.4.1 in the project table: each edit is one undo step and
// moves the results at once, a refused cell is marked; the column chooser shows what the
// project uses; a change of the parameter set calculates every member in one undo step.
#include <gtest/gtest.h>

#include <QAction>
#include <QBrush>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QUndoStack>

#include <memory>
#include <string>
#include <tuple>

#include "calc/parameters.h"
#include "platform/encoding.h"
#include "project/member_columns.h"
#include "ui/project_window/column_chooser.h"
#include "ui/project_window/project_commands.h"
#include "ui/project_window/project_delegates.h"
#include "ui/project_window/project_model.h"

namespace {

using ui::ProjectModel;

project::Member Base(std::string promjer = "16", std::string prednapeto = "") {
    project::Member m;
    m.oznaka = "Zid";
    m.razredi = "XC3";
    m.promjer = std::move(promjer);
    m.odstupanje = "10";
    m.prednapeto = std::move(prednapeto);
    return m;
}

class ProjectColumnsTest : public ::testing::Test {
protected:
    ProjectColumnsTest() { model.SetUndoStack(&undo); }
    QString Text(int row, int column) const {
        return model.index(row, column).data(Qt::DisplayRole).toString();
    }
    bool Edit(int row, int column, const QString& text) {
        return model.setData(model.index(row, column), text, Qt::EditRole);
    }

    QUndoStack undo;
    ProjectModel model;
};

// One cell of a member (XC3, S4: c_nom 35 mm before the edit) and what it makes of the cover.
struct ColumnCase {
    int column;
    const char* text;  // UTF-8, as typed
    const char* promjer;
    const char* prednapeto;
    const char* cnom;
    const char* razred;     // the structural class shown
    const char* cnomSpone;  // empty: no links
};

TEST_F(ProjectColumnsTest, EveryNewColumnEditsUndoesAndMovesTheResult) {
    const ColumnCase cases[] = {
        {ProjectModel::Ploca, "da", "16", "", "30", "S3", ""},
        {ProjectModel::Kontrola, "da", "16", "", "30", "S3", ""},
        {ProjectModel::Neravno, "da", "16", "", "40", "S4", ""},
        {ProjectModel::Snop, "2", "25", "", "46", "S4", ""},
        {ProjectModel::Agregat, "40", "25", "", "40", "S4", ""},
        {ProjectModel::Kabel, "60", "16", "da", "70", "S4", ""},
        {ProjectModel::Kabel, "60x40", "16", "da", "50", "S4", ""},
        {ProjectModel::Natega, "uže", "16", "da", "45", "S4", ""},
        {ProjectModel::DcDurGama, "5", "16", "", "40", "S4", ""},
        {ProjectModel::DcDurSt, "5", "16", "", "30", "S4", ""},
        {ProjectModel::DcDurAdd, "5", "16", "", "30", "S4", ""},
        {ProjectModel::Spone, "8", "16", "", "35", "S4", "35"},
        {ProjectModel::Spone, "8", "32", "", "42", "S4", "35"},
    };
    for (const ColumnCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.column));
        project::Project p;
        p.members = {Base(c.promjer, c.prednapeto)};
        model.SetProject(p);
        undo.clear();
        const QString before = Text(0, ProjectModel::Cnom);
        ASSERT_TRUE(Edit(0, c.column, QString::fromUtf8(c.text)));
        EXPECT_EQ(QString::fromStdString(ProjectModel::Cell(model.Project().members[0], c.column)),
                  QString::fromUtf8(c.text));
        EXPECT_EQ(Text(0, ProjectModel::Cnom), QString::fromUtf8(c.cnom));
        EXPECT_EQ(Text(0, ProjectModel::RazredKonstrukcije), QString::fromUtf8(c.razred));
        EXPECT_EQ(Text(0, ProjectModel::CnomSpone), QString::fromUtf8(c.cnomSpone));
        EXPECT_EQ(undo.count(), 1);
        undo.undo();
        EXPECT_TRUE(ProjectModel::Cell(model.Project().members[0], c.column).empty());
        EXPECT_EQ(Text(0, ProjectModel::Cnom), before);
        undo.redo();
        EXPECT_EQ(Text(0, ProjectModel::Cnom), QString::fromUtf8(c.cnom));
    }
}

TEST_F(ProjectColumnsTest, FlagColumnsAreCheckBoxes) {
    model.SetProject({{}, {}, {Base()}});
    for (const int column : {ProjectModel::Ploca, ProjectModel::Kontrola, ProjectModel::Neravno}) {
        const QModelIndex cell = model.index(0, column);
        EXPECT_TRUE(model.flags(cell) & Qt::ItemIsUserCheckable);
        EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
        ASSERT_TRUE(model.setData(cell, Qt::Checked, Qt::CheckStateRole));
        EXPECT_EQ(ProjectModel::Cell(model.Project().members[0], column), "da");
        EXPECT_EQ(cell.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    }
    // Slab geometry and quality control each take one class: S4 - 2 = S2, XC3 gives 15 mm.
    EXPECT_EQ(Text(0, ProjectModel::RazredKonstrukcije), "S2");
    // c_min,b 16 governs over 15, and the uneven surface adds 5: 21 + 10.
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "31");
    EXPECT_EQ(undo.count(), 3);
}

// A refused cell: marked in red with the message naming its column, no result in the row.
TEST_F(ProjectColumnsTest, RefusedCellsAreMarkedWithTheirMessage) {
    const std::pair<int, const char*> cases[] = {
        {ProjectModel::Ploca, "abc"},    {ProjectModel::Kontrola, "možda"},
        {ProjectModel::Neravno, "2"},    {ProjectModel::Snop, "5"},
        {ProjectModel::Agregat, "abc"},  {ProjectModel::Kabel, "x"},
        {ProjectModel::Natega, "konop"}, {ProjectModel::DcDurGama, "abc"},
        {ProjectModel::DcDurSt, "-"},    {ProjectModel::DcDurAdd, "abc"},
        {ProjectModel::Spone, "abc"},
    };
    for (const auto& [column, text] : cases) {
        SCOPED_TRACE(text);
        model.SetProject({{}, {}, {Base("16", column == ProjectModel::Kabel ? "da" : "")}});
        ASSERT_TRUE(Edit(0, column, QString::fromUtf8(text)));
        EXPECT_EQ(model.ErrorCount(), 1);
        const QModelIndex cell = model.index(0, column);
        EXPECT_TRUE(cell.data(Qt::BackgroundRole).canConvert<QBrush>());
        EXPECT_TRUE(cell.data(Qt::ToolTipRole).toString().startsWith(QStringLiteral("Redak 2")))
            << cell.data(Qt::ToolTipRole).toString().toStdString();
        EXPECT_TRUE(model.ErrorText(0).contains(QString::fromUtf8(model.Result(0).column.c_str())));
        EXPECT_EQ(ProjectModel::ColumnOfName(model.Result(0).column), column);
        for (int r = ProjectModel::kInputColumns; r < ProjectModel::kColumnCount; ++r) {
            EXPECT_TRUE(Text(0, r).isEmpty()) << r;
        }
        EXPECT_FALSE(model.index(0, ProjectModel::Oznaka).data(Qt::BackgroundRole).isValid());
    }
}

// The lists of the tendon and the bundle put the picked text into the cell as the calculation
// reads it; the millimetre cells refuse letters as they are typed.
TEST_F(ProjectColumnsTest, EditorsOfTheNewColumns) {
    model.SetProject({{}, {}, {Base("16", "da")}});
    QTableView view;
    view.setModel(&model);
    ui::InstallProjectDelegates(view);
    // A tendon is taken; a bundle beside it is refused.
    const std::tuple<int, const char*, int> picks[] = {{ProjectModel::Natega, "žica", 0},
                                                       {ProjectModel::Snop, "3", 1}};
    for (const auto& [column, text, errors] : picks) {
        const QModelIndex cell = model.index(0, column);
        QAbstractItemDelegate* delegate = view.itemDelegateForColumn(column);
        ASSERT_NE(delegate, nullptr) << column;
        std::unique_ptr<QWidget> editor(delegate->createEditor(&view, {}, cell));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(box, nullptr) << column;
        EXPECT_EQ(box->itemText(0), QString());  // an empty cell: the input not used
        box->setCurrentIndex(box->findText(QString::fromUtf8(text)));
        delegate->setModelData(box, &model, cell);
        EXPECT_EQ(QString::fromStdString(ProjectModel::Cell(model.Project().members[0], column)),
                  QString::fromUtf8(text));
        EXPECT_EQ(model.ErrorCount(), errors) << column;
    }
    EXPECT_EQ(model.Project().members[0].natega, "žica");

    const QModelIndex links = model.index(0, ProjectModel::Spone);
    std::unique_ptr<QWidget> editor(
        view.itemDelegateForColumn(ProjectModel::Spone)->createEditor(&view, {}, links));
    auto* line = qobject_cast<QLineEdit*>(editor.get());
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->validator(), nullptr);
    QString typed = QStringLiteral("8a");
    int at = 0;
    EXPECT_EQ(line->validator()->validate(typed, at), QValidator::Invalid);
    typed = QStringLiteral("10");
    EXPECT_EQ(line->validator()->validate(typed, at), QValidator::Acceptable);
}

TEST_F(ProjectColumnsTest, ChooserShowsTheColumnsTheProjectUses) {
    QTableView view;
    view.setModel(&model);
    ui::ColumnChooser chooser(view, model, &view);
    project::Member bundle = Base("25");
    bundle.snop = "3";
    model.SetProject({{}, {}, {Base(), bundle}});
    EXPECT_TRUE(chooser.IsShown(ProjectModel::Snop));
    EXPECT_TRUE(chooser.IsShown(ProjectModel::Temelj));
    EXPECT_TRUE(chooser.IsShown(ProjectModel::RazredKonstrukcije));
    for (const int c :
         {ProjectModel::Ploca, ProjectModel::Kabel, ProjectModel::Spone, ProjectModel::CnomSpone}) {
        EXPECT_FALSE(chooser.IsShown(c)) << c;
    }
    auto* check =
        chooser.Menu()->findChild<QAction*>(QStringLiteral("ActStupac%1").arg(ProjectModel::Snop));
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    check->trigger();  // the user hides a column in use
    EXPECT_FALSE(chooser.IsShown(ProjectModel::Snop));

    // Rows brought in with links show the links and their cover; the hidden column stays.
    project::Member links = Base();
    links.spone = "8";
    model.InsertMembers(2, {links});
    EXPECT_TRUE(chooser.IsShown(ProjectModel::Spone));
    EXPECT_TRUE(chooser.IsShown(ProjectModel::CnomSpone));
    EXPECT_FALSE(chooser.IsShown(ProjectModel::Snop));

    chooser.ShowAll();
    for (int c = 0; c < ProjectModel::kColumnCount; ++c) {
        EXPECT_TRUE(chooser.IsShown(c)) << c;
    }
    chooser.SetShown(ProjectModel::Oznaka, false);  // the name always stays
    EXPECT_TRUE(chooser.IsShown(ProjectModel::Oznaka));
    // Another project opened: only what it uses.
    model.SetProject({{}, {}, {Base()}});
    EXPECT_FALSE(chooser.IsShown(ProjectModel::Spone));
    EXPECT_FALSE(chooser.IsShown(ProjectModel::Snop));
    EXPECT_FALSE(check->isChecked());

    // An edit never shows a hidden column for its text, but a cell in error is brought in.
    model.SetProject({{}, {}, {Base("16", "da")}});
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Natega), QString::fromUtf8("uže")));
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Snop), QStringLiteral("2")));
    ASSERT_EQ(model.ErrorCount(), 1);
    const int marked = ProjectModel::ColumnOfName(model.Result(0).column);
    EXPECT_TRUE(chooser.IsShown(marked)) << marked;
    for (const int c : {ProjectModel::Natega, ProjectModel::Snop}) {
        EXPECT_EQ(chooser.IsShown(c), c == marked) << c;
    }

    // So is a cell in error in a column every table has, hidden by the user.
    chooser.SetShown(ProjectModel::Promjer, false);
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Snop), QString()));
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Promjer), QStringLiteral("99")));
    ASSERT_EQ(model.Result(0).column, "promjer");
    EXPECT_TRUE(chooser.IsShown(ProjectModel::Promjer));
}

TEST_F(ProjectColumnsTest, ParameterSetChangeCalculatesEveryMemberInOneStep) {
    project::Project p;
    p.parametri = "stari.json";
    project::Member slab = Base();
    slab.razredi = "XC1";
    p.members = {Base(), slab, Base("abc")};
    model.SetProject(p);
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "26");

    auto set = std::make_shared<calc::DesignParameters>(calc::BuiltInParameters());
    set->naziv = "HRN EN 1992-1-1/NA";
    set->dcDev = 5;  // the allowance of an empty odstupanje only
    set->tablica44N["XC3"] = {10, 15, 20, 30, 35, 40};
    set->tablica44N["XC1"] = {10, 10, 10, 20, 25, 30};
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++resets; });
    undo.push(new ui::SetParametersCommand(model, "na.json", set));
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(model.Project().parametri, "na.json");
    EXPECT_EQ(model.Parameters(), set);
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "40");
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "30");
    EXPECT_EQ(model.ErrorCount(), 1);
    EXPECT_EQ(model.Result(0).record.Parametri, set);
    EXPECT_EQ(resets, 0);  // the rows, their selection and their editors stay

    undo.undo();
    EXPECT_EQ(model.Project().parametri, "stari.json");
    EXPECT_EQ(model.Parameters(), nullptr);
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    EXPECT_EQ(Text(1, ProjectModel::Cnom), "26");
    // Back to the built-in set is one step too.
    undo.redo();
    undo.push(new ui::SetParametersCommand(model, {}, nullptr));
    EXPECT_TRUE(model.Project().parametri.empty());
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "35");
    undo.undo();
    EXPECT_EQ(Text(0, ProjectModel::Cnom), "40");
}

}  // namespace

namespace {

// The table's headers, their explanations, the check boxes and the editors come from the list
// of member columns; the lists offered are pinned here as the user sees them.
TEST_F(ProjectColumnsTest, HeadersAndEditorsFollowTheListOfColumns) {
    model.SetProject({{}, {}, {Base()}});
    QTableView view;
    view.setModel(&model);
    ui::InstallProjectDelegates(view);
    for (int c = 0; c < ProjectModel::kInputColumns; ++c) {
        const project::MemberColumn& column = project::kMemberColumns[static_cast<std::size_t>(c)];
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString().toStdString(), column.title);
        EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(),
                  column.tip);
        EXPECT_EQ(ProjectModel::ColumnName(c), std::string_view(column.key));
        EXPECT_EQ(ProjectModel::ColumnOfName(column.key), c);
        EXPECT_EQ(ProjectModel::IsOptionalColumn(c), column.presence == project::Presence::Optional)
            << c;
        EXPECT_EQ(model.flags(model.index(0, c)).testFlag(Qt::ItemIsUserCheckable),
                  column.kind == project::CellKind::Flag)
            << c;
    }
    // The result columns explain themselves, each its own value.
    const std::pair<int, const char*> results[] = {
        {ProjectModel::Mjerodavni, "Mjerodavni (najnepovoljniji)"},
        {ProjectModel::CminDur, "s obzirom na uvjete okoliša"},
        {ProjectModel::Cnom, "c_nom = c_min + Δc,dev"},
        {ProjectModel::MinRazredBetona, "Minimalni razred čvrstoće betona"}};
    for (const auto& [column, tip] : results) {
        const QString shown = model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(tip))) << shown.toStdString();
    }
    // Picked from a list: the words, the bundle's range, the service lives.
    const std::pair<int, QStringList> lists[] = {
        {ProjectModel::Temelj, {"", "podloga", "tlo"}},
        {ProjectModel::Natega, {"", "uže", "žica", "profilirana"}},
        {ProjectModel::Snop, {"", "2", "3", "4"}},
        {ProjectModel::Vijek, {"", "30", "50", "100"}}};
    for (const auto& [column, choices] : lists) {
        std::unique_ptr<QWidget> editor(
            view.itemDelegateForColumn(column)->createEditor(&view, {}, model.index(0, column)));
        auto* box = qobject_cast<QComboBox*>(editor.get());
        ASSERT_NE(box, nullptr) << column;
        QStringList shown;
        for (int i = 0; i < box->count(); ++i) {
            shown.push_back(box->itemText(i));
        }
        EXPECT_EQ(shown, choices) << column;
    }
    // The eight columns of every table but the classes keep the view's own editor, as do the
    // ERC text and the check boxes.
    for (const int c : {ProjectModel::Oznaka, ProjectModel::Promjer, ProjectModel::Odstupanje,
                        ProjectModel::Vijek100, ProjectModel::Erc, ProjectModel::Ploca}) {
        EXPECT_EQ(view.itemDelegateForColumn(c), nullptr) << c;
    }
}

}  // namespace
