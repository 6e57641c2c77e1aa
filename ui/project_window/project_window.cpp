// The project window: its controls, actions and menus, the row commands and the status line.
// File commands are in ui/project_window/project_files.cpp, the reports in
// ui/project_window/project_reports.cpp.
#include "ui/project_window/project_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "platform/data_files.h"
#include "platform/encoding.h"
#include "project/member_columns.h"
#include "text/literal.h"
#include "ui/project_window/about_box.h"
#include "ui/project_window/column_chooser.h"
#include "ui/project_window/project_clipboard.h"
#include "ui/project_window/project_commands.h"
#include "ui/project_window/project_delegates.h"
#include "ui/project_window/project_model.h"
#include "ui/project_window/project_table.h"
#include "ui/shared/artwork.h"
#include "ui/shared/command_guard.h"
#include "ui/shared/hr_text.h"
#include "ui/shared/manual.h"
#include "ui/shared/message_box.h"

namespace ui {
namespace {

using namespace text::literals;

// The main window's faces: Arial Narrow for text, Arial for its buttons.
QFont NarrowFont(int points, bool bold = false) {
    // Asked for by family name; where the system lacks the face, Qt's font matching picks a near
    // one, so text widths can differ from machine to machine.
    QFont font(QStringLiteral("Arial Narrow"), points);
    font.setBold(bold);
    return font;
}

}  // namespace

// An empty settingsFile uses QSettings' default store for the application; otherwise an INI file
// at that path. Every child widget and model gets this window as parent, so Qt deletes them with
// it.
ProjectWindow::ProjectWindow(DesktopServices& desktop, const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent),
      SaveDialog(this),
      desktop_(desktop),
      settings_(settingsFile.isEmpty()
                    ? std::make_unique<QSettings>()
                    : std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)),
      model_(new ProjectModel(this)),
      undo_(new QUndoStack(this)),
      sorted_(new ProjectSortProxy(this)),
      table_(new ProjectTable(this)),
      projekt_(new QLineEdit(this)),
      autor_(new QLineEdit(this)),
      counts_(new QLabel(this)) {
    // Set before the table is measured: the children inherit the window's font, and the row height
    // below reads the table's font metrics.
    setFont(NarrowFont(12));
    // The same stack also drives the modified mark in the title through cleanChanged, connected in
    // BindModel.
    model_->SetUndoStack(undo_);
    sorted_->setSourceModel(model_);
    // The table shows the proxy, not the model: a view index must go through SourceRow, and a
    // source row through ViewIndex, before it meets the model.
    table_->setModel(sorted_);
    // A header click orders the view; a third click brings back the file's order.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Lets the third click on a header clear the indicator rather than turn back to ascending.
    table_->horizontalHeader()->setSortIndicatorClearable(true);
    // Enabling sorting sorts once by the current indicator; with section -1 that keeps the source
    // order.
    table_->setSortingEnabled(true);
    InstallProjectDelegates(*table_);
    // Single cells are selected, so Delete empties only the cells picked; SelectedRows folds them
    // into rows.
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed starts editing a cell with the typed key, as in a spreadsheet.
    table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    // Font height plus 8 pixels of padding: a 20-pixel font gives 28-pixel rows.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    // Fixed mode keeps every row at that height, and the user cannot drag rows taller.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setHighlightSections(false);
    // With fixed one-line rows, wrapped text would be cut off, so long texts are elided instead.
    table_->setWordWrap(false);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(BuildFields());
    // Stretch factor 1 gives the table all spare height; the fields row keeps its own.
    layout->addWidget(table_, 1);
    setCentralWidget(central);
    // A permanent widget sits at the right and is not covered by showMessage, so the counts and
    // the current row's fault show together.
    statusBar()->addPermanentWidget(counts_);

    // Order matters: BuildMenus finds the actions by object name, so they must exist first.
    BuildActions();
    BuildMenus();
    BindModel();
    // BindModel is already connected, so whatever the model signals for the empty project reaches
    // the status line and the two fields.
    model_->SetProject({});
    // The input columns as wide as their MemberColumn says, then the first result columns.
    for (std::size_t c = 0; c < project::kMemberColumns.size(); ++c) {
        // Column c of the model is taken to be kMemberColumns[c]; widths are in pixels.
        table_->setColumnWidth(static_cast<int>(c), project::kMemberColumns[c].width);
    }
    // Six widths for the six columns right after the inputs, kInputColumns to kInputColumns + 5;
    // later columns keep the default width.
    const QList<int> resultWidths = {100, 90, 80, 85, 115, 125};
    for (int c = 0; c < resultWidths.size(); ++c) {
        table_->setColumnWidth(ProjectModel::kInputColumns + c, resultWidths[c]);
    }
    // The member's name and its main results stay in view whatever column is scrolled to.
    static_cast<ProjectTable*>(table_)->FreezeColumns(
        ProjectModel::Oznaka,
        {ProjectModel::Mjerodavni, ProjectModel::Cnom, ProjectModel::CnomSpone});
    resize(1400, 720);
    // Runs after resize so that it starts from the size asked for.
    FitIntoScreen();
    // The Delete/Backspace action is bound to the table's focus, so it works from the start.
    table_->setFocus();
    // Title and status otherwise change only on signals, so they are set once here for the initial
    // state.
    UpdateTitle();
    UpdateStatus();
}

