#pragma once

// What the project window tells about letters Windows-1250 lacks in a table read as UTF-8: the
// calculation and the report file names see "?" in their place while the table keeps them, and
// an edited cell that held them loses them when the table is saved.

#include <QString>

#include <vector>

namespace project {
struct Project;
}

namespace ui {

// The message shown once when a table is opened: the rows (rows[i]: member i's spreadsheet row,
// one for each member) and names of the members whose letters the calculation replaces. Empty
// when none.
QString ReplacedLettersMessage(const project::Project& project, const std::vector<int>& rows);

// The question asked before such a table is saved when edited cells have lost letters it was
// read with, naming their rows (as ReplacedLettersMessage). Empty when nothing is lost.
QString LosingLettersQuestion(const project::Project& project, const std::vector<int>& rows);

}  // namespace ui
