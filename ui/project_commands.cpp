/*
 * Undo-stack commands over one ProjectModel: each keeps the model by reference and stores what it
 * needs in both directions, redo applies the change and undo puts back the state before it.
 * QUndoStack calls redo when a command is pushed, so the stack and not the caller makes the first
 * change.
 */
#include "ui/project_commands.h"

#include <algorithm>
#include <utility>

#include "platform/encoding.h"
#include "text/literal.h"

namespace ui {
namespace {

using namespace text::literals;

// Turns a cp1250 literal into the QString shown as the command's text in the undo stack.
QString Hr(std::string_view cp1250) {
    return platform::ToQString(cp1250);
}

}  // namespace

SetCellCommand::SetCellCommand(ProjectModel& model, int row, int column, std::string before,
                               std::string after)
    : model_(model),
      row_(row),
      column_(column),
      before_(std::move(before)),
      after_(std::move(after)) {
    setText(Hr("izmjena ćelije"_w));
}

void SetCellCommand::redo() {
    model_.WriteCell(row_, column_, after_);
}

void SetCellCommand::undo() {
    model_.WriteCell(row_, column_, before_);
}

InsertMembersCommand::InsertMembersCommand(ProjectModel& model, int row,
                                           std::vector<project::Member> members,
                                           const QString& text)
    : model_(model), row_(row), members_(std::move(members)) {
    setText(text);
}

void InsertMembersCommand::redo() {
    model_.InsertMembers(row_, members_);
}

void InsertMembersCommand::undo() {
    // This relies on redo having inserted the whole block at row_, so the same rows are the ones
    // taken out.
    model_.RemoveMembers(row_, static_cast<int>(members_.size()));
}

RemoveMembersCommand::RemoveMembersCommand(ProjectModel& model, std::vector<int> rows)
    : model_(model), rows_(std::move(rows)) {
    // Sorted and without duplicates, so a row listed twice is not removed twice and the bottom-up
    // removal works.
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    setText(Hr("brisanje elemenata"_w));
}

void RemoveMembersCommand::redo() {
    // From the bottom up, so that the rows still to go keep their numbers.
    removed_.assign(rows_.size(), {});
    // For rows {2, 5}, row 5 goes first, and row 2 still has number 2 when its turn comes.
    for (std::size_t i = rows_.size(); i-- > 0;) {
        removed_[i] = std::move(model_.RemoveMembers(rows_[i], 1).front());
    }
}

void RemoveMembersCommand::undo() {
    // Putting rows back in ascending order brings each one back at its old number: 2 is inserted
    // first, then 5.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        model_.InsertMembers(rows_[i], {removed_[i]});
    }
}

MoveMembersCommand::MoveMembersCommand(ProjectModel& model, int first, int count, int delta)
    : model_(model), first_(first), count_(count), delta_(delta) {
    setText(Hr("premještanje elemenata"_w));
}

void MoveMembersCommand::redo() {
    model_.MoveMembers(first_, count_, delta_);
}

void MoveMembersCommand::undo() {
    // After redo the block starts at first_ + delta_; for example, first 3, count 2 and delta 1
    // leave it at 4, and moving it by -1 returns it to 3.
    model_.MoveMembers(first_ + delta_, count_, -delta_);
}

SetFieldCommand::SetFieldCommand(ProjectModel& model, ProjectModel::Field field, std::string before,
                                 std::string after)
    : model_(model), field_(field), before_(std::move(before)), after_(std::move(after)) {
    setText(field == ProjectModel::Field::Projekt ? Hr("naziv projekta"_w) : Hr("autor"_w));
}

void SetFieldCommand::redo() {
    model_.WriteField(field_, after_);
}

void SetFieldCommand::undo() {
    model_.WriteField(field_, before_);
}

// QUndoStack merges consecutive commands that share an id, so edits of the project name merge with
// each other, and edits of the author merge with each other.
int SetFieldCommand::id() const {
    return field_ == ProjectModel::Field::Projekt ? 1 : 2;
}

bool SetFieldCommand::mergeWith(const QUndoCommand* other) {
    // The first command's before_ stays and only after_ moves forward, so one undo brings back the
    // value from before the run of edits. The cast holds because only SetFieldCommand returns ids
    // 1 and 2.
    after_ = static_cast<const SetFieldCommand*>(other)->after_;
    return true;
}

}  // namespace ui