// The undo stack, the model and the selection tell of their last changes while Qt destroys the
// children: not to this window, which is then half gone.
ProjectWindow::~ProjectWindow() {
    // Each call drops only connections whose receiver is this window; the children stay connected
    // among themselves.
    disconnect(undo_, nullptr, this, nullptr);
    disconnect(model_, nullptr, this, nullptr);
    // The table and its selection model still exist here: QObject deletes the children only after
    // this body has run.
    disconnect(table_->selectionModel(), nullptr, this, nullptr);
}

QWidget* ProjectWindow::BuildFields() {
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* projektLabel = new QLabel(Hr("Projekt:"_w), box);
    auto* autorLabel = new QLabel(Hr("Autor:"_w), box);
    projektLabel->setBuddy(projekt_);
    autorLabel->setBuddy(autor_);
    projekt_->setObjectName(QStringLiteral("EdProjekt"));
    autor_->setObjectName(QStringLiteral("EdAutor"));
    projekt_->setToolTip(Hr("Naziv projekta, ispisuje se u zbirnom izvještaju"_w));
    autor_->setToolTip(Hr("Autor proračuna, ispisuje se u zbirnom izvještaju"_w));
    // The help button of the main window: the two-image glyph on a 33 x 33 button.
    auto* help = new QToolButton(box);
    help->setObjectName(QStringLiteral("SpeedButton1"));
    help->setIcon(IconFromTwoImageGlyph(LoadHelpGlyph()));
    help->setFixedSize(33, 33);
    help->setAutoRaise(true);
    help->setToolTip(Hr("Upute (F1)"_w));
    // Goes through RunGuarded like the F1 action, so a failure is reported the same way.
    connect(help, &QToolButton::clicked, this,
            [this] { RunGuarded(this, [this] { ShowHelp(); }); });
    row->addWidget(projektLabel);
    row->addWidget(projekt_, 3);
    row->addSpacing(12);
    row->addWidget(autorLabel);
    row->addWidget(autor_, 2);
    row->addSpacing(12);
    row->addWidget(help);
    // textEdited fires only for the user's typing, not for setText, so the model echoing a field
    // back in BindModel pushes no second undo command.
    connect(projekt_, &QLineEdit::textEdited, this,
            [this](const QString& text) { FieldEdited(0, text); });
    connect(autor_, &QLineEdit::textEdited, this,
            [this](const QString& text) { FieldEdited(1, text); });
    return box;
}

void ProjectWindow::FieldEdited(int field, const QString& text) {
    const auto which = field == 0 ? ProjectModel::Field::Projekt : ProjectModel::Field::Autor;
    // The old text is read from the model before the push, so the command holds both texts and
    // undo can restore the earlier one.
    undo_->push(new SetFieldCommand(*model_, which, model_->FieldText(which), text.toStdString()));
}

