/*
 * Provides the cell editors of the project table. InstallProjectDelegates walks kMemberColumns and
 * gives each column a delegate, parented to the view, according to its kind. ClassesDelegate is an
 * editable combo in which picked codes add up. ChoiceDelegate offers a fixed list from
 * ColumnChoices. MillimetreDelegate is a line editor limited by a pattern. Every delegate writes
 * the editor's text back with setData under Qt::EditRole.
 */
#include "ui/project_window/project_delegates.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

#include <string_view>

#include "calc/governing.h"
#include "calc/input_ranges.h"
#include "project/member_columns.h"
#include "ui/project_window/project_model.h"

namespace ui {
namespace {

// The text typed into the classes editor so far, kept on the editor itself.
const char* const kTypedProperty = "vsTypedClasses";

}  // namespace

const QStringList& ExposureClassCodes() {
    // The list is built once, on the first call, from calc::kExposureClasses, and then returned by
    // reference for the life of the program.
    static const QStringList codes = [] {
        QStringList list;
        for (const std::string_view code : calc::kExposureClasses) {
            list.push_back(QString::fromLatin1(code.data(), static_cast<qsizetype>(code.size())));
        }
        return list;
    }();
    return codes;
}

// Codes already present are found by splitting on runs of commas, plus signs and whitespace, and
// compared without regard to case. For "XC1 + xd2", adding "XD2" changes nothing, adding "XS1"
// gives "XC1 + xd2, XS1", and an empty list gives just the code.
QString AddClassToList(const QString& list, const QString& code) {
    static const QRegularExpression separators(QStringLiteral("[,+\\s]+"));
    const QStringList present = list.split(separators, Qt::SkipEmptyParts);
    if (present.contains(code, Qt::CaseInsensitive)) {
        return list;
    }
    const QString trimmed = list.trimmed();
    return trimmed.isEmpty() ? code : trimmed + QStringLiteral(", ") + code;
}

QWidget* ClassesDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& /*index*/) const {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    // NoInsert keeps typed text out of the dropdown's items.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(15);
    box->addItems(ExposureClassCodes());
    // textEdited fires only on the user's keystrokes, not on setEditText. The property therefore
    // holds the typed list, which stays intact when activating an item replaces the edit text.
    connect(box->lineEdit(), &QLineEdit::textEdited, box,
            [box](const QString& text) { box->setProperty(kTypedProperty, text); });
    // A code picked from the list joins the codes typed so far instead of replacing them.
    connect(box, &QComboBox::textActivated, box, [box](const QString& code) {
        const QString list = AddClassToList(box->property(kTypedProperty).toString(), code);
        box->setProperty(kTypedProperty, list);
        box->setEditText(list);
    });
    return box;
}

void ClassesDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    // With no item current, the editor starts from the cell's text rather than the first code.
    box->setCurrentIndex(-1);
    box->setEditText(text);
    box->setProperty(kTypedProperty, text);
}

void ClassesDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    // For an editable combo, currentText is the line edit's text, so typed codes are stored as
    // well as picked ones.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

ChoiceDelegate::ChoiceDelegate(QStringList choices, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)) {}

QWidget* ChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                      const QModelIndex& /*index*/) const {
    auto* box = new QComboBox(parent);
    box->addItems(choices_);
    return box;
}

void ChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString().trimmed();
    // MatchFixedString matches the whole text without regard to case. A value outside the list is
    // added as an extra item, so opening and closing the editor leaves the cell unchanged.
    const int at = box->findText(text, Qt::MatchFixedString);
    if (at >= 0) {
        box->setCurrentIndex(at);
    } else {
        box->addItem(text);
        box->setCurrentIndex(box->count() - 1);
    }
}

void ChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

MillimetreDelegate::MillimetreDelegate(bool duct, QObject* parent)
    : QStyledItemDelegate(parent), duct_(duct) {}

QWidget* MillimetreDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // Letters never make a length; a decimal comma still reaches the calculation, which
        // names the whole millimetres it needs in the cell.
        static const QRegularExpression number(QStringLiteral("[0-9 ,.]{0,12}"));
        // The duct pattern also accepts x, X and × between sizes. Both patterns allow at most
        // twelve characters, and the validator requires the whole text to match.
        static const QRegularExpression duct(QStringLiteral("[0-9 ,.xX\u00D7]{0,12}"));
        // The validator is parented to the line editor and is deleted with it.
        line->setValidator(new QRegularExpressionValidator(duct_ ? duct : number, line));
    }
    return editor;
}

QStringList ColumnChoices(const project::MemberColumn& column) {
    // The leading empty choice lets the cell be emptied.
    QStringList choices{QString()};
    switch (column.kind) {
        case project::CellKind::Word:
            for (const char* word : column.words) {
                // Null entries in words are skipped.
                if (word != nullptr) {
                    choices.push_back(QString::fromUtf8(word));
                }
            }
            break;
        case project::CellKind::Count:
            // Lists every integer from low to high inclusive: low 1 and high 4 give "", "1", "2",
            // "3", "4". A Count column must therefore have a range.
            for (std::int32_t n = column.range->low; n <= column.range->high; ++n) {
                choices.push_back(QString::number(n));
            }
            break;
        case project::CellKind::Years:
            // Offers the service lives listed in calc::ranges::kServiceLives, after the empty
            // choice.
            for (const std::int32_t years : calc::ranges::kServiceLives) {
                choices.push_back(QString::number(years));
            }
            break;
        default:
            break;
    }
    return choices;
}

QStringList TendonChoices() {
    // Gives the same choices the Natega column's ChoiceDelegate offers.
    return ColumnChoices(project::kMemberColumns[ProjectModel::Natega]);
}

void InstallProjectDelegates(QAbstractItemView& view) {
    for (std::size_t c = 0; c < project::kMemberColumns.size(); ++c) {
        const project::MemberColumn& column = project::kMemberColumns[c];
        QStyledItemDelegate* delegate = nullptr;
        switch (column.kind) {
            case project::CellKind::ClassList:
                delegate = new ClassesDelegate(&view);
                break;
            case project::CellKind::Word:
            case project::CellKind::Count:
            case project::CellKind::Years:
                delegate = new ChoiceDelegate(ColumnChoices(column), &view);
                break;
            case project::CellKind::Duct:
                delegate = new MillimetreDelegate(true, &view);
                break;
            case project::CellKind::Millimetres:
                // The eight columns of every table keep the plain line editor.
                if (column.presence == project::Presence::Optional) {
                    delegate = new MillimetreDelegate(false, &view);
                }
                break;
            default:
                break;  // the member's name, the ERC text: the plain line editor; flags: check
                        // boxes
        }
        if (delegate != nullptr) {
            // The index into kMemberColumns is used as the view's column. The view owns the
            // delegate as its parent, but it deletes it only when the view itself goes.
            view.setItemDelegateForColumn(static_cast<int>(c), delegate);
        }
    }
}

}  // namespace ui
