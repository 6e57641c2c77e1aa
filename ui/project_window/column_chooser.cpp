/*
 * Keeps the project table's column visibility in step with a "Prikaz" menu and the header's
 * context menu. Each column after Oznaka gets a checkable action, and there are two commands: one
 * shows every column, the other shows only the columns in use. A model reset recalculates
 * visibility from the columns in use. Inserted rows bring into view the optional columns they fill
 * and any column in error, and changed data brings into view only columns in error. UpdateChecks
 * brings the check marks back in line after each change.
 */
#include "ui/project_window/column_chooser.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

#include "project/member_columns.h"
#include "text/literal.h"
#include "ui/project_window/project_model.h"
#include "ui/shared/hr_text.h"

namespace ui {
namespace {

using namespace text::literals;

}  // namespace

ColumnChooser::ColumnChooser(QTableView& view, ProjectModel& model, QWidget* menuParent)
    : QObject(menuParent),
      view_(view),
      model_(model),
      menu_(new QMenu(Hr("Pri&kaz"_w), menuParent)) {
    static_assert(ProjectModel::kColumnCount <= 64);
    menu_->setObjectName(QStringLiteral("MenuPrikaz"));
    QMenu* columns = menu_->addMenu(Hr("&Stupci"_w));
    // Columns up to and including Oznaka get no action, and SetShown refuses them, so the member's
    // name can never be hidden from the menu.
    for (int c = ProjectModel::Oznaka + 1; c < ProjectModel::kColumnCount; ++c) {
        QAction* check =
            columns->addAction(model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        check->setCheckable(true);
        check->setObjectName(QStringLiteral("ActStupac%1").arg(c));
        // Toggling a check hides or shows its column; UpdateChecks blocks these signals while it
        // sets the marks.
        connect(check, &QAction::toggled, this, [this, c](bool on) { SetShown(c, on); });
        checks_[static_cast<std::size_t>(c)] = check;
    }
    QAction* all = menu_->addAction(Hr("Prikaži &sve stupce"_w));
    all->setObjectName(QStringLiteral("ActSviStupci"));
    connect(all, &QAction::triggered, this, &ColumnChooser::ShowAll);
    QAction* used = menu_->addAction(Hr("Samo &korišteni stupci"_w));
    used->setObjectName(QStringLiteral("ActKoristeniStupci"));
    connect(used, &QAction::triggered, this, &ColumnChooser::ShowUsed);

    // Right-clicking the header opens the same menu at the point of the click.
    QHeaderView* header = view_.horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& at) { menu_->popup(header->mapToGlobal(at)); });
    // The view's own model (a proxy keeps the columns) resets the header's sections first.
    QAbstractItemModel* shown = view_.model();
    // A reset of the view's model throws away the user's choices and shows exactly the columns in
    // use.
    connect(shown, &QAbstractItemModel::modelReset, this, &ColumnChooser::ShowUsed);
    // New rows may fill optional cells, so their filled cells count toward bringing a column into
    // view.
    connect(&model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { ShowRows(first, last, true); });
    // For changed data, only a cell in error brings its column back; a newly filled optional cell
    // does not.
    connect(&model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                ShowRows(from.row(), to.row(), false);
            });
    // The first visibility follows the columns in use.
    ShowUsed();
}

bool ColumnChooser::IsShown(int column) const {
    return !view_.isColumnHidden(column);
}

void ColumnChooser::SetShown(int column, bool shown) {
    // The guard also rejects out-of-range columns from the signal.
    if (column <= ProjectModel::Oznaka || column >= ProjectModel::kColumnCount) {
        return;  // the member's name is what every row is known by
    }
    view_.setColumnHidden(column, !shown);
    UpdateChecks();
}

void ColumnChooser::ShowAll() {
    // Unlike the menu actions, this loop also covers Oznaka and the columns before it.
    for (int c = 0; c < ProjectModel::kColumnCount; ++c) {
        view_.setColumnHidden(c, false);
    }
    UpdateChecks();
}

void ColumnChooser::ShowUsed() {
    for (int c = 0; c < ProjectModel::kColumnCount; ++c) {
        view_.setColumnHidden(c, !model_.IsColumnInUse(c));
    }
    UpdateChecks();
}

// Only these rows count: a column the user hid stays hidden when other rows change. A cell in
// error is always brought into view, so that the red mark is never out of sight.
void ColumnChooser::ShowRows(int first, int last, bool cells) {
    bool shownAny = false;
    for (int row = first; row <= last; ++row) {
        const project::CompactResult& result = model_.Shown(row);
        // When the result is ok, error is -1 and matches no column; otherwise it is the input
        // column the error names.
        const int error = result.ok ? -1 : ProjectModel::ColumnOfName(result.Column());
        // Only input columns are looked at, so a result column is never brought into view from
        // here.
        for (int c = 0; c < ProjectModel::kInputColumns; ++c) {
            // A filled cell shows only an optional column: the others are shown from the start.
            const bool optional = project::kMemberColumns[static_cast<std::size_t>(c)].presence ==
                                  project::Presence::Optional;
            const bool used =
                c == error ||
                (cells && optional &&
                 !ProjectModel::Cell(model_.Project().members[static_cast<std::size_t>(row)], c)
                      .empty());
            if (used && view_.isColumnHidden(c)) {
                view_.setColumnHidden(c, false);
                // Showing Spone also shows CnomSpone alongside it.
                if (c == ProjectModel::Spone) {
                    view_.setColumnHidden(ProjectModel::CnomSpone, false);
                }
                shownAny = true;
            }
        }
    }
    // The check marks are refreshed only when a column actually came into view.
    if (shownAny) {
        UpdateChecks();
    }
}

void ColumnChooser::UpdateChecks() {
    for (int c = ProjectModel::Oznaka + 1; c < ProjectModel::kColumnCount; ++c) {
        QAction* check = checks_[static_cast<std::size_t>(c)];
        // Blocking signals keeps setChecked from firing toggled and calling SetShown again.
        const QSignalBlocker quiet(check);
        check->setChecked(IsShown(c));
    }
}

}  // namespace ui