void ProjectWindow::BuildActions() {
    // name, caption, shortcut, command: every command runs inside the guard.
    struct Entry {
        const char* name;
        std::string_view caption;
        QKeySequence keys;
        std::function<void()> run;
    };
    // The list order is not the menu order: BuildMenus and the toolbar pick actions by name.
    const std::vector<Entry> entries = {
        {"ActNew", "&Novi projekt"_w, QKeySequence::New, [this] { NewProject(); }},
        {"ActOpen", "&Otvori…"_w, QKeySequence::Open, [this] { OpenProject(); }},
        {"ActSave", "&Spremi"_w, QKeySequence::Save, [this] { Save(); }},
        {"ActSaveAs", "Spremi &kao…"_w, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { SaveAs(); }},
        {"ActSummary", "&Zbirni izvještaj…"_w, QKeySequence(Qt::CTRL | Qt::Key_R),
         [this] { SummaryReport(); }},
        {"ActMemberReports", "&Izvještaji elemenata…"_w,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), [this] { MemberReports(); }},
        {"ActExportResults", "Izvezi &rezultate…"_w, QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] { ExportResults(); }},
        {"ActImportIfc", "Uvezi iz &IFC modela…"_w, QKeySequence(), [this] { ImportIfcModel(); }},
        {"ActWriteIfc", "Upiši u IFC m&odel…"_w, QKeySequence(), [this] { WriteIntoIfcModel(); }},
        {"ActClose", "&Zatvori"_w, QKeySequence::Quit, [this] { close(); }},
        {"ActAdd", "&Dodaj element"_w, QKeySequence(Qt::CTRL | Qt::Key_Insert),
         [this] { AddMember(); }},
        {"ActDuplicate", "&Udvostruči"_w, QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { DuplicateMembers(); }},
        {"ActRemove", "O&briši elemente"_w, QKeySequence(Qt::CTRL | Qt::Key_Delete),
         [this] { RemoveMembers(); }},
        {"ActUp", "Pomakni &gore"_w, QKeySequence(Qt::ALT | Qt::Key_Up),
         [this] { MoveMembers(-1); }},
        {"ActDown", "Pomakni &dolje"_w, QKeySequence(Qt::ALT | Qt::Key_Down),
         [this] { MoveMembers(1); }},
        {"ActCopy", "&Kopiraj retke"_w, QKeySequence::Copy, [this] { CopyMembers(); }},
        {"ActPaste", "&Zalijepi retke"_w, QKeySequence::Paste, [this] { PasteMembers(); }},
        {"ActHelp", "&Upute"_w, QKeySequence::HelpContents, [this] { ShowHelp(); }},
        {"ActAbout", "&O programu…"_w, QKeySequence(), [this] { ShowAbout(this); }},
    };
    for (const Entry& entry : entries) {
        auto* action = new QAction(Hr(entry.caption), this);
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setShortcut(entry.keys);
        // The command is captured by value, so the slot keeps working after the local list is
        // gone.
        connect(action, &QAction::triggered, this,
                [this, run = entry.run] { RunGuarded(this, run); });
        addAction(action);
    }
    // Qt keeps this action's text and enabled state in step with the stack's next undoable
    // command.
    QAction* undo = undo_->createUndoAction(this, Hr("&Poništi"_w));
    undo->setObjectName(QStringLiteral("ActUndo"));
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = undo_->createRedoAction(this, Hr("&Ponovi"_w));
    redo->setObjectName(QStringLiteral("ActRedo"));
    // Ctrl+Y as well: the platform's own redo key here is Ctrl+Shift+Z.
    QList<QKeySequence> redoKeys = QKeySequence::keyBindings(QKeySequence::Redo);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        if (!redoKeys.contains(keys)) {
            redoKeys.append(keys);
        }
    }
    redo->setShortcuts(redoKeys);
    addActions({undo, redo});
    // Delete and Backspace empty the selected cells, only while the table itself has the focus
    // (an open cell editor keeps both keys).
    auto* clear = new QAction(Hr("&Očisti ćelije"_w), this);
    clear->setObjectName(QStringLiteral("ActClear"));
    clear->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    // WidgetShortcut fires only while a widget the action was added to has the focus; an open cell
    // editor holds the focus and keeps both keys.
    clear->setShortcutContext(Qt::WidgetShortcut);
    connect(clear, &QAction::triggered, this,
            [this] { RunGuarded(this, [this] { ClearCells(); }); });
    addAction(clear);
    // Adding the action to the table is what makes the keys work in it; the window parent lets
    // Action find it for the Edit menu.
    table_->addAction(clear);
}

