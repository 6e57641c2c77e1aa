#pragma once

// The project window's table view and the sorted view of the member table it shows. The model
// keeps the members in the file's order; clicking a column header only orders what is shown,
// so undo, the clipboard, saving and the row numbers in messages keep the file's rows.

#include <QSortFilterProxyModel>
#include <QTableView>

#include <vector>

namespace ui {

// Orders the rows by the clicked column: texts as a Croatian reader sorts them, with numbers
// inside them by value ("Element 2" before "Element 10", 25 before 100); a flag column by its
// tick. Equal rows keep the file's order.
class ProjectSortProxy : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit ProjectSortProxy(QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

// The table view: Enter that ends an edit moves down to the same column of the next row, as a
// spreadsheet does (Tab still moves right). With FreezeColumns, the member's name stays in view
// at the left and the main results at the right, however far the table is scrolled.
class ProjectTable : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

    // Keeps column `name` (the first shown) in a pane over the table's left edge and the columns
    // `results`, in their order, in a pane over its right edge (each while the table shows it):
    // two views of the same model and selection laid over this one, scrolled down with it. The
    // result columns are moved to the table's right end, under their pane, so that every other
    // column can be scrolled into the room between the panes. Call once, after setModel.
    void FreezeColumns(int name, std::vector<int> results);

    // The two panes (null before FreezeColumns).
    QTableView* NamePane() const { return namePane_; }
    QTableView* ResultsPane() const { return resultsPane_; }

    // Scrolls as QTableView does, and further so that a cell of another column comes out from
    // under the panes; a cell of a frozen column scrolls the rows only.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;

private:
    QTableView* MakePane(const char* name);
    void SortFromPane(int column);
    // Every column in the model's order, then the frozen results at the right end.
    void KeepResultsLast();
    void SyncPanes();
    void PlacePanes();
    bool IsFrozen(int column) const;

    int name_ = -1;
    std::vector<int> results_;
    QTableView* namePane_ = nullptr;
    QTableView* resultsPane_ = nullptr;
};

}  // namespace ui
