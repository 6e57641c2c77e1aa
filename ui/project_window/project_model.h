#pragma once

// The project window's table: one row per member of a project::Project, the input columns as
// the member's cell texts and read-only result columns computed through
// project::CalculateMember (with the project's design parameter set) whenever a cell of the row
// changes. A row that cannot be calculated shows no results: its cell in error carries the
// Croatian message as a tooltip. While the editions are compared, four comparison columns
// follow the result columns. The columns of the table that the program does not use
// (Project::extraColumns) come last, read-only, as they were read.

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "project/document.h"
#include "project/member.h"
#include "project/member_columns.h"
#include "ui/project_window/project_edits.h"

class QUndoStack;

namespace ui {

class ProjectModel : public QAbstractTableModel, public ProjectEdits {
    Q_OBJECT

public:
    // The input columns are the member table's columns (project::kMemberColumns) in its order;
    // those that code names have an enumerator, checked against the list at compile time.
    enum Column : int {
        Oznaka,
        Razredi,
        Promjer,
        Odstupanje,
        Vijek100,
        Smanjenje,
        Prednapeto,
        Temelj,
        // The optional columns of the rest of clause 4.4.1 (an empty cell: not used).
        Ploca,
        Kontrola,
        Neravno,
        Snop,
        Agregat,
        Kabel,
        Natega,
        DcDurGama,
        DcDurSt,
        DcDurAdd,
        Spone,
        // EN 1992-1-1:2023: exposure resistance classes, design service life (years).
        Erc,
        Vijek,
        kInputColumns = static_cast<int>(project::kMemberColumns.size()),
        Mjerodavni = kInputColumns,
        RazredKonstrukcije,
        CminDur,
        CminB,
        Cmin,
        Cnom,
        CnomSpone,
        MinRazredBetona,
        kColumnCount,
        // While the editions are compared (SetComparison), four read-only columns follow the
        // result columns, before the columns the program does not use: c_nom under EN
        // 1992-1-1:2004 and :2023, their difference and the mark of a cover that grows.
        Cnom2004 = kColumnCount,
        Cnom2023,
        RazlikaIzdanja,
        VeciSloj2023,
        kComparisonEnd
    };

    // The project's name and author, kept with the file.
    using Field = ProjectField;

    explicit ProjectModel(QObject* parent = nullptr);

    // Edits made through setData go onto this stack as one command each (nullptr: applied
    // directly). The stack is not owned.
    void SetUndoStack(QUndoStack* stack) { undo_ = stack; }
    QUndoStack* UndoStack() const { return undo_; }

    // Replaces the whole project (a file opened, a new project) and calculates every member
    // with the design parameter set `parameters` (null: the built-in set), whatever set the
    // project's parametri text names.
    void SetProject(project::Project project,
                    std::shared_ptr<const calc::DesignParameters> parameters = nullptr);
    // The same with the results already calculated (one per member; else every member is
    // calculated) and the members' spreadsheet rows in their file (TableRows::rows; empty or of
    // another size: the rows of the table as FormatCsv writes it).
    void SetProject(project::Project project,
                    std::shared_ptr<const calc::DesignParameters> parameters,
                    std::vector<project::MemberResult> results, std::vector<int> rows = {});
    // Replaces the whole project by a document read and calculated (LoadFile's), its set and
    // results taken as they are.
    void SetDocument(project::Document document);
    // The project document the table shows: what the window writes its documents from.
    const project::Document& Document() const override { return document_; }
    const project::Project& Project() const { return project_; }
    // The design parameter set the members are calculated with (null: the built-in set).
    const std::shared_ptr<const calc::DesignParameters>& Parameters() const { return parameters_; }
    // Direct change of the parameter set without undo (the undo command calls it): the
    // project's parametri text becomes name, its izdanje row izdanje ("2004", "2023" or empty),
    // and every member is calculated again at once.
    void WriteParameters(std::string name, std::shared_ptr<const calc::DesignParameters> set,
                         std::string izdanje = {}) override;
    // Changes the parametri text only, the set in force staying (a relative name re-expressed
    // for another folder).
    void RenameParameters(std::string name) { document_.RenameParameters(std::move(name)); }

    // The comparison of the editions: on, every member is calculated under both editions of
    // EN 1992-1-1 (its results carry izdanja, which the results table and the summary show)
    // and again whenever its row or the set changes, and the four comparison columns
    // (Cnom2004 … VeciSloj2023) are inserted; off, they are removed and nothing more is
    // calculated. Not an edit of the project: no undo step.
    void SetComparison(bool on);
    bool IsComparing() const { return document_.Comparing(); }
    // Whether column (a model column) is one of the comparison columns now shown.
    bool IsComparisonColumn(int column) const {
        return IsComparing() && column >= Cnom2004 && column < kComparisonEnd;
    }

