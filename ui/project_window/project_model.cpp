/*
 * Shows a project::Document as a Qt table: the member input columns first, then the result
 * columns, and past kColumnCount the edition comparison columns (while comparing is on) and the
 * file's extra columns from ExtraStart(). Every read goes through the member cells or Shown(row).
 * Edits from the view arrive in setData, which pushes a SetCellCommand when an undo stack is set.
 * The commands call back through WriteCell, InsertMembers, RemoveMembers, MoveMembers, WriteField
 * and WriteParameters, each of which changes the document and then emits the Qt signals the views
 * need. Because results and error marks can move with any input cell, the change signals cover
 * whole rows or the whole table.
 */
#include "ui/project_window/project_model.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QUndoStack>

#include <algorithm>
#include <array>
#include <utility>

#include "platform/encoding.h"
#include "project/column_titles.h"
#include "project/edition_compare.h"
#include "project/flag_cell.h"
#include "project/member_columns.h"
#include "project/results_table.h"
#include "project/row_numbers.h"
#include "project/table_io.h"
#include "text/encoding.h"
#include "text/literal.h"
#include "text/trim.h"
#include "ui/project_window/project_commands.h"
#include "ui/shared/hr_text.h"

namespace ui {
namespace {

using namespace text::literals;

using project::kMemberColumns;

// The input columns are the member table's columns (project/member_columns.h) in its order; the
// enumerators that code names stand where the list has them.
static_assert(kMemberColumns.size() == ProjectModel::kInputColumns &&
              project::kResultColumnTitles.size() ==
                  ProjectModel::kColumnCount - ProjectModel::kInputColumns &&
              project::kComparisonColumnTitles.size() ==
                  ProjectModel::kComparisonEnd - ProjectModel::Cnom2004);
// Each enumerator the code names must sit at its column's index in kMemberColumns. Reordering the
// list without the enum stops the build here instead of putting cells under the wrong header.
static_assert(project::MemberColumnIndex(project::kColumnOznaka) == ProjectModel::Oznaka &&
              project::MemberColumnIndex(project::kColumnRazredi) == ProjectModel::Razredi &&
              project::MemberColumnIndex(project::kColumnPromjer) == ProjectModel::Promjer &&
              project::MemberColumnIndex(project::kColumnOdstupanje) == ProjectModel::Odstupanje &&
              project::MemberColumnIndex(project::kColumnVijek100) == ProjectModel::Vijek100 &&
              project::MemberColumnIndex(project::kColumnSmanjenje) == ProjectModel::Smanjenje &&
              project::MemberColumnIndex(project::kColumnPrednapeto) == ProjectModel::Prednapeto &&
              project::MemberColumnIndex(project::kColumnTemelj) == ProjectModel::Temelj &&
              project::MemberColumnIndex(project::kColumnPloca) == ProjectModel::Ploca &&
              project::MemberColumnIndex(project::kColumnKontrola) == ProjectModel::Kontrola &&
              project::MemberColumnIndex(project::kColumnNeravno) == ProjectModel::Neravno &&
              project::MemberColumnIndex(project::kColumnSnop) == ProjectModel::Snop &&
              project::MemberColumnIndex(project::kColumnAgregat) == ProjectModel::Agregat &&
              project::MemberColumnIndex(project::kColumnKabel) == ProjectModel::Kabel &&
              project::MemberColumnIndex(project::kColumnNatega) == ProjectModel::Natega &&
              project::MemberColumnIndex(project::kColumnDcDurGama) == ProjectModel::DcDurGama &&
              project::MemberColumnIndex(project::kColumnDcDurSt) == ProjectModel::DcDurSt &&
              project::MemberColumnIndex(project::kColumnDcDurAdd) == ProjectModel::DcDurAdd &&
              project::MemberColumnIndex(project::kColumnSpone) == ProjectModel::Spone &&
              project::MemberColumnIndex(project::kColumnErc) == ProjectModel::Erc &&
              project::MemberColumnIndex(project::kColumnVijek) == ProjectModel::Vijek);

// Nothing checks the range here. Callers must pass 0 ≤ column < kInputColumns, which Header,
// HeaderTip and IsFlagColumn test before calling.
const project::MemberColumn& InputColumn(int column) {
    return kMemberColumns[static_cast<std::size_t>(column)];
}

// The headers shown above the columns: the titles the table reader knows too.
const char* Header(int column) {
    // Result titles are counted from kInputColumns, so column kInputColumns + 2 takes the third
    // result title. column must be below kColumnCount, which headerData checks first.
    return column < ProjectModel::kInputColumns
               ? InputColumn(column).title
               : project::kResultColumnTitles[static_cast<std::size_t>(
                     column - ProjectModel::kInputColumns)];
}

// What the result columns explain when pointed at, in column order (an input column's is in
// its MemberColumn). Screen texts only (the Greek delta is no Windows-1250 character), so kept
// as UTF-8.
const std::array<const char*, ProjectModel::kColumnCount - ProjectModel::kInputColumns>
    kResultTips = {"Mjerodavni (najnepovoljniji) razred izloženosti",
                   "Razred konstrukcije (S1 … S6) s kojim je očitan c_min,dur (tablica 4.3N)",
                   "Minimalni zaštitni sloj s obzirom na uvjete okoliša",
                   "Minimalni zaštitni sloj s obzirom na prionjivost",
                   "Minimalni zaštitni sloj",
                   "Nazivni zaštitni sloj c_nom = c_min + Δc,dev",
                   "Nazivni zaštitni sloj do spona (vrijednost za nacrt)",
                   "Minimalni razred čvrstoće betona na koji se oslanja zaštitni sloj"};

// This uses the same split as Header: an input column's tip comes from its MemberColumn, and a
// result column's tip is taken from kResultTips at the same offset.
const char* HeaderTip(int column) {
    return column < ProjectModel::kInputColumns
               ? InputColumn(column).tip
               : kResultTips[static_cast<std::size_t>(column - ProjectModel::kInputColumns)];
}

// The comparison columns' explanations, in column order (Cnom2004 … VeciSloj2023).
const std::array<const char*, project::kComparisonColumnTitles.size()> kComparisonTips = {
    "Nazivni zaštitni sloj c_nom po izdanju EN 1992-1-1:2004",
    "Nazivni zaštitni sloj c_nom po izdanju EN 1992-1-1:2023",
    "Razlika c_nom po izdanju 2023 i po izdanju 2004 u milimetrima",
    "„da“ gdje je zaštitni sloj po izdanju 2023 veći nego po izdanju 2004"};

// The error colour fills only the one cell that a failed row's message names. The result colour
// fills the result columns and every comparison cell.
const QColor kErrorBackground(255, 205, 205);
const QColor kResultBackground(244, 244, 236);

// The bound is tested first, so result, comparison and extra columns never index kMemberColumns.
bool IsFlagColumn(int column) {
    return column < ProjectModel::kInputColumns && project::IsFlag(InputColumn(column));
}

// Words are read from the left; numbers, yes/no and codes stand centred.
bool IsTextColumn(int column) {
    // Result columns hold numbers or codes, so they are centred.
    if (column >= ProjectModel::kInputColumns) {
        return false;
    }
    const project::CellKind kind = InputColumn(column).kind;
    return kind == project::CellKind::Name || kind == project::CellKind::ClassList ||
           kind == project::CellKind::Word;
}

// A flag cell whose text is one of the usual forms shows only its check box; anything else
// also shows the text, so that the user sees what the calculation refuses.
bool IsPlainFlagText(std::string_view text) {
    // Any text that ReadFlagCell can read counts as plain, whether ticked or not.
    return project::ReadFlagCell(text).has_value();
}

}  // namespace

ProjectModel::ProjectModel(QObject* parent) : QAbstractTableModel(parent) {}

// Forwards to the full overload with an empty results list.
void ProjectModel::SetProject(project::Project project,
                              std::shared_ptr<const calc::DesignParameters> parameters) {
    SetProject(std::move(project), std::move(parameters), {});
}

void ProjectModel::SetProject(project::Project project,
                              std::shared_ptr<const calc::DesignParameters> parameters,
                              std::vector<project::MemberResult> results, std::vector<int> rows) {
    // The window's comparison choice is given before Adopt, so whatever Adopt does with the
    // results already runs under it.
    project::Document document;
    document.SetComparing(IsComparing());
    document.Adopt({std::move(project), std::move(rows)}, std::move(parameters),
                   std::move(results));
    SetDocument(std::move(document));
}

void ProjectModel::SetDocument(project::Document document) {
    // A full reset is used because rows, results and the extra columns can all differ in the new
    // document.
    beginResetModel();
    // The comparison is the window's choice and stays with a new project: results calculated
    // without it get it here.
    const bool comparing = IsComparing();
    // The choice was read from the outgoing document above, and it is set again on the incoming
    // one, which may have been built with another setting.
    document_ = std::move(document);
    document_.SetComparing(comparing);
    endResetModel();
    // The new document brings its own project name, author and parameter set, so all three are
    // announced.
    emit FieldChanged(Field::Projekt);
    emit FieldChanged(Field::Autor);
    emit ParametersChanged();
}

int ProjectModel::ErrorCount() const {
    return static_cast<int>(document_.FailedCount());
}

void ProjectModel::WriteParameters(std::string name,
                                   std::shared_ptr<const calc::DesignParameters> set,
                                   std::string izdanje) {
    document_.SetParameters(std::move(name), std::move(set), std::move(izdanje));
    // The signal is sent only when there are rows, because index(rowCount() - 1, ...) on an empty
    // table would be invalid. The extra columns stop at ExtraStart() - 1, since the set does not
    // touch them.
    if (!project_.members.empty()) {
        // Any cell may change its error mark, so the whole table is told.
        emit dataChanged(index(0, 0), index(rowCount() - 1, ExtraStart() - 1));
    }
    emit ParametersChanged();
}

void ProjectModel::NumberRowsAsWritten() {
    document_.NumberRowsAsWritten();
    // Only the vertical header changes, because it shows spreadsheet rows and not model indexes.
    if (!rows_.empty()) {
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }
}

void ProjectModel::SetComparison(bool on) {
    // Returning when nothing changes keeps the same columns from being inserted or removed twice.
    if (on == IsComparing()) {
        return;
    }
    if (on) {
        // The document switches between the begin and end calls, so the views see the column count
        // change exactly there.
        beginInsertColumns({}, Cnom2004, kComparisonEnd - 1);
        document_.SetComparing(true);
        endInsertColumns();
    } else {
        beginRemoveColumns({}, Cnom2004, kComparisonEnd - 1);
        // The results table and the summary then no longer carry the comparison.
        document_.SetComparing(false);
        endRemoveColumns();
    }
}

// There is no range check: row must be a valid model row.
const project::CompactResult& ProjectModel::Shown(int row) const {
    return results_[static_cast<std::size_t>(row)];
}

project::MemberResult ProjectModel::Result(int row) const {
    return document_.Result(static_cast<std::size_t>(row));
}

project::MemberResult ProjectModel::TracedResult(int row) const {
    return document_.TracedResult(static_cast<std::size_t>(row));
}

// The text names the spreadsheet row and not the model row. A failed member on sheet row 7 whose
// message names a column reads "Redak 7, stupac <column>: <message>".
QString ProjectModel::ErrorText(int row) const {
    const project::CompactResult& result = Shown(row);
    if (result.ok) {
        return {};
    }
    QString where = Hr("Redak "_w) + QString::number(SheetRow(row));
    if (!result.Column().empty()) {
        where += Hr(", stupac "_w) + QString::fromStdString(result.Column());
    }
    return where + QStringLiteral(": ") + QString::fromStdString(result.Message());
}

int ProjectModel::ColumnOfName(std::string_view name) {
    // The name is lowercased first, so a message naming a column in any case still finds it. An
    // unknown name gives an index past the list, which becomes -1.
    const std::size_t c = project::MemberColumnIndex(text::LowerAscii(name));
    return c < kMemberColumns.size() ? static_cast<int>(c) : -1;
}

const char* ProjectModel::ColumnName(int column) {
    return InputColumn(column).key;
}

const std::string& ProjectModel::Cell(const project::Member& member, int column) {
    return project::CellOf(member, InputColumn(column));
}

std::string& ProjectModel::Cell(project::Member& member, int column) {
    return project::CellOf(member, InputColumn(column));
}

// Out-of-range input is tested first, because ColumnOfName returns -1 for an unknown name.
bool ProjectModel::IsOptionalColumn(int column) {
    return column >= 0 && column < kInputColumns &&
           InputColumn(column).presence == project::Presence::Optional;
}

// CnomSpone follows Spone's use, and columns that are not optional always count as used. An
// optional column counts when any member has text in it, or when a failed result names it, so a
// column with an error pointing at it counts even when all its cells are empty.
bool ProjectModel::IsColumnInUse(int column) const {
    if (column == CnomSpone) {
        return IsColumnInUse(Spone);
    }
    if (!IsOptionalColumn(column)) {
        return true;
    }
    const auto marked = [column](const project::CompactResult& r) {
        return !r.ok && ColumnOfName(r.Column()) == column;
    };
    return std::any_of(project_.members.begin(), project_.members.end(),
                       [column](const project::Member& m) { return !Cell(m, column).empty(); }) ||
           std::any_of(results_.begin(), results_.end(), marked);
}

// Text that ReadFlagCell cannot read counts as unticked.
bool ProjectModel::IsTickedText(std::string_view text) {
    return project::ReadFlagCell(text).value_or(false);
}

void ProjectModel::WriteCell(int row, int column, std::string text) {
    // The change goes through the document's ChangeMember, and the signal covers the row up to
    // ExtraStart() - 1.
    document_.ChangeMember(static_cast<std::size_t>(row), [&](project::Member& member) {
        Cell(member, column) = std::move(text);
    });
    // The whole row: the result columns and an error mark may move with any cell.
    emit dataChanged(index(row, 0), index(row, ExtraStart() - 1));
}

void ProjectModel::InsertMembers(int row, std::vector<project::Member> members,
                                 std::vector<int> sheetRows) {
    // An empty insert returns before beginInsertRows, which would otherwise get a last row before
    // its first.
    if (members.empty()) {
        return;
    }
    // The new rows span row to row + size - 1. The headers from row down are told again, because
    // every member below moved down one spreadsheet row.
    beginInsertRows({}, row, row + static_cast<int>(members.size()) - 1);
    document_.InsertMembers(static_cast<std::size_t>(row), std::move(members),
                            std::move(sheetRows));
    endInsertRows();
    // The members below moved down a row in the spreadsheet too.
    emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
}

std::vector<project::Member> ProjectModel::RemoveMembers(int row, int count,
                                                         std::vector<int>* removedRows) {
    // count must be at least 1 for the Qt range to be valid. Headers are renumbered only when some
    // rows remain at or below row.
    beginRemoveRows({}, row, row + count - 1);
    std::vector<project::Member> removed = document_.RemoveMembers(
        static_cast<std::size_t>(row), static_cast<std::size_t>(count), removedRows);
    endRemoveRows();
    if (row < rowCount()) {
        emit headerDataChanged(Qt::Vertical, row, rowCount() - 1);
    }
    return removed;
}

void ProjectModel::MoveMembers(int first, int count, int delta) {
    if (delta == 0 || count <= 0) {
        return;
    }
    // Qt names the row before which the block lands, counted before the move.
    const int destination = delta > 0 ? first + count + delta : first + delta;
    beginMoveRows({}, first, first + count - 1, {}, destination);
    document_.MoveMembers(static_cast<std::size_t>(first), static_cast<std::size_t>(count), delta);
    endMoveRows();
}

void ProjectModel::WriteField(Field field, std::string text) {
    if (field == Field::Projekt) {
        document_.SetProjectName(std::move(text));
    } else {
        document_.SetAuthor(std::move(text));
    }
    // The signal names the field, so a view refreshes only the edit that shows it.
    emit FieldChanged(field);
}

const std::string& ProjectModel::FieldText(Field field) const {
    return field == Field::Projekt ? project_.projekt : project_.autor;
}

QString ProjectModel::FieldShown(Field field) const {
    return QString::fromStdString(FieldText(field));
}

int ProjectModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: any valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(project_.members.size());
}

