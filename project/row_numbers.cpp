/*
 * Keeps one spreadsheet row number per member, in table order, in step with edits. WrittenRows
 * builds the list anew from SpreadsheetRow. InsertRows, RestoreRows and RemoveRows each first
 * shift the entries below the edited range by its length, then insert or erase, so the members
 * below follow the spreadsheet's renumbering. RestoreRows takes back the numbers RemoveRows
 * removed.
 */
#include "project/row_numbers.h"

#include <algorithm>

#include "project/table_io.h"

namespace project {

std::vector<int> WrittenRows(const Project& project) {
    std::vector<int> rows;
    rows.reserve(project.members.size());
    for (std::size_t i = 0; i < project.members.size(); ++i) {
        rows.push_back(SpreadsheetRow(project, i));
    }
    return rows;
}

void InsertRows(std::vector<int>& rows, std::size_t at, std::size_t count, const Project& project) {
    at = std::min(at, rows.size());
    // The new rows start at the number of the member now at `at`. At the end they start one past
    // the last row, and in an empty list at the project's first row. For example, rows {5,6,7}
    // with at 1 and count 2: first is 6, the tail becomes {8,9}, and the result is {5,6,7,8,9}.
    const int first = at < rows.size() ? rows[at]
                      : rows.empty()   ? SpreadsheetRow(project, 0)
                                       : rows.back() + 1;
    const int shift = static_cast<int>(count);
    for (auto row = rows.begin() + static_cast<std::ptrdiff_t>(at); row != rows.end(); ++row) {
        *row += shift;
    }
    std::vector<int> inserted(count);
    for (std::size_t i = 0; i < count; ++i) {
        inserted[i] = first + static_cast<int>(i);
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
}

void RestoreRows(std::vector<int>& rows, std::size_t at, const std::vector<int>& restored) {
    at = std::min(at, rows.size());
    // The tail is shifted before the insert, so the restored numbers themselves stay as given.
    for (auto row = rows.begin() + static_cast<std::ptrdiff_t>(at); row != rows.end(); ++row) {
        *row += static_cast<int>(restored.size());
    }
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), restored.begin(), restored.end());
}

void RemoveRows(std::vector<int>& rows, std::size_t at, std::size_t count) {
    at = std::min(at, rows.size());
    // Both clamps keep the range inside the vector. For example, rows {5,6,7,8} with at 1 and
    // count 2 remove 6 and 7, and 8 becomes 6.
    count = std::min(count, rows.size() - at);
    const auto first = rows.begin() + static_cast<std::ptrdiff_t>(at);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    for (auto row = last; row != rows.end(); ++row) {
        *row -= static_cast<int>(count);
    }
    rows.erase(first, last);
}

}  // namespace project
