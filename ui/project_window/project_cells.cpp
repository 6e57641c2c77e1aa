// The project window's cells as shown: the sorted view's rows against the model's, and the
// emptying of the selected cells.
#include <QItemSelectionModel>
#include <QTableView>
#include <QUndoStack>

#include <algorithm>
#include <utility>
#include <vector>

#include "text/literal.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_table.h"
#include "ui/project_window/project_window.h"
#include "ui/shared/hr_text.h"

namespace ui {

using namespace text::literals;

// Returns -1 for an invalid index. Otherwise the proxy turns the view row into the model row,
// which differs from it whenever the view is sorted.
int ProjectWindow::SourceRow(const QModelIndex& viewIndex) const {
    return viewIndex.isValid() ? sorted_->mapToSource(viewIndex).row() : -1;
}

QModelIndex ProjectWindow::ViewIndex(int row, int column) const {
    return sorted_->mapFromSource(model_->index(row, column));
}

void ProjectWindow::ClearCells() {
    std::vector<std::pair<int, int>> cells;  // model row, column
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        const int row = SourceRow(index);
        const int column = index.column();
        // Only input columns that hold text are collected, so result columns and cells that are
        // already empty add no edits.
        if (column < ProjectModel::kInputColumns &&
            !ProjectModel::Cell(model_->Project().members[static_cast<std::size_t>(row)], column)
                 .empty()) {
            cells.emplace_back(row, column);
        }
    }
    // With nothing to clear, no empty macro step is left on the undo stack.
    if (cells.empty()) {
        return;
    }
    // Sorting gives the edits a fixed order: by model row, then by column.
    std::sort(cells.begin(), cells.end());
    // Any commands pushed between beginMacro and endMacro form a single undo step, so one undo
    // restores every cleared cell.
    undo_->beginMacro(Hr("brisanje sadržaja ćelija"_w));
    for (const auto& [row, column] : cells) {
        model_->setData(model_->index(row, column), QString(), Qt::EditRole);
    }
    undo_->endMacro();
}

}  // namespace ui