QAction& ProjectWindow::Action(const char* objectName) const {
    // Every action is created with this window as parent, so a search among direct children by
    // object name finds it.
    return *findChild<QAction*>(QString::fromLatin1(objectName), Qt::FindDirectChildrenOnly);
}

void ProjectWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(Hr("&Datoteka"_w));
    file->addActions({&Action("ActNew"), &Action("ActOpen")});
    // Kept in recentMenu_ so that UpdateRecentMenu, at the end of this method and later, can
    // refill it.
    recentMenu_ = file->addMenu(Hr("&Nedavne datoteke"_w));
    file->addActions({&Action("ActSave"), &Action("ActSaveAs")});
    file->addSeparator();
    file->addActions(
        {&Action("ActSummary"), &Action("ActMemberReports"), &Action("ActExportResults")});
    file->addSeparator();
    file->addActions({&Action("ActImportIfc"), &Action("ActWriteIfc")});
    file->addSeparator();
    file->addAction(&Action("ActClose"));
    QMenu* edit = menuBar()->addMenu(Hr("&Uređivanje"_w));
    edit->addActions({&Action("ActUndo"), &Action("ActRedo")});
    edit->addSeparator();
    edit->addActions({&Action("ActAdd"), &Action("ActDuplicate"), &Action("ActRemove"),
                      &Action("ActUp"), &Action("ActDown")});
    edit->addSeparator();
    edit->addActions({&Action("ActCopy"), &Action("ActPaste"), &Action("ActClear")});
    // The chooser works on the table and the source model; its menu goes between Edit and the
    // parameters menu.
    columns_ = new ColumnChooser(*table_, *model_, this);
    menuBar()->addMenu(columns_->Menu());
    menuBar()->addMenu(BuildParametersMenu());
    QMenu* help = menuBar()->addMenu(Hr("&Pomoć"_w));
    help->addActions({&Action("ActHelp"), &Action("ActAbout")});

    QToolBar* tools = addToolBar(Hr("Alati"_w));
    // QMainWindow::saveState needs an object name to record a toolbar.
    tools->setObjectName(QStringLiteral("Tools"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tools->addActions({&Action("ActOpen"), &Action("ActSave")});
    tools->addSeparator();
    tools->addActions({&Action("ActAdd"), &Action("ActDuplicate"), &Action("ActRemove"),
                       &Action("ActUp"), &Action("ActDown")});
    tools->addSeparator();
    tools->addActions({&Action("ActSummary"), &Action("ActMemberReports")});
    UpdateRecentMenu();
}

void ProjectWindow::BindModel() {
    // cleanChanged also fires when undo reaches the saved state again, so the "*" mark goes away
    // then too.
    connect(undo_, &QUndoStack::cleanChanged, this, [this] { UpdateTitle(); });
    connect(model_, &ProjectModel::FieldChanged, this, [this](ProjectModel::Field field) {
        QLineEdit* edit = field == ProjectModel::Field::Projekt ? projekt_ : autor_;
        const QString text = model_->FieldShown(field);
        // Comparing first avoids setText while the user types, which would move the cursor to the
        // end.
        if (edit->text() != text) {
            edit->setText(text);
        }
    });
    // Any change to the data, the rows or the current cell refreshes the counts and the current
    // row's fault.
    const auto status = [this] { UpdateStatus(); };
    connect(model_, &QAbstractItemModel::dataChanged, this, status);
    connect(model_, &QAbstractItemModel::rowsInserted, this, status);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, status);
    connect(model_, &QAbstractItemModel::modelReset, this, status);
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this, status);
}

