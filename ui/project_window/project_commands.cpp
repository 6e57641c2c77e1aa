/*
 * Implements the undo commands. Each one stores what its redo and undo need and replays it through
 * ProjectEdits. The cell and field commands hold before and after text. The insert and move
 * commands hold the row numbers that undo works from. Removal keeps the removed members and their
 * spreadsheet rows. The parameter command reads the current name, set and edition when it is
 * constructed.
 */
#include "ui/project_window/project_commands.h"

#include <algorithm>
#include <utility>

#include "platform/encoding.h"
#include "text/literal.h"
#include "ui/shared/hr_text.h"

namespace ui {
namespace {

using namespace text::literals;

}  // namespace

SetCellCommand::SetCellCommand(ProjectEdits& model, int row, int column, std::string before,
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

InsertMembersCommand::InsertMembersCommand(ProjectEdits& model, int row,
                                           std::vector<project::Member> members,
                                           const QString& text)
    : model_(model), row_(row), members_(std::move(members)) {
    setText(text);
}

void InsertMembersCommand::redo() {
    // undo removes members_.size() rows starting at row_, which are the rows this call put there.
    model_.InsertMembers(row_, members_);
}

void InsertMembersCommand::undo() {
    model_.RemoveMembers(row_, static_cast<int>(members_.size()));
}

RemoveMembersCommand::RemoveMembersCommand(ProjectEdits& model, std::vector<int> rows)
    : model_(model), rows_(std::move(rows)) {
    // Sorting and dropping repeats lets callers pass rows in any order, duplicates included, and
    // lets adjacent runs be found by consecutive numbers.
    std::sort(rows_.begin(), rows_.end());
    rows_.erase(std::unique(rows_.begin(), rows_.end()), rows_.end());
    setText(Hr("brisanje elemenata"_w));
}

// Adjacent rows go in one step each, so that removing thousands of rows stays linear.
void RemoveMembersCommand::redo() {
    // From the bottom run up, so that the rows still to go keep their numbers.
    std::vector<std::vector<project::Member>> runs;
    std::vector<std::vector<int>> sheetRuns;
    std::size_t end = rows_.size();
    // For rows 2,3,4,7,8 the first pass removes 7–8 (two rows at 7) and the second removes 2–4.
    // Removing the lower run first would shift 7–8 down to 4–5.
    while (end > 0) {
        std::size_t begin = end - 1;
        while (begin > 0 && rows_[begin - 1] + 1 == rows_[begin]) {
            --begin;
        }
        sheetRuns.emplace_back();
        runs.push_back(
            model_.RemoveMembers(rows_[begin], static_cast<int>(end - begin), &sheetRuns.back()));
        end = begin;
    }
    removed_.clear();
    removed_.reserve(rows_.size());
    sheetRows_.clear();
    // The runs were gathered bottom-up, so they are appended in reverse. For rows 2,3,4,7,8,
    // removed_[i] and sheetRows_[i] then belong to rows_[i].
    for (std::size_t r = runs.size(); r-- > 0;) {
        removed_.insert(removed_.end(), std::make_move_iterator(runs[r].begin()),
                        std::make_move_iterator(runs[r].end()));
        sheetRows_.insert(sheetRows_.end(), sheetRuns[r].begin(), sheetRuns[r].end());
    }
}

// Reinsertion goes top-down. Putting back 2–4 first restores the numbering, so 7–8 land at rows 7
// and 8 again.
void RemoveMembersCommand::undo() {
    std::size_t begin = 0;
    while (begin < rows_.size()) {
        std::size_t end = begin + 1;
        while (end < rows_.size() && rows_[end - 1] + 1 == rows_[end]) {
            ++end;
        }
        const auto first = removed_.begin() + static_cast<std::ptrdiff_t>(begin);
        const auto sheet = sheetRows_.begin() + static_cast<std::ptrdiff_t>(begin);
        // The third argument gives the members back their original spreadsheet rows.
        model_.InsertMembers(
            rows_[begin],
            std::vector<project::Member>(first, first + static_cast<std::ptrdiff_t>(end - begin)),
            std::vector<int>(sheet, sheet + static_cast<std::ptrdiff_t>(end - begin)));
        begin = end;
    }
}

MoveMembersCommand::MoveMembersCommand(ProjectEdits& model, int first, int count, int delta)
    : model_(model), first_(first), count_(count), delta_(delta) {
    setText(Hr("premještanje elemenata"_w));
}

void MoveMembersCommand::redo() {
    model_.MoveMembers(first_, count_, delta_);
}

void MoveMembersCommand::undo() {
    // The block now starts at first_ + delta_. With first 5, count 2 and delta -3, redo moves rows
    // 5–6 to 2–3, and undo moves rows 2–3 back down by 3.
    model_.MoveMembers(first_ + delta_, count_, -delta_);
}

SetFieldCommand::SetFieldCommand(ProjectEdits& model, ProjectField field, std::string before,
                                 std::string after)
    : model_(model), field_(field), before_(std::move(before)), after_(std::move(after)) {
    setText(field == ProjectField::Projekt ? Hr("naziv projekta"_w) : Hr("autor"_w));
}

void SetFieldCommand::redo() {
    model_.WriteField(field_, after_);
}

void SetFieldCommand::undo() {
    model_.WriteField(field_, before_);
}

// QUndoStack offers mergeWith only to a pushed command whose id matches the previous command's.
// Edits to the project name therefore merge with each other, and switching to the author starts a
// new step.
int SetFieldCommand::id() const {
    return field_ == ProjectField::Projekt ? 1 : 2;
}

bool SetFieldCommand::mergeWith(const QUndoCommand* other) {
    // The merged command keeps its own before_ and takes the newer after_, so undo returns to the
    // text from before the first keystroke. The cast relies on the equal id meaning the other
    // command is a SetFieldCommand.
    after_ = static_cast<const SetFieldCommand*>(other)->after_;
    return true;
}

// The before-state is read from the model here, so the command must be constructed before the new
// parameters are written.
SetParametersCommand::SetParametersCommand(ProjectEdits& model, std::string name,
                                           std::shared_ptr<const calc::DesignParameters> set,
                                           std::string izdanje)
    : model_(model),
      beforeName_(model.Document().Project().parametri),
      beforeSet_(model.Document().Set()),
      beforeEdition_(model.Document().Project().izdanje),
      afterName_(std::move(name)),
      afterSet_(std::move(set)),
      afterEdition_(std::move(izdanje)) {
    setText(Hr("promjena parametara"_w));
}

void SetParametersCommand::redo() {
    model_.WriteParameters(afterName_, afterSet_, afterEdition_);
}

void SetParametersCommand::undo() {
    model_.WriteParameters(beforeName_, beforeSet_, beforeEdition_);
}

}  // namespace ui