int ProjectModel::columnCount(const QModelIndex& parent) const {
    // The column count grows with comparing and with the file's extra columns through
    // ExtraStart().
    return parent.isValid() ? 0 : ExtraStart() + static_cast<int>(project_.extraColumns.size());
}

int ProjectModel::ErrorColumn(int row) const {
    const int column = ColumnOfName(Shown(row).Column());
    // When a failed row's message names no input column, Razredi is marked instead.
    return column >= 0 ? column : Razredi;
}

QVariant ProjectModel::ResultText(int row, int column) const {
    const project::CompactResult& result = Shown(row);
    // A failed row shows empty result cells, so a result computed from earlier inputs never stays
    // visible.
    if (!result.ok) {
        return {};  // never a result that belongs to other inputs
    }
    // The window's result columns are the list's, in their order, as the results table shows
    // them.
    const project::ResultCell cell = project::WindowResultCell(
        *project::kWindowResultColumns[static_cast<std::size_t>(column - kInputColumns)], result);
    // A numeric result is written with QString::number. Otherwise the cell's text is shown, and
    // empty text gives no value.
    if (cell.number) {
        return QString::number(*cell.number);
    }
    return cell.text.empty() ? QVariant() : QVariant(QString::fromStdString(cell.text));
}

QVariant ProjectModel::ExtraData(int row, int extra, int role) const {
    if (role != Qt::DisplayRole && role != Qt::EditRole) {
        return {};
    }
    const project::Member& member = project_.members[static_cast<std::size_t>(row)];
    const auto k = static_cast<std::size_t>(extra);
    // A member with fewer extra cells than the file has columns shows an empty string in the
    // missing ones.
    if (k >= member.extra.size()) {
        return QString();
    }
    return QString::fromStdString(member.extra[k]);
}

