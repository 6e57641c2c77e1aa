#pragma once

// The project window's table view and the sorted view of the member table it shows. The model
// keeps the members in the file's order; clicking a column header only orders what is shown,
// so undo, the clipboard, saving and the row numbers in messages keep the file's rows.

#include <QSortFilterProxyModel>
#include <QTableView>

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
// spreadsheet does (Tab still moves right).
class ProjectTable : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
};

}  // namespace ui
