#pragma once

// What the windows ask of the desktop around them: opening a document, the warm office, the
// folders of the program's data files, and the dialogs that choose a file or a folder. A
// window is given one such object when it is built; tests give a double that records the
// calls and answers the dialogs.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ui {

// Where a set of reports goes: the folder and the report save dialog's file type (1 RTF,
// 2 DOCX, 3 DOC, 4 PDF).
struct ReportFolderChoice {
    QString folder;
    int filterIndex = 1;
};

class DesktopServices {
public:
    DesktopServices() = default;
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;
    virtual ~DesktopServices() = default;

    // Opens file with the application the desktop associates with it (xdg-open on Linux).
    // Nothing is reported: a missing file or no associated application shows nothing.
    virtual void OpenDocument(const QString& file);

    // Opens the PDF file at its page (from 0) with the desktop's PDF viewer, when that viewer
    // takes a page on its command line (Evince, Atril, Okular, zathura): xdg-open and the
    // desktops' launchers drop or refuse a "#page=" in a file URL. False, with nothing started,
    // for any other viewer or none; the caller then opens the file as usual.
    virtual bool OpenPdfAtPage(const QString& file, int page);

    // Starts the office suite in the background, so that a conversion chosen in a dialog
    // opening now finds it warm; returns at once.
    virtual void WarmOffice();

    // The folders searched for the manual help.pdf and the template t1.rtf, in order, each
    // ending with "/" (platform::DataFolders).
    virtual QStringList DataFolders() const;

    // Qt's dialog choosing an existing file, opened in folder with the name filter filter
    // ("Name (*.x);;…"); the chosen file, or empty when the user cancels.
    virtual QString ChooseFileToOpen(QWidget* owner, const QString& caption, const QString& folder,
                                     const QString& filter);

    // The folder and file type of a set of member reports, asked in one small dialog that
    // starts at folder; nothing when the user cancels or leaves the folder empty.
    virtual std::optional<ReportFolderChoice> ChooseReportFolder(QWidget* owner,
                                                                 const QString& folder);
};

// The desktop the programs run on: one object for the whole program.
DesktopServices& RealDesktop();

}  // namespace ui
