#pragma once

// Which columns of the project table are shown: a "Prikaz" menu (also the header's context
// menu) with one check per column, the member's name always shown. When a project is opened
// or a new one begun, the optional columns of the rest of clause 4.4.1 are shown only if the
// project uses them; rows pasted or inserted with such cells bring their columns into view,
// and so does a cell in error.

#include <QObject>

#include <array>

class QAction;
class QMenu;
class QTableView;
class QWidget;

namespace ui {

class ProjectModel;

class ColumnChooser : public QObject {
    Q_OBJECT

public:
    // view must already show model (directly or through a proxy that keeps its columns); both
    // must outlive the chooser. The menu is parented to menuParent.
    ColumnChooser(QTableView& view, ProjectModel& model, QWidget* menuParent);

    QMenu* Menu() const { return menu_; }
    // Whether the view shows column (a ProjectModel column).
    bool IsShown(int column) const;
    // Shows or hides column, as its check in the menu does.
    void SetShown(int column, bool shown);
    // Shows every column / only the columns the project uses.
    void ShowAll();
    void ShowUsed();

private:
    void UpdateChecks();
    void ShowRows(int first, int last, bool cells);

    QTableView& view_;
    ProjectModel& model_;
    QMenu* menu_;
    std::array<QAction*, 64> checks_{};
};

}  // namespace ui
