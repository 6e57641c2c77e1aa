#pragma once

// The project window's edits as undo commands: each command is one step on the QUndoStack,
// and its redo and undo go through the direct edits of ProjectEdits (the table model's narrow
// face), so that the results follow.

#include <QString>
#include <QUndoCommand>

#include <memory>
#include <string>
#include <vector>

#include "project/member.h"
#include "ui/project_window/project_edits.h"

namespace ui {

// One cell's text changed (UTF-8).
class SetCellCommand : public QUndoCommand {
public:
    SetCellCommand(ProjectEdits& model, int row, int column, std::string before, std::string after);
    void redo() override;
    void undo() override;

private:
    ProjectEdits& model_;
    int row_;
    int column_;
    std::string before_;
    std::string after_;
};

// Members inserted at row (a new member, a duplicate, rows pasted).
class InsertMembersCommand : public QUndoCommand {
public:
    InsertMembersCommand(ProjectEdits& model, int row, std::vector<project::Member> members,
                         const QString& text);
    void redo() override;
    void undo() override;

private:
    ProjectEdits& model_;
    int row_;
    std::vector<project::Member> members_;
};

// Rows removed; rows may be given in any order and need not be adjacent.
class RemoveMembersCommand : public QUndoCommand {
public:
    RemoveMembersCommand(ProjectEdits& model, std::vector<int> rows);
    void redo() override;
    void undo() override;

private:
    ProjectEdits& model_;
    std::vector<int> rows_;  // ascending, without repeats
    std::vector<project::Member> removed_;
    std::vector<int> sheetRows_;  // the removed members' spreadsheet rows, given back on undo
};

// A block of adjacent rows moved up (delta < 0) or down by delta rows.
class MoveMembersCommand : public QUndoCommand {
public:
    MoveMembersCommand(ProjectEdits& model, int first, int count, int delta);
    void redo() override;
    void undo() override;

private:
    ProjectEdits& model_;
    int first_;
    int count_;
    int delta_;
};

// The project's name or author changed. Typing into the same field merges into one step.
class SetFieldCommand : public QUndoCommand {
public:
    SetFieldCommand(ProjectEdits& model, ProjectField field, std::string before, std::string after);
    void redo() override;
    void undo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    ProjectEdits& model_;
    ProjectField field_;
    std::string before_;
    std::string after_;
};

// The project's design parameter set changed (a file chosen, back to the built-in set): the
// parametri text and the set in force together, every member calculated again in one step.
class SetParametersCommand : public QUndoCommand {
public:
    // izdanje: the table's izdanje row after the change ("2004", "2023" or empty).
    SetParametersCommand(ProjectEdits& model, std::string name,
                         std::shared_ptr<const calc::DesignParameters> set,
                         std::string izdanje = {});
    void redo() override;
    void undo() override;

private:
    ProjectEdits& model_;
    std::string beforeName_;
    std::shared_ptr<const calc::DesignParameters> beforeSet_;
    std::string beforeEdition_;
    std::string afterName_;
    std::shared_ptr<const calc::DesignParameters> afterSet_;
    std::string afterEdition_;
};

}  // namespace ui
