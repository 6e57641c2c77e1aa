#pragma once

// Editors of the project table's cells: the exposure classes typed or picked from the fifteen
// codes, and the foundation picked from its three choices. Flag cells are check boxes of the
// model itself; the other cells take the plain line editor.

#include <QStyledItemDelegate>

namespace ui {

// The fifteen exposure class codes in the order of the main window's list.
const QStringList& ExposureClassCodes();

// Classes: an editable list; typing keeps the text as it is (a list such as "XC4, XF1" is
// accepted), picking a code adds it to the codes already in the cell.
class ClassesDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Foundation: a fixed list of an empty cell, "podloga" and "tlo".
class TemeljDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

// Adds code to a class list text: "" + "XF1" gives "XF1", "XC4" + "XF1" gives "XC4, XF1";
// a code already in the list leaves it as it is.
QString AddClassToList(const QString& list, const QString& code);

}  // namespace ui