    // What the table keeps and shows of the result of the member in row (0-based, in range).
    const project::CompactResult& Shown(int row) const;
    // The member's whole result, calculated again, without its trace (project::ForgetTrace).
    project::MemberResult Result(int row) const;
    // The same with its trace and class description, for the member's report.
    project::MemberResult TracedResult(int row) const;
    // Every member's whole result, calculated again (project::Document::Results).
    std::vector<project::MemberResult> Results() const { return document_.Results(); }
    // The count of members that cannot be calculated.
    int ErrorCount() const;

    // The Croatian message of a row in error, "Redak N, stupac …: message" (N: SheetRow);
    // empty for a row that calculates.
    QString ErrorText(int row) const;
    // The spreadsheet row of the member in row (0-based, in range), as its file numbers it
    // (project/row_numbers.h); the vertical header shows it.
    int SheetRow(int row) const { return rows_[static_cast<std::size_t>(row)]; }
    // Every member's spreadsheet row, in the table's order.
    const std::vector<int>& SheetRows() const { return rows_; }
    // After the table is written: every member takes its row in the written table.
    void NumberRowsAsWritten();

    // The column of an input cell named by its CSV header (project::kColumn…, in any case), or
    // -1.
    static int ColumnOfName(std::string_view name);
    // The CSV header name (project::kColumn…) of an input column (0 … kInputColumns-1).
    static const char* ColumnName(int column);
    // The member's cell text of an input column (0 … kInputColumns-1).
    static const std::string& Cell(const project::Member& member, int column);
    static std::string& Cell(project::Member& member, int column);
    // Whether an input column is one of the optional columns (ploca … spone), and whether a
    // column (input or result) is shown by default for this project: the eight columns of
    // every table and the results always, an optional column when some member's cell in it
    // is not empty or a member's error is marked in it, the cover to links when the spone
    // column is in use.
    static bool IsOptionalColumn(int column);
    bool IsColumnInUse(int column) const;
    // A flag cell's text read as ticked as the calculation reads it (project::ReadFlagCell).
    static bool IsTickedText(std::string_view text);

    // Direct edits without undo; the undo commands call these. Rows are 0-based and in range;
    // every changed member is calculated again at once. text is UTF-8, as typed.
    void WriteCell(int row, int column, std::string text) override;
    // Inserted members are numbered as a spreadsheet numbers inserted rows; sheetRows, when it
    // holds one row per member, gives them back the rows they had (an undone removal).
    void InsertMembers(int row, std::vector<project::Member> members,
                       std::vector<int> sheetRows = {}) override;
    // The removed members, with their spreadsheet rows in removedRows when given.
    std::vector<project::Member> RemoveMembers(int row, int count,
                                               std::vector<int>* removedRows = nullptr) override;
    // Moves count rows starting at first by delta rows (the block stays inside the table).
    void MoveMembers(int first, int count, int delta) override;
    // The project's name or author (UTF-8).
    void WriteField(Field field, std::string text) override;
    const std::string& FieldText(Field field) const;
    QString FieldShown(Field field) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edit of an input cell: EditRole takes the text (a flag column also CheckStateRole,
    // giving "da" or an empty cell). Goes through the undo stack when one is set. False for a
    // result column, a column the program does not use or an unchanged text.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void FieldChanged(ui::ProjectModel::Field field);
    // The parameter set or the parametri text changed (WriteParameters, SetProject).
    void ParametersChanged();

private:
    int ErrorColumn(int row) const;
    QVariant ResultText(int row, int column) const;
    // A cell of the project's extra column `extra` (from 0), read-only.
    QVariant ExtraData(int row, int extra, int role) const;
    // A cell of a comparison column, read-only.
    QVariant ComparisonData(int row, int column, int role) const;
    // The first column after the results (and the comparison columns while shown): the
    // project's extra columns start there.
    int ExtraStart() const { return IsComparing() ? kComparisonEnd : kColumnCount; }

    // The project the table shows: the model forwards every edit to it and tells the views.
    project::Document document_;
    // The document's parts under the names the model reads them by.
    const project::Project& project_ = document_.Project();
    const std::shared_ptr<const calc::DesignParameters>& parameters_ = document_.Set();
    const std::vector<project::CompactResult>& results_ = document_.CompactResults();
    const std::vector<int>& rows_ = document_.Rows();  // each member's spreadsheet row (SheetRow)
    QUndoStack* undo_ = nullptr;
};

}  // namespace ui
