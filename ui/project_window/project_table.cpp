#include "ui/project_window/project_table.h"

#include <QCollator>
#include <QLocale>

namespace ui {
namespace {

const QCollator& CroatianCollator() {
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Croatian, QLocale::Croatia));
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

}  // namespace

ProjectSortProxy::ProjectSortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    // The order is set once per header click: a row must not jump away while it is edited.
    setDynamicSortFilter(false);
}

bool ProjectSortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const QVariant leftTick = left.data(Qt::CheckStateRole);
    const QVariant rightTick = right.data(Qt::CheckStateRole);
    if (leftTick.isValid() && rightTick.isValid() && leftTick != rightTick) {
        return leftTick.toInt() < rightTick.toInt();
    }
    const QString a = left.data(Qt::DisplayRole).toString();
    const QString b = right.data(Qt::DisplayRole).toString();
    // Whole numbers by their value, a sign included ("-5" before "+15" in the difference of
    // the editions).
    bool aNumber = false;
    bool bNumber = false;
    const int x = a.toInt(&aNumber);
    const int y = b.toInt(&bNumber);
    if (aNumber && bNumber) {
        return x < y;
    }
    const int order = CroatianCollator().compare(a, b);
    return order < 0;  // equal rows keep their order: the sort is stable
}

void ProjectTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    QTableView::closeEditor(editor, hint);
    if (hint != QAbstractItemDelegate::SubmitModelCache) {
        return;
    }
    const QModelIndex current = currentIndex();
    const QModelIndex below = current.sibling(current.row() + 1, current.column());
    if (below.isValid()) {
        setCurrentIndex(below);
    }
}

}  // namespace ui
