#pragma once

// The project window "Valdorin sloj betona – projekt": a building's members in a table, each
// calculated as it is edited, kept in the CSV table of the command-line program, with a
// summary report and one calculation report per member. The window only reads its controls,
// calls the model and the project library, and shows what comes back.

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "calc/parameters.h"
#include "project/member.h"
#include "ui/shared/TSaveDialog.h"
#include "ui/shared/desktop_services.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSettings;
class QTableView;
class QUndoStack;

namespace ui {

class ColumnChooser;
class ProjectModel;
class ProjectSortProxy;

class ProjectWindow : public QMainWindow {
    Q_OBJECT

public:
    // desktop opens documents, warms the office, names the data folders and asks for the file
    // to open and the member reports' folder; it must outlive the window. settingsFile: an INI
    // file for the last folder and the recent files (tests); empty takes the user's settings
    // of the application.
    explicit ProjectWindow(DesktopServices& desktop = RealDesktop(),
                           const QString& settingsFile = {}, QWidget* parent = nullptr);
    ~ProjectWindow() override;

    ProjectModel& Model() { return *model_; }
    QTableView& Table() { return *table_; }
    QUndoStack& UndoStack() { return *undo_; }
    QLineEdit& ProjektEdit() { return *projekt_; }
    QLineEdit& AutorEdit() { return *autor_; }
    QAction& Action(const char* objectName) const;

    // The file the project was read from or last saved to (empty for a new project).
    const QString& CurrentFile() const { return file_; }
    bool IsModified() const;

    // File commands. The ones that drop the project in hand first ask about unsaved changes.
    void NewProject();
    void OpenProject();
    // Reads file (CSV, or JSON by its name) into the window without asking; a table that
    // cannot be read is told in the message box and leaves the project in hand as it was.
    bool LoadFile(const QString& file);
    // Saves as CSV to the current file, or asks for a name when there is none (or it is a JSON
    // table). True when the project is now saved.
    bool Save();
    bool SaveAs();
    // Asks about unsaved changes: true when the caller may drop the project in hand.
    bool MaybeSave();
    QStringList RecentFiles() const;

    // Edit commands on the selected rows (or the current row); each is one undo step.
    void AddMember();
    void DuplicateMembers();
    void RemoveMembers();
    void MoveMembers(int delta);
    void CopyMembers();
    void PasteMembers();
    // Delete/Backspace: empties the selected input cells (result cells stay), one undo step;
    // nothing happens when they are empty already.
    void ClearCells();

    // The model's row of a cell of the table as shown (the view may be sorted); -1 for none.
    int SourceRow(const QModelIndex& viewIndex) const;
    // The cell of the table as shown that holds the model's row and column (both in range).
    QModelIndex ViewIndex(int row, int column) const;

    // The summary report through the report save dialog; the member reports into a folder.
    void SummaryReport();
    void MemberReports();
    // F1: the manual.
    void ShowHelp();

    // The rows the row commands work on: every row with a selected cell, ascending, or the
    // current row when nothing is selected.
    std::vector<int> SelectedRows() const;

    // The project's design parameter set: a file asked for, a given file (read and checked; a
    // file that cannot be used is told and changes nothing; false then), or the built-in set.
    // Each change is one undo step that calculates every member again.
    void ChooseParameters();
    bool UseParametersFile(const QString& file);
    void UseBuiltInParameters();
    // The built-in set of the edition izdanje (2004 or 2023), kept as the table's izdanje row.
    void UseEditionParameters(std::int32_t izdanje);
    // The comparison columns of both editions (the Parametri menu's "Usporedi izdanja"):
    // shown and calculated while on, gone while off.
    void ShowComparison(bool on);
    QLabel& ParametersLabel() { return *parametersLabel_; }
    ColumnChooser& Columns() { return *columns_; }
    // The results table (input and result columns) as an .xlsx workbook or CSV, by the filter
    // chosen in the save dialog; an existing file is replaced only when the user agrees.
    void ExportResults();
    // A new table of the concrete elements of an IFC model chosen (unsaved, calculated); what
    // was found and left out is told. A model that cannot be read is told and nothing changes.
    void ImportIfcModel();
    // The covers of the calculated members with ifc_guid written into a copy of an IFC model
    // chosen, under a name asked for (never the model itself); what was left out is told.
    void WriteIntoIfcModel();

    // The save dialog of the project file and of the summary report (tests answer it).
    TSaveDialog SaveDialog;
    // Opens file with the application the desktop associates with it; reports nothing.
    void OpenDocument(const QString& file);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Fits the window into the screen once more when the window manager's frame is known.
    void showEvent(QShowEvent* event) override;

private:
    void BuildActions();
    void BuildMenus();
    QWidget* BuildFields();
    void BindModel();
    void UpdateTitle();
    void UpdateStatus();
    void UpdateRecentMenu();
    void RememberFile(const QString& file);
    QString LastFolder() const;
    bool WriteFile(const QString& file);
    bool MayWriteTableTo(const QString& file);
    void FieldEdited(int field, const QString& text);
    void FitIntoScreen();
    QMenu* BuildParametersMenu();
    // A set the table names but which cannot be used (error: UTF-8, project::SetChoice) is
    // told; the table then opens with the built-in set and keeps naming the file, so that
    // saving never drops the row unasked.
    void TellUnreadableParameters(const std::string& error);
    void UpdateParametersLabel();
    void KeepParametersNameFor(const QString& file);

    DesktopServices& desktop_;
    std::unique_ptr<QSettings> settings_;
    ProjectModel* model_;
    QUndoStack* undo_;
    ProjectSortProxy* sorted_;
    QTableView* table_;
    QLineEdit* projekt_;
    QLineEdit* autor_;
    QLabel* counts_;
    QMenu* recentMenu_ = nullptr;
    QLabel* parametersLabel_ = nullptr;
    ColumnChooser* columns_ = nullptr;
    QString file_;
    // The workbook the table was opened from, until the table is written over it: a file the
    // window did not write, whose formulas and formatting a save would not keep.
    QString foreignWorkbook_;
    bool fittedWithFrame_ = false;
};

}  // namespace ui
