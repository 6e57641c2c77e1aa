#pragma once

// Editors of the project table's cells: the exposure classes typed or picked from the fifteen
// codes, the foundation, the tendon, the bundle and the service life picked from their
// choices, the millimetre cells as whole numbers. Flag cells are check boxes of the model itself;
// the member's name takes the plain line editor.

#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace project {
struct MemberColumn;
}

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

// A fixed list of choices (the first usually an empty cell). A cell text that is none of them,
// as read from a file, stays in the list until a choice replaces it.
class ChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    ChoiceDelegate(QStringList choices, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;

private:
    QStringList choices_;
};

// A cell of millimetres among the optional columns: the line editor takes digits, spaces and
// a decimal separator, with `duct` also the "x" between the sides of a rectangular duct
// ("60x40"). The calculation still checks the value and tells a fault in the cell.
class MillimetreDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    MillimetreDelegate(bool duct, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    bool duct_;
};

// The choices of a column picked from a list (CellKind Word, Count or Years): an empty cell,
// then its words, the whole numbers of its range or the service lives; only the empty cell for
// any other column.
QStringList ColumnChoices(const project::MemberColumn& column);

// The tendon choices of the natega column: an empty cell, "uže", "žica", "profilirana".
QStringList TendonChoices();

// Sets the editor of every column of a project table view that has one of its own, chosen by
// the kind of the column's cells (project/member_columns.h): the classes editor, a list of
// choices, the millimetre editor of an optional column or of the duct.
void InstallProjectDelegates(QAbstractItemView& view);

// Adds code to a class list text: "" + "XF1" gives "XF1", "XC4" + "XF1" gives "XC4, XF1";
// a code already in the list leaves it as it is.
QString AddClassToList(const QString& list, const QString& code);

}  // namespace ui
