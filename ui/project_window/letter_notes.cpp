/*
 * Builds the two project-window texts about letters missing from Windows-1250. Each function asks
 * the project code which members are affected and returns an empty string when there are none.
 * Otherwise it puts a lead sentence before RowLines' list of spreadsheet rows and member labels.
 * That list is capped at ten entries and followed by a count of the rest.
 */
#include "ui/project_window/letter_notes.h"

#include <cstddef>
#include <vector>

#include "project/cell_notes.h"
#include "project/member.h"
#include "text/literal.h"
#include "ui/shared/hr_text.h"

namespace ui {
namespace {

using namespace text::literals;

// Caps the listing: with 13 affected members, ten "Redak" lines are written, then "… i još 3".
constexpr std::size_t kListedRows = 10;

// One line per member, "Redak 3: SP-4 Stupovi Ø40", at most kListedRows, then how many more.
QString RowLines(const project::Project& project, const std::vector<int>& rows,
                 const std::vector<std::size_t>& members) {
    QString lines;
    // rows is indexed by member number, so it must hold an entry for every listed member index;
    // at() throws std::out_of_range otherwise.
    for (std::size_t i = 0; i < members.size() && i < kListedRows; ++i) {
        const std::size_t m = members[i];
        lines += Hr("\r\nRedak "_w) + QString::number(rows.at(m)) + QStringLiteral(": ") +
                 QString::fromStdString(project::OznakaUtf8(project.members[m]));
    }
    // The remainder line appears only past the cap; exactly ten members give ten lines and no
    // count.
    if (members.size() > kListedRows) {
        lines += Hr("\r\n… i još "_w) + QString::number(members.size() - kListedRows);
    }
    return lines;
}

}  // namespace

QString ReplacedLettersMessage(const project::Project& project, const std::vector<int>& rows) {
    const std::vector<std::size_t> members = project::MembersWithReplacedLetters(project);
    if (members.empty()) {
        return {};
    }
    QString note = Hr(project::ReplacedLettersNote());
    note[0] = note[0].toUpper();  // the note opens the message here
    return note + RowLines(project, rows, members);
}

QString LosingLettersQuestion(const project::Project& project, const std::vector<int>& rows) {
    const std::vector<std::size_t> members = project::MembersLosingLetters(project);
    if (members.empty()) {
        return {};
    }
    // The list of rows sits between the explanation and the closing question, so the question is
    // always the last line.
    return Hr("Izmijenjene ćelije ovih redaka imale su slova kojih nema u kodnoj stranici "
              "Windows-1250; spremljena tablica ta slova više neće imati:"_w) +
           RowLines(project, rows, members) + Hr("\r\nSpremiti ipak?"_w);
}

}  // namespace ui
