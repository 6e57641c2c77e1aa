// The project window's comparison of both editions: four read-only columns after the results,
// calculated only while shown, following each edit and the set; an edition that refuses a
// member names why on its cell; the results written carry the comparison while it is shown.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <string>

#include "calc/parameters.h"
#include "project/table_io.h"
#include "tests/ui/fake_desktop.h"
#include "tests/ui/message_recorder.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_window.h"

namespace {

using ui::ProjectModel;

// Under the built-in 2004 set (XC3: S4, XD3: S4), and under the 2023 set with each ERC.
constexpr const char* kTable =
    "oznaka;razredi;promjer;erc;napomena\r\n"
    "Raste;XC3;16;XRC 7;a\r\n"     // 2004 25+10 = 35; 2023 XRC 7 40+10 = 50
    "Pada;XC3;16;XRC 3;b\r\n"      // 2023 XRC 3 20+10 = 30
    "Isto;XC1;12;XRC 5;c\r\n"      // 2004 15+10 = 25; 2023 XRC 5 15+10 = 25
    "Garaza;XD3;20;XRDS 6;d\r\n";  // 2004 45+10 = 55; 2023: XRDS 6 not for XD3

QString Text(const ProjectModel& model, int row, int column, int role = Qt::DisplayRole) {
    return model.index(row, column).data(role).toString();
}

TEST(ProjectComparison, ColumnsShowBothEditionsTheDifferenceAndTheGrowingCover) {
    ProjectModel model;
    model.SetProject(project::ParseTable(kTable, false));
    const int extra = ProjectModel::kColumnCount;
    ASSERT_EQ(model.columnCount(), extra + 1);
    ASSERT_FALSE(model.Result(0).izdanja.has_value());  // off: nothing compared

    model.SetComparison(true);
    ASSERT_TRUE(model.IsComparing());
    // The comparison stands between the results and the column the program does not use.
    ASSERT_EQ(model.columnCount(), ProjectModel::kComparisonEnd + 1);
    EXPECT_EQ(model.headerData(ProjectModel::kComparisonEnd, Qt::Horizontal).toString(),
              QStringLiteral("napomena"));
    EXPECT_EQ(Text(model, 0, ProjectModel::kComparisonEnd), QStringLiteral("a"));
    const char* titles[] = {"c_nom 2004 (mm)", "c_nom 2023 (mm)", "razlika 2023-2004 (mm)",
                            "veći sloj 2023"};
    for (int c = ProjectModel::Cnom2004; c < ProjectModel::kComparisonEnd; ++c) {
        EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(),
                  QString::fromUtf8(titles[c - ProjectModel::Cnom2004]));
        EXPECT_FALSE(model.flags(model.index(0, c)).testFlag(Qt::ItemIsEditable));
        EXPECT_FALSE(model.setData(model.index(0, c), QStringLiteral("1")));
    }

