// The undo commands see only the narrow face of the project they edit (ProjectEdits): driven
// here over a bare project document, without the table model, each undo gives back exactly
// what stood before its step.
#include <gtest/gtest.h>

#include <QUndoStack>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/parameters.h"
#include "project/document.h"
#include "project/table_io.h"
#include "ui/project_window/project_commands.h"

namespace {

// The direct edits applied to a project document, as the table model forwards them.
class DocumentEdits : public ui::ProjectEdits {
public:
    // The document adopts the parsed project and is calculated at once, so every command below
    // starts from rows that already carry results; the test reads them back through Results() and
    // FailedCount().
    explicit DocumentEdits(project::Project p) {
        document_.Adopt({std::move(p), {}});
        document_.Calculate();
    }
    const project::Document& Document() const override { return document_; }
    // The column is ignored: every cell written lands in promjer, which is the only column the
    // test's SetCellCommand touches.
    void WriteCell(int row, int, std::string text) override {
        document_.ChangeMember(Index(row),
                               [&](project::Member& m) { m.promjer = std::move(text); });
    }
    void InsertMembers(int row, std::vector<project::Member> members,
                       std::vector<int> sheetRows) override {
        document_.InsertMembers(Index(row), std::move(members), std::move(sheetRows));
    }
    std::vector<project::Member> RemoveMembers(int row, int count,
                                               std::vector<int>* removedRows) override {
        return document_.RemoveMembers(Index(row), Index(count), removedRows);
    }
    void MoveMembers(int first, int count, int delta) override {
        document_.MoveMembers(Index(first), Index(count), delta);
    }
    void WriteField(ui::ProjectField field, std::string text) override {
        // ProjectField::Projekt sets the project name; any other field sets the author.
        field == ui::ProjectField::Projekt ? document_.SetProjectName(std::move(text))
                                           : document_.SetAuthor(std::move(text));
    }
    void WriteParameters(std::string name, std::shared_ptr<const calc::DesignParameters> set,
                         std::string izdanje) override {
        document_.SetParameters(std::move(name), std::move(set), std::move(izdanje));
    }

private:
    // Rows and counts come in as int from the command interface and are cast straight to the
    // document's size_t indices.
    static std::size_t Index(int n) { return static_cast<std::size_t>(n); }
    project::Document document_;
};

TEST(ProjectCommands, EveryStepUndoesToWhatStoodBefore) {
    DocumentEdits edits(
        project::ParseTable("parametri;skup.json\nizdanje;2004\n"
                            "oznaka;razredi;promjer\nA;XC1;10\nB;XC2;12\n"
                            "C;XC3;14\nD;XC4;16\n",
                            false));
    const project::Document& document = edits.Document();
    const project::Project before = document.Project();
    const std::vector<int> rowsBefore = document.Rows();
    QUndoStack undo;
    // Row 1 is B, whose promjer goes from "12" to "abc", so B's calculation fails.
    undo.push(new ui::SetCellCommand(edits, 1, 2, "12", "abc"));
    // Rows are given out of order. Removing 3, 0 and 2 from A B C D leaves only B, and undo has to
    // put each one back at its own place.
    undo.push(new ui::RemoveMembersCommand(edits, {3, 0, 2}));
    undo.push(new ui::InsertMembersCommand(edits, 1, {{"E", "XD1", "20", "", "", "", "", ""}},
                                           QStringLiteral("umetanje")));
    // After E is inserted at row 1 the order is B E. Moving one row from 0 down by one gives E B,
    // which is why members[0] is E and Results()[1] is B.
    undo.push(new ui::MoveMembersCommand(edits, 0, 1, 1));
    // The second SetFieldCommand starts from "Gar", the text the first one left. The test expects
    // the two to count as one step, so seven pushes give six.
    undo.push(new ui::SetFieldCommand(edits, ui::ProjectField::Projekt, "", "Gar"));
    undo.push(new ui::SetFieldCommand(edits, ui::ProjectField::Projekt, "Gar", "Garaža"));
    undo.push(new ui::SetParametersCommand(edits, {}, calc::EditionParameters(calc::kEdition2023),
                                           "2023"));
    EXPECT_EQ(undo.count(), 6) << "typing into one field is one step";
    EXPECT_EQ(document.Project().projekt, "Garaža");
    EXPECT_EQ(document.Project().izdanje, "2023");
    ASSERT_EQ(document.Project().members.size(), 2u);
    EXPECT_EQ(document.Project().members[0].oznaka, "E");
    EXPECT_FALSE(document.Results()[1].ok);  // B with "abc"

    // Index 0 undoes every step, so the project, its sheet rows, the set (none) and the failure
    // count must all equal what stood after parsing.
    undo.setIndex(0);
    EXPECT_EQ(document.Project(), before);
    EXPECT_EQ(document.Rows(), rowsBefore);
    EXPECT_EQ(document.Set(), nullptr);
    EXPECT_EQ(document.FailedCount(), 0u);
    // Redoing to the end must apply the 2023 edition again, both in the project field and in the
    // set in force.
    undo.setIndex(undo.count());
    EXPECT_EQ(document.Project().izdanje, "2023");
    EXPECT_EQ(document.Set()->izdanje, calc::kEdition2023);
}

}  // namespace
