// The project table's frozen panes, after the pattern of Qt's "Frozen Column" example: a second
// and a third QTableView over the same model and selection, laid over the table's left and right
// edges, each showing only its columns and scrolled down together with the table.
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <utility>

#include "ui/project_window/project_table.h"

namespace ui {

void ProjectTable::FreezeColumns(int name, std::vector<int> results) {
    name_ = name;
    results_ = std::move(results);
    // Pixel steps: the table's right end then lies exactly under the results pane.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    namePane_ = MakePane("ZamrznutiNaziv");
    resultsPane_ = MakePane("ZamrznutiRezultati");
    QHeaderView* header = horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] {
        SyncPanes();
        PlacePanes();
    });
    connect(header, &QHeaderView::sortIndicatorChanged, this,
            [this](int column, Qt::SortOrder order) {
                for (QTableView* pane : {namePane_, resultsPane_}) {
                    pane->horizontalHeader()->setSortIndicator(column, order);
                }
            });
    // A model reset or new columns may bring the sections back into the model's order.
    const auto again = [this] {
        KeepResultsLast();
        SyncPanes();
        PlacePanes();
    };
    connect(model(), &QAbstractItemModel::modelReset, this, again);
    connect(model(), &QAbstractItemModel::columnsInserted, this, again);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, again);
    again();
}

QTableView* ProjectTable::MakePane(const char* name) {
    auto* pane = new QTableView(this);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setModel(model());
    pane->setSelectionModel(selectionModel());
    for (int c = 0; c < model()->columnCount(); ++c) {
        if (QAbstractItemDelegate* delegate = itemDelegateForColumn(c)) {
            pane->setItemDelegateForColumn(c, delegate);
        }
    }
    pane->setFocusPolicy(Qt::NoFocus);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setEditTriggers(QAbstractItemView::DoubleClicked);
    pane->setSelectionBehavior(selectionBehavior());
    pane->setWordWrap(wordWrap());
    pane->setVerticalScrollMode(verticalScrollMode());
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->verticalHeader()->hide();
    pane->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    pane->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    pane->horizontalHeader()->setHighlightSections(false);
    pane->horizontalHeader()->setSortIndicatorShown(horizontalHeader()->isSortIndicatorShown());
    pane->horizontalHeader()->setSortIndicator(horizontalHeader()->sortIndicatorSection(),
                                               horizontalHeader()->sortIndicatorOrder());
    pane->horizontalHeader()->setSectionsClickable(true);
    pane->horizontalHeader()->setContextMenuPolicy(horizontalHeader()->contextMenuPolicy());
    // Above the table's cells and header (the panes lie clear of its scroll bars).
    pane->raise();
    connect(pane->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &ProjectTable::SortFromPane);
    connect(pane->horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this, pane](const QPoint& at) {
                emit horizontalHeader()->customContextMenuRequested(
                    horizontalHeader()->mapFromGlobal(pane->horizontalHeader()->mapToGlobal(at)));
            });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, pane->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(pane->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    return pane;
}

// A header click in a pane sorts as one on the table's header does: ascending, descending,
// then the file's order again.
void ProjectTable::SortFromPane(int column) {
    if (!isSortingEnabled()) {
        return;
    }
    QHeaderView* header = horizontalHeader();
    if (header->sortIndicatorSection() != column) {
        header->setSortIndicator(column, Qt::AscendingOrder);
    } else if (header->sortIndicatorOrder() == Qt::AscendingOrder) {
        header->setSortIndicator(column, Qt::DescendingOrder);
    } else {
        header->setSortIndicator(-1, Qt::AscendingOrder);
    }
}

bool ProjectTable::IsFrozen(int column) const {
    return column == name_ || std::find(results_.begin(), results_.end(), column) != results_.end();
}

void ProjectTable::KeepResultsLast() {
    QHeaderView* header = horizontalHeader();
    // Columns inserted into the model (the comparison of the editions) take the model's place
    // among the others, before the columns kept after them.
    for (int column = 0; column < header->count(); ++column) {
        if (header->visualIndex(column) != column) {
            header->moveSection(header->visualIndex(column), column);
        }
    }
    for (const int column : results_) {
        if (column < header->count()) {
            header->moveSection(header->visualIndex(column), header->count() - 1);
        }
    }
}

// Each pane shows its columns where the table shows them, as wide as the table has them.
void ProjectTable::SyncPanes() {
    if (namePane_ == nullptr) {
        return;
    }
    const int columns = model()->columnCount();
    for (int c = 0; c < columns; ++c) {
        const bool shown = !isColumnHidden(c);
        const bool isResult = std::find(results_.begin(), results_.end(), c) != results_.end();
        namePane_->setColumnHidden(c, !(shown && c == name_));
        resultsPane_->setColumnHidden(c, !(shown && isResult));
        if (shown && (c == name_ || isResult)) {
            (c == name_ ? namePane_ : resultsPane_)->setColumnWidth(c, columnWidth(c));
        }
    }
    // The panes list their columns in the table's order: the results pane in results_'s.
    QHeaderView* header = resultsPane_->horizontalHeader();
    for (const int column : results_) {
        if (column < header->count()) {
            header->moveSection(header->visualIndex(column), header->count() - 1);
        }
    }
}

void ProjectTable::updateGeometries() {
    QTableView::updateGeometries();
    PlacePanes();
}

// Over the header and the cells, inside the vertical header and the scroll bars.
void ProjectTable::PlacePanes() {
    if (namePane_ == nullptr) {
        return;
    }
    const QRect cells = viewport()->geometry();
    const int headerHeight = horizontalHeader()->height();
    const int top = cells.top() - headerHeight;
    const int height = headerHeight + cells.height();
    int resultsWidth = 0;
    for (const int column : results_) {
        if (column < model()->columnCount() && !isColumnHidden(column)) {
            resultsWidth += columnWidth(column);
        }
    }
    const int nameWidth =
        name_ < model()->columnCount() && !isColumnHidden(name_) ? columnWidth(name_) : 0;
    for (QTableView* pane : {namePane_, resultsPane_}) {
        pane->horizontalHeader()->setFixedHeight(headerHeight);
    }
    namePane_->setGeometry(cells.left(), top, nameWidth, height);
    namePane_->setVisible(nameWidth > 0);
    resultsPane_->setGeometry(cells.right() + 1 - resultsWidth, top, resultsWidth, height);
    // A table too narrow for both panes and a column between them shows the name only.
    resultsPane_->setVisible(resultsWidth > 0 && nameWidth + resultsWidth < cells.width());
    for (QTableView* pane : {namePane_, resultsPane_}) {
        pane->verticalScrollBar()->setValue(verticalScrollBar()->value());
    }
}

void ProjectTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (namePane_ == nullptr || !index.isValid()) {
        QTableView::scrollTo(index, hint);
        return;
    }
    QScrollBar* bar = horizontalScrollBar();
    const int before = bar->value();
    QTableView::scrollTo(index, hint);
    const int column = index.column();
    if (IsFrozen(column)) {
        bar->setValue(before);
        return;
    }
    const int left = namePane_->isVisible() ? namePane_->width() : 0;
    const int right = viewport()->width() - (resultsPane_->isVisible() ? resultsPane_->width() : 0);
    const int x = columnViewportPosition(column);
    int shift = 0;
    if (x + columnWidth(column) > right) {
        shift = x + columnWidth(column) - right;
    }
    if (x - shift < left) {
        shift = x - left;
    }
    bar->setValue(bar->value() + shift);
}

}  // namespace ui
