/*
 * Converts members to and from spreadsheet-style tab-separated text. MembersToTsv writes each
 * member's input columns in order, quoting cells through QuotedWhereNeeded. MembersFromTsv first
 * runs SplitCells, a quote-aware character scanner, over the text. HeaderColumns then decides
 * whether the first row names the columns. Each cell is then written into a fresh member through
 * ProjectModel::Cell.
 */
#include "ui/project_window/project_clipboard.h"

#include <QStringList>

#include "ui/project_window/project_model.h"

namespace ui {
namespace {

// Quotes are needed for a tab, LF or CR, and for a leading quote, which SplitCells would otherwise
// take as the opening of a quoted cell. So a"b stays as it is, while "x becomes """x".
QString QuotedWhereNeeded(const QString& cell) {
    if (!cell.contains(QLatin1Char('\t')) && !cell.contains(QLatin1Char('\n')) &&
        !cell.contains(QLatin1Char('\r')) && !cell.startsWith(QLatin1Char('"'))) {
        return cell;
    }
    QString quoted = cell;
    // Inner quotes are doubled before wrapping: say "hi" becomes "say ""hi""".
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Splits the text into rows of cells; a quoted cell may hold tabs and line breaks.
std::vector<QStringList> SplitCells(const QString& text) {
    std::vector<QStringList> rows;
    QStringList row;
    QString cell;
    // quoted means the scanner is inside a quoted cell.
    bool quoted = false;
    // cellStarted means the current cell already has content or an opening quote, so a quote met
    // later in the cell is kept as a plain character.
    bool cellStarted = false;
    const auto endRow = [&] {
        row.push_back(cell);
        cell.clear();
        cellStarted = false;
        // A row made of one empty cell is an empty line and is dropped; a row of several empty
        // cells is kept.
        if (!(row.size() == 1 && row.front().isEmpty())) {
            rows.push_back(row);
        }
        row.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes, "" yields one quote character; a lone quote ends the quoting, and
                // any characters after it join the same cell unquoted.
                if (i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"') && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == QLatin1Char('\t')) {
            row.push_back(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == QLatin1Char('\n')) {
            endRow();
        } else if (c != QLatin1Char('\r')) {
            cell += c;
            cellStarted = true;
        }
    }
    // Flushes a last line that lacks a line break; text ending in a line break leaves nothing here
    // to flush.
    if (cellStarted || !cell.isEmpty() || !row.isEmpty()) {
        endRow();
    }
    return rows;
}

// The column each cell of a header row names, or an empty list when the row is not a header.
std::vector<int> HeaderColumns(const QStringList& cells) {
    std::vector<int> columns;
    for (const QString& cell : cells) {
        const int column = ProjectModel::ColumnOfName(cell.trimmed().toStdString());
        // One cell that is not a column name makes the whole row ordinary data.
        if (column < 0) {
            return {};
        }
        columns.push_back(column);
    }
    return columns;
}

}  // namespace

QString MembersToTsv(const std::vector<project::Member>& members) {
    QString text;
    for (const project::Member& member : members) {
        for (int c = 0; c < ProjectModel::kInputColumns; ++c) {
            if (c > 0) {
                text += QLatin1Char('\t');
            }
            text += QuotedWhereNeeded(QString::fromStdString(ProjectModel::Cell(member, c)));
        }
        text += QLatin1Char('\n');
    }
    return text;
}

std::vector<project::Member> MembersFromTsv(const QString& text) {
    std::vector<QStringList> rows = SplitCells(text);
    std::vector<int> columns;
    if (!rows.empty()) {
        columns = HeaderColumns(rows.front());
    }
    const bool header = !columns.empty();
    if (!header) {
        // Without a header, cell i goes to input column i.
        for (int c = 0; c < ProjectModel::kInputColumns; ++c) {
            columns.push_back(c);
        }
    }
    std::vector<project::Member> members;
    // A header row only places the columns and yields no member.
    for (std::size_t r = header ? 1 : 0; r < rows.size(); ++r) {
        project::Member member;
        const QStringList& cells = rows[r];
        // Cells beyond the known columns are ignored; a short row leaves its remaining columns as
        // a default Member has them.
        for (qsizetype i = 0; i < cells.size() && static_cast<std::size_t>(i) < columns.size();
             ++i) {
            const int column = columns[static_cast<std::size_t>(i)];
            ProjectModel::Cell(member, column) = cells[i].toStdString();
        }
        members.push_back(std::move(member));
    }
    return members;
}

}  // namespace ui
