#include "ui/project_window/column_chooser.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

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
    for (int c = ProjectModel::Oznaka + 1; c < ProjectModel::kColumnCount; ++c) {
        QAction* check =
            columns->addAction(model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        check->setCheckable(true);
        check->setObjectName(QStringLiteral("ActStupac%1").arg(c));
        connect(check, &QAction::toggled, this, [this, c](bool on) { SetShown(c, on); });
        checks_[static_cast<std::size_t>(c)] = check;
    }
    QAction* all = menu_->addAction(Hr("Prikaži &sve stupce"_w));
    all->setObjectName(QStringLiteral("ActSviStupci"));
    connect(all, &QAction::triggered, this, &ColumnChooser::ShowAll);
    QAction* used = menu_->addAction(Hr("Samo &korišteni stupci"_w));
    used->setObjectName(QStringLiteral("ActKoristeniStupci"));
    connect(used, &QAction::triggered, this, &ColumnChooser::ShowUsed);

    QHeaderView* header = view_.horizontalHeader();
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(header, &QWidget::customContextMenuRequested, this,
            [this, header](const QPoint& at) { menu_->popup(header->mapToGlobal(at)); });
    // The view's own model (a proxy keeps the columns) resets the header's sections first.
    QAbstractItemModel* shown = view_.model();
    connect(shown, &QAbstractItemModel::modelReset, this, &ColumnChooser::ShowUsed);
    connect(shown, &QAbstractItemModel::rowsInserted, this, &ColumnChooser::ShowNewlyUsed);
    ShowUsed();
}

bool ColumnChooser::IsShown(int column) const {
    return !view_.isColumnHidden(column);
}

void ColumnChooser::SetShown(int column, bool shown) {
    if (column <= ProjectModel::Oznaka || column >= ProjectModel::kColumnCount) {
        return;  // the member's name is what every row is known by
    }
    view_.setColumnHidden(column, !shown);
    UpdateChecks();
}

void ColumnChooser::ShowAll() {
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

// Only the new rows count: a column the user hid stays hidden when rows without it arrive.
void ColumnChooser::ShowNewlyUsed(const QModelIndex& parent, int first, int last) {
    const QAbstractItemModel* shown = view_.model();
    for (int c = ProjectModel::Ploca; c < ProjectModel::kInputColumns; ++c) {
        for (int row = first; row <= last && view_.isColumnHidden(c); ++row) {
            if (!shown->index(row, c, parent).data(Qt::EditRole).toString().isEmpty()) {
                view_.setColumnHidden(c, false);
                if (c == ProjectModel::Spone) {
                    view_.setColumnHidden(ProjectModel::CnomSpone, false);
                }
            }
        }
    }
    UpdateChecks();
}

void ColumnChooser::UpdateChecks() {
    for (int c = ProjectModel::Oznaka + 1; c < ProjectModel::kColumnCount; ++c) {
        QAction* check = checks_[static_cast<std::size_t>(c)];
        const QSignalBlocker quiet(check);
        check->setChecked(IsShown(c));
    }
}

}  // namespace ui