    struct Row {
        const char* cnom2004;
        const char* cnom2023;
        const char* difference;
        const char* grows;
    };
    const Row expected[] = {{"35", "50", "+15", "da"},
                            {"35", "30", "-5", ""},
                            {"25", "25", "0", ""},
                            {"55", "—", "", ""}};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const Row& e = expected[row];
        EXPECT_EQ(Text(model, row, ProjectModel::Cnom2004), QString::fromUtf8(e.cnom2004));
        EXPECT_EQ(Text(model, row, ProjectModel::Cnom2023), QString::fromUtf8(e.cnom2023));
        EXPECT_EQ(Text(model, row, ProjectModel::RazlikaIzdanja), QString::fromUtf8(e.difference));
        EXPECT_EQ(Text(model, row, ProjectModel::VeciSloj2023), QString::fromUtf8(e.grows));
        // The member's own results stay those of the set in force (2004).
        EXPECT_EQ(Text(model, row, ProjectModel::Cnom), QString::fromUtf8(e.cnom2004));
        EXPECT_TRUE(Text(model, row, ProjectModel::Cnom2004, Qt::ToolTipRole).isEmpty());
    }
    // The edition that refuses the member says why on its cell.
    const QString refused = Text(model, 3, ProjectModel::Cnom2023, Qt::ToolTipRole);
    EXPECT_TRUE(refused.startsWith(QStringLiteral("EN 1992-1-1:2023: "))) << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("XRDS 6"))) << refused.toStdString();
    EXPECT_EQ(model.ErrorCount(), 0);  // calculated under the set in force

    // An edit compares its row again; so does a change of the set.
    ASSERT_TRUE(model.setData(model.index(1, ProjectModel::Erc), QStringLiteral("XRC 7")));
    EXPECT_EQ(Text(model, 1, ProjectModel::Cnom2023), QStringLiteral("50"));
    EXPECT_EQ(Text(model, 1, ProjectModel::VeciSloj2023), QStringLiteral("da"));
    model.WriteParameters({}, calc::EditionParameters(calc::kEdition2023), "2023");
    EXPECT_EQ(Text(model, 0, ProjectModel::Cnom), QStringLiteral("50"));
    EXPECT_EQ(Text(model, 0, ProjectModel::Cnom2004), QStringLiteral("35"));
    EXPECT_EQ(Text(model, 0, ProjectModel::RazlikaIzdanja), QStringLiteral("+15"));
    EXPECT_EQ(model.ErrorCount(), 1);  // the garage, now under 2023
    EXPECT_EQ(Text(model, 3, ProjectModel::Cnom2004), QStringLiteral("55"));
    // Rows brought in are compared too.
    model.InsertMembers(4, {model.Project().members[2]});
    EXPECT_EQ(Text(model, 4, ProjectModel::RazlikaIzdanja), QStringLiteral("0"));

    // Off: the columns go, the kept column comes back after the results, nothing is compared.
    model.SetComparison(false);
    ASSERT_EQ(model.columnCount(), extra + 1);
    EXPECT_EQ(model.headerData(extra, Qt::Horizontal).toString(), QStringLiteral("napomena"));
    EXPECT_EQ(Text(model, 0, extra), QStringLiteral("a"));
    for (const auto& result : model.Results()) {
        EXPECT_FALSE(result.izdanja.has_value());
    }
    ASSERT_TRUE(model.setData(model.index(0, ProjectModel::Erc), QStringLiteral("XRC 3")));
    EXPECT_FALSE(model.Result(0).izdanja.has_value());
    EXPECT_EQ(Text(model, 0, ProjectModel::Cnom), QStringLiteral("30"));
}

// A project opened or begun while the comparison is on is compared at once.
TEST(ProjectComparison, ProjectReplacedWhileOnIsComparedAtOnce) {
    ProjectModel model;
    model.SetComparison(true);
    model.SetProject(project::ParseTable(kTable, false));
    EXPECT_EQ(model.columnCount(), ProjectModel::kComparisonEnd + 1);
    EXPECT_EQ(Text(model, 0, ProjectModel::Cnom2023), QStringLiteral("50"));
    // Results worked out elsewhere without the comparison get it.
    project::Project p = project::ParseTable(kTable, false);
    std::vector<project::MemberResult> results;
    for (const project::Member& member : p.members) {
        results.push_back(project::CalculateMember(member));
    }
    model.SetProject(std::move(p), nullptr, std::move(results));
    EXPECT_EQ(Text(model, 1, ProjectModel::Cnom2023), QStringLiteral("30"));
}

