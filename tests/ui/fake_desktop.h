#pragma once

// The desktop of the window tests: records the documents handed to it and the office warm-ups,
// gives the data folders it is told, and answers the file and folder choosers as the test says
// (cancelled unless told).

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/shared/desktop_services.h"

namespace uitest {

class FakeDesktop : public ui::DesktopServices {
public:
    void OpenDocument(const QString& file) override {
        opened.push_back(file);
        if (onOpen) {
            onOpen(file);
        }
    }
    bool OpenPdfAtPage(const QString& file, int page) override {
        if (viewerTakesPage) {
            openedAtPage.emplace_back(file, page);
        }
        return viewerTakesPage;
    }
    void WarmOffice() override { ++warmStarts; }
    QStringList DataFolders() const override { return folders; }
    QString ChooseFileToOpen(QWidget*, const QString&, const QString& folder,
                             const QString&) override {
        return fileToOpen ? fileToOpen(folder) : QString();
    }
    std::optional<ui::ReportFolderChoice> ChooseReportFolder(QWidget*,
                                                             const QString& folder) override {
        return reportFolder ? reportFolder(folder) : std::nullopt;
    }

    std::vector<QString> opened;                        // every document handed over, in order
    std::function<void(const QString&)> onOpen;         // also called for each, when set
    bool viewerTakesPage = false;                       // what OpenPdfAtPage answers
    std::vector<std::pair<QString, int>> openedAtPage;  // its files and pages, when it took them
    int warmStarts = 0;                                 // calls of WarmOffice
    QStringList folders;                                // the data folders (none unless set)
    std::function<QString(const QString& folder)> fileToOpen;  // the open dialog's answer
    std::function<std::optional<ui::ReportFolderChoice>(const QString& folder)> reportFolder;
};

}  // namespace uitest