QVariant ProjectModel::ComparisonData(int row, int column, int role) const {
    const std::optional<project::EditionCovers> covers = Shown(row).Izdanja();
    // Without edition covers the cell returns nothing in every role, background and alignment
    // included.
    if (!covers) {
        return {};
    }
    const bool edition = column == Cnom2004 || column == Cnom2023;
    const std::optional<std::int32_t>& cnom =
        column == Cnom2004 ? covers->cnom2004 : covers->cnom2023;
    switch (role) {
        case Qt::DisplayRole:
            if (edition) {
                // An edition that refused the member shows a dash, and its tooltip gives that
                // edition's name and error.
                return cnom ? QString::number(*cnom) : QStringLiteral("—");
            }
            if (column == RazlikaIzdanja) {
                const auto difference = covers->Difference();
                return difference ? QVariant(QString::fromStdString(
                                        project::SignedDifference(*difference)))
                                  : QVariant();
            }
            // The last comparison column shows "da" only when Grows() holds, and is left empty
            // otherwise.
            return covers->Grows() ? QVariant(QStringLiteral("da")) : QVariant();
        case Qt::ToolTipRole:
            // An edition that refused the member tells why on its cell.
            if (edition && !cnom) {
                const bool first = column == Cnom2004;
                return Hr(calc::EditionName(first ? calc::kEdition2004 : calc::kEdition2023)) +
                       QStringLiteral(": ") +
                       QString::fromStdString(first ? covers->error2004 : covers->error2023);
            }
            return {};
        case Qt::BackgroundRole:
            return QBrush(kResultBackground);
        case Qt::FontRole:
            if (column == VeciSloj2023 && covers->Grows()) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole:
            return QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant ProjectModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int row = index.row();
    const int column = index.column();
    // Comparison columns are tested first because they lie past kColumnCount, where everything
    // else is taken to be an extra column.
    if (IsComparisonColumn(column)) {
        return ComparisonData(row, column, role);
    }
    if (column >= kColumnCount) {
        return ExtraData(row, column - ExtraStart(), role);
    }
    const bool failed = !Shown(row).ok;
    // Only the one cell that ErrorColumn picks is marked as the error cell.
    const bool errorCell = failed && column == ErrorColumn(row);
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole: {
            if (column >= kInputColumns) {
                // Result cells give only display text. They have no edit value, and flags() does
                // not make them editable.
                return role == Qt::DisplayRole ? ResultText(row, column) : QVariant();
            }
            const std::string& text = Cell(project_.members[static_cast<std::size_t>(row)], column);
            // A readable flag hides its text only on screen. The edit role still returns the raw
            // text, and unusual text stays visible.
            if (IsFlagColumn(column) && role == Qt::DisplayRole && IsPlainFlagText(text)) {
                return {};
            }
            return QString::fromStdString(text);
        }
        case Qt::CheckStateRole:
            if (!IsFlagColumn(column)) {
                return {};
            }
            return IsTickedText(Cell(project_.members[static_cast<std::size_t>(row)], column))
                       ? Qt::Checked
                       : Qt::Unchecked;
        case Qt::ToolTipRole:
            // The row's message on the cell in error and on the empty result cells.
            return errorCell || (failed && column >= kInputColumns) ? ErrorText(row) : QVariant();
        case Qt::BackgroundRole:
            if (errorCell) {
                return QBrush(kErrorBackground);
            }
            return column >= kInputColumns ? QVariant(QBrush(kResultBackground)) : QVariant();
        case Qt::FontRole:
            if (column == Cnom) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::TextAlignmentRole:
            return IsTextColumn(column) ? QVariant() : QVariant(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant ProjectModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // The vertical header shows spreadsheet rows from SheetRow and not 0-based model indexes.
        const bool shown = role == Qt::DisplayRole && section >= 0 && section < rowCount();
        return shown ? QVariant(SheetRow(section)) : QVariant();
    }
    if (IsComparisonColumn(section)) {
        const auto at = static_cast<std::size_t>(section - Cnom2004);
        if (role == Qt::DisplayRole) {
            return QString::fromUtf8(project::kComparisonColumnTitles[at]);
        }
        return role == Qt::ToolTipRole ? QVariant(QString::fromUtf8(kComparisonTips[at]))
                                       : QVariant();
    }
    // An extra column's header is its name from the file, shown only in the display role.
    if (section >= ExtraStart() && section < columnCount() && role == Qt::DisplayRole) {
        const std::string& name =
            project_.extraColumns[static_cast<std::size_t>(section - ExtraStart())];
        return QString::fromStdString(name);
    }
    if (section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        return QString::fromUtf8(Header(section));
    }
    if (role == Qt::ToolTipRole) {
        return QString::fromUtf8(HeaderTip(section));
    }
    return {};
}

Qt::ItemFlags ProjectModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Flag cells are ticked, not typed. Other input cells are editable. Result, comparison and
    // extra cells can only be selected.
    if (IsFlagColumn(index.column())) {
        f |= Qt::ItemIsUserCheckable;
    } else if (index.column() < kInputColumns) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

bool ProjectModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only input columns take data.
    if (!index.isValid() || index.column() >= kInputColumns) {
        return false;
    }
    std::string typed;
    if (role == Qt::CheckStateRole && IsFlagColumn(index.column())) {
        // Ticking writes "da" and unticking writes an empty cell, so any other text in the cell is
        // replaced.
        typed = static_cast<Qt::CheckState>(value.toInt()) == Qt::Checked ? "da" : "";
    } else if (role == Qt::EditRole) {
        typed = value.toString().toStdString();
    } else {
        return false;
    }
    const int row = index.row();
    const std::string& before =
        Cell(project_.members[static_cast<std::size_t>(row)], index.column());
    // An unchanged text returns false, so no undo step is pushed that does nothing.
    if (before == typed) {
        return false;
    }
    if (undo_ != nullptr) {
        // QUndoStack::push runs the command's redo at once, which writes the cell. Without a stack
        // the cell is written directly and cannot be undone.
        undo_->push(new SetCellCommand(*this, row, index.column(), before, std::move(typed)));
    } else {
        WriteCell(row, index.column(), std::move(typed));
    }
    return true;
}

}  // namespace ui