bool ProjectWindow::IsModified() const {
    // Modified means the stack's index differs from its clean index; undoing back to the saved
    // state clears it.
    return !undo_->isClean();
}

void ProjectWindow::UpdateTitle() {
    const QString base = Hr("Valdorin sloj betona – projekt"_w);
    const QString mark = IsModified() ? QStringLiteral("*") : QString();
    // An unsaved new project shows "*" before the base title; a modified file shows its name, then
    // "*", the dash and the base title.
    setWindowTitle(file_.isEmpty() ? mark + base
                                   : QFileInfo(file_).fileName() + mark + Hr(" – "_w) + base);
}

// The status line tells the current row's fault; the corner counts the members and the rows
// that cannot be calculated.
void ProjectWindow::UpdateStatus() {
    const int rows = model_->rowCount();
    QString counts = Hr("Elemenata: "_w) + QString::number(rows);
    if (model_->ErrorCount() > 0) {
        counts += Hr(", s greškom: "_w) + QString::number(model_->ErrorCount());
    }
    counts_->setText(counts);
    // The current cell is mapped to its source row; the range check below leaves the message empty
    // when no valid row comes back.
    const int current = SourceRow(table_->currentIndex());
    const QString error = current >= 0 && current < rows ? model_->ErrorText(current) : QString();
    if (error.isEmpty()) {
        statusBar()->clearMessage();
    } else {
        statusBar()->showMessage(error);
    }
}

std::vector<int> ProjectWindow::SelectedRows() const {
    std::vector<int> rows;
    // selectedIndexes yields one index per cell, so a row can appear several times: cells in rows
    // 2, 2 and 5 give 2, 2, 5.
    for (const QModelIndex& index : table_->selectionModel()->selectedIndexes()) {
        rows.push_back(SourceRow(index));
    }
    // With no selection, the current cell's row alone is used.
    if (rows.empty() && table_->currentIndex().isValid()) {
        rows.push_back(SourceRow(table_->currentIndex()));
    }
    // Sort and unique fold the list to ascending source rows, 2, 2, 5 becoming 2, 5; this is the
    // file's order, not the view's.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ProjectWindow::AddMember() {
    const std::vector<int> rows = SelectedRows();
    // Inserts after the last selected row, else at the end: selected rows 1 and 4 give at = 5 and
    // the name "Element 6".
    const int at = rows.empty() ? model_->rowCount() : rows.back() + 1;
    project::Member member;
    member.oznaka = "Element " + std::to_string(at + 1);
    member.razredi = "XC1";
    member.promjer = "12";
    member.odstupanje = "10";
    undo_->push(new InsertMembersCommand(*model_, at, {member}, Hr("novi element"_w)));
    // ViewIndex finds where the new source row is shown in a sorted view; the name cell opens for
    // editing at once.
    table_->setCurrentIndex(ViewIndex(at, ProjectModel::Oznaka));
    table_->edit(table_->currentIndex());
}

void ProjectWindow::DuplicateMembers() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        return;
    }
    std::vector<project::Member> copies;
    for (const int row : rows) {
        // Copies are taken in file order and inserted as one block after the last selected row:
        // rows 1 and 4 become new rows 5 and 6.
        copies.push_back(model_->Project().members[static_cast<std::size_t>(row)]);
    }
    const int at = rows.back() + 1;
    undo_->push(new InsertMembersCommand(*model_, at, std::move(copies), Hr("udvostručenje"_w)));
    table_->setCurrentIndex(ViewIndex(at, ProjectModel::Oznaka));
}

void ProjectWindow::RemoveMembers() {
    std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        return;
    }
    // The current cell then goes to the row that took the first removed row's place, clamped to
    // the last row: removing rows 3 and 4 of 5 leaves 3 rows, so min(3, 2) = 2.
    const int next = rows.front();
    undo_->push(new RemoveMembersCommand(*model_, std::move(rows)));
    if (model_->rowCount() > 0) {
        table_->setCurrentIndex(ViewIndex(std::min(next, model_->rowCount() - 1), 0));
    }
}

