/*
 * Loads Qt's own Croatian catalogue into the running application.
 */
#include "ui/shared/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace ui {

bool InstallCroatianTranslation(QCoreApplication& app) {
    // The application owns the translator, so it lives as long as the application does.
    auto* catalogue = new QTranslator(&app);
    if (!catalogue->load(QStringLiteral("qtbase_hr"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete catalogue;
        return false;
    }
    return QCoreApplication::installTranslator(catalogue);
}

}  // namespace ui
