#include "ui/open_document.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void OpenDocument(const QString& file) {
    // A file URL keeps the name out of any command line: the launcher gets it percent-encoded.
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

}  // namespace ui