void ProjectWindow::MoveMembers(int delta) {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        return;
    }
    // Moves the block from the first to the last selected row, kept inside the table.
    const int first = rows.front();
    // The block spans any gaps: rows 2 and 5 move 4 rows, 2 to 5 together.
    const int count = rows.back() - first + 1;
    // With 6 rows, rows 2 to 5 and delta 1 give 2 + 4 + 1 = 7 > 6, so nothing moves; moving up
    // needs first ≥ 1.
    if (first + delta < 0 || first + count + delta > model_->rowCount()) {
        return;
    }
    const int column = std::max(table_->currentIndex().column(), 0);
    // A move is seen only in the file's order: the view goes back to it.
    table_->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    undo_->push(new MoveMembersCommand(*model_, first, count, delta));
    table_->selectionModel()->clearSelection();
    table_->setCurrentIndex(ViewIndex(first + delta, column));
    // The moved block is selected across all columns, from column 0 to the last.
    table_->selectionModel()->select(
        QItemSelection(ViewIndex(first + delta, 0),
                       ViewIndex(first + delta + count - 1, ProjectModel::kColumnCount - 1)),
        QItemSelectionModel::Select);
}

void ProjectWindow::CopyMembers() {
    // In the order the rows are shown, which a sorted view may change.
    std::vector<int> rows = SelectedRows();
    // Orders by shown row: if a sorted view shows source row 4 above row 1, they are copied as 4
    // then 1.
    std::stable_sort(rows.begin(), rows.end(), [this](int a, int b) {
        return ViewIndex(a, 0).row() < ViewIndex(b, 0).row();
    });
    std::vector<project::Member> members;
    for (const int row : rows) {
        members.push_back(model_->Project().members[static_cast<std::size_t>(row)]);
    }
    if (!members.empty()) {
        // The clipboard is left untouched when there is nothing to copy.
        QApplication::clipboard()->setText(MembersToTsv(members));
    }
}

void ProjectWindow::PasteMembers() {
    std::vector<project::Member> members = MembersFromTsv(QApplication::clipboard()->text());
    // An empty result leaves the project unchanged.
    if (members.empty()) {
        return;
    }
    const std::vector<int> rows = SelectedRows();
    const int at = rows.empty() ? model_->rowCount() : rows.back() + 1;
    const int count = static_cast<int>(members.size());
    undo_->push(
        new InsertMembersCommand(*model_, at, std::move(members), Hr("lijepljenje redaka"_w)));
    table_->setCurrentIndex(ViewIndex(at, ProjectModel::Oznaka));
    // The current cell goes to the first pasted row whose Shown(row).ok is false, else stays on
    // the first pasted row.
    for (int row = at; row < at + count; ++row) {
        if (!model_->Shown(row).ok) {
            table_->setCurrentIndex(ViewIndex(row, ProjectModel::Oznaka));
            break;
        }
    }
}

// The manual opens at the chapter about this window where the desktop's PDF viewer takes a page
// on its command line; elsewhere at its first page, with the bookmark outline that leads there.
void ProjectWindow::ShowHelp() {
    // Nothing opens when FindManual gives no file.
    if (const auto manual = FindManual(this, desktop_.DataFolders())) {
        const auto page = OutlinePageOfFile(*manual, Hr("Prozor projekta"_w));
        // The manual opens at its first page when the outline has no such chapter or the viewer
        // cannot take a page.
        if (!page || !desktop_.OpenPdfAtPage(*manual, *page)) {
            OpenDocument(*manual);
        }
    }
}

void ProjectWindow::OpenDocument(const QString& file) {
    desktop_.OpenDocument(file);
}

void ProjectWindow::closeEvent(QCloseEvent* event) {
    bool mayClose = false;
    // MaybeSave runs inside the guard: if it throws, mayClose stays false and the window stays
    // open.
    RunGuarded(this, [&] { mayClose = MaybeSave(); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace ui