// The Parametri menu's check shows and hides the columns; while shown, they sit before the
// frozen results and the kept columns, and the results written carry the comparison.
TEST(ProjectComparison, MenuCheckTogglesTheColumnsAndTheResultsWritten) {
    QTemporaryDir dir;
    uitest::MessageRecorder boxes;
    uitest::FakeDesktop desktop;
    ui::ProjectWindow window(desktop, dir.filePath(QStringLiteral("settings.ini")));
    const QString table = dir.filePath(QStringLiteral("zgrada.csv"));
    {
        QFile file(table);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTable);
    }
    ASSERT_TRUE(window.LoadFile(table));
    auto* check = window.findChild<QAction*>(QStringLiteral("ActUsporediIzdanja"));
    ASSERT_NE(check, nullptr);
    QAction& compare = *check;
    EXPECT_TRUE(compare.isCheckable());
    EXPECT_FALSE(compare.isChecked());
    auto* parameters = window.findChild<QMenu*>(QStringLiteral("MenuParametri"));
    ASSERT_NE(parameters, nullptr);
    EXPECT_TRUE(parameters->actions().contains(&compare));
    const auto exported = [&](const QString& name) {
        const QString path = dir.filePath(name);
        window.SaveDialog.Answer = [path](TSaveDialog& d) {
            d.FileName = path;
            d.FilterIndex = 2;  // CSV
            return true;
        };
        window.ExportResults();
        QFile file(path + QStringLiteral(".csv"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };

    compare.trigger();
    ProjectModel& model = window.Model();
    ASSERT_TRUE(model.IsComparing());
    QTableView& view = window.Table();
    QHeaderView& header = *view.horizontalHeader();
    for (int c = ProjectModel::Cnom2004; c < ProjectModel::kComparisonEnd; ++c) {
        EXPECT_FALSE(view.isColumnHidden(c)) << c;
        EXPECT_GT(view.columnWidth(c), 0) << c;
        EXPECT_LT(header.visualIndex(c), header.visualIndex(ProjectModel::kComparisonEnd)) << c;
        EXPECT_LT(header.visualIndex(c), header.visualIndex(ProjectModel::Mjerodavni)) << c;
    }
    // The frozen results stay at the right end; the comparison scrolls between the panes.
    EXPECT_EQ(header.visualIndex(ProjectModel::CnomSpone), header.count() - 1);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* names = view.findChild<QTableView*>(QStringLiteral("ZamrznutiNaziv"));
    auto* results = view.findChild<QTableView*>(QStringLiteral("ZamrznutiRezultati"));
    ASSERT_NE(names, nullptr);
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->isVisible());
    for (int c = ProjectModel::Cnom2004; c < ProjectModel::kComparisonEnd; ++c) {
        EXPECT_TRUE(names->isColumnHidden(c) && results->isColumnHidden(c)) << c;
        view.scrollTo(view.model()->index(0, c));
        QApplication::processEvents();
        const int x = view.columnViewportPosition(c);
        EXPECT_GE(x, names->width()) << c;
        EXPECT_LE(x + view.columnWidth(c), view.viewport()->width() - results->width()) << c;
    }
    const QString with = exported(QStringLiteral("s-usporedbom"));
    EXPECT_TRUE(with.contains(QStringLiteral(
        "c_nom 2004 (mm);c_nom 2023 (mm);razlika 2023-2004 (mm);veći sloj 2023;Poruka")))
        << with.toStdString();
    EXPECT_TRUE(with.contains(QStringLiteral(";35;50;15;da;"))) << with.toStdString();

    // The difference sorts by its signed value: -5, 0, +15.
    header.setSortIndicator(ProjectModel::RazlikaIzdanja, Qt::AscendingOrder);
    const auto shownRow = [&](int row) { return window.ViewIndex(row, 0).row(); };
    EXPECT_LT(shownRow(1), shownRow(2));
    EXPECT_LT(shownRow(2), shownRow(0));
    // Sorted by a comparison column, then switched off: the view carries on.
    header.setSortIndicator(ProjectModel::Cnom2023, Qt::AscendingOrder);
    compare.trigger();
    EXPECT_FALSE(model.IsComparing());
    EXPECT_EQ(model.columnCount(), ProjectModel::kColumnCount + 1);
    EXPECT_EQ(header.count(), ProjectModel::kColumnCount + 1);
    EXPECT_EQ(header.visualIndex(ProjectModel::CnomSpone), header.count() - 1);
    const QString without = exported(QStringLiteral("bez-usporedbe"));
    EXPECT_FALSE(without.isEmpty());
    EXPECT_FALSE(without.contains(QStringLiteral("c_nom 2004"))) << without.toStdString();
    EXPECT_FALSE(window.IsModified());  // a view of the project, not an edit
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
