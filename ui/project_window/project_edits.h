#pragma once

// The project window's direct edits of its project, without undo: the one narrow face of the
// table model that the undo commands see (project_commands.*). The commands know only this
// face and the model pushes the commands, so neither header includes the other; the model
// forwards each edit to its project::Document and tells the views.

#include <memory>
#include <string>
#include <vector>

#include "calc/parameters.h"
#include "project/document.h"
#include "project/member.h"

namespace ui {

// The project's name or author, kept with the file.
enum class ProjectField { Projekt, Autor };

class ProjectEdits {
public:
    // The project document as it stands (cells, set, results).
    virtual const project::Document& Document() const = 0;
    // Rows are 0-based and in range; every changed member is calculated again at once. text is
    // UTF-8, as typed; column is an input column of the table model.
    virtual void WriteCell(int row, int column, std::string text) = 0;
    // Inserted members are numbered as a spreadsheet numbers inserted rows; sheetRows, when it
    // holds one row per member, gives them back the rows they had (an undone removal).
    virtual void InsertMembers(int row, std::vector<project::Member> members,
                               std::vector<int> sheetRows = {}) = 0;
    // The removed members, with their spreadsheet rows in removedRows when given.
    virtual std::vector<project::Member> RemoveMembers(int row, int count,
                                                       std::vector<int>* removedRows = nullptr) = 0;
    // Moves count rows starting at first by delta rows (the block stays inside the table).
    virtual void MoveMembers(int first, int count, int delta) = 0;
    // The project's name or author (UTF-8).
    virtual void WriteField(ProjectField field, std::string text) = 0;
    // The parametri row becomes name, the izdanje row izdanje ("2004", "2023" or empty), the
    // set in force set (null: the built-in set); every member is calculated again at once.
    virtual void WriteParameters(std::string name,
                                 std::shared_ptr<const calc::DesignParameters> set,
                                 std::string izdanje = {}) = 0;

protected:
    virtual ~ProjectEdits() = default;
};

}  // namespace ui
