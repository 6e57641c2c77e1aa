#pragma once

// What the objects of one "Word.Application" share: the office program and a private folder
// that holds a copy of each opened source and the conversion output.

#include <QString>
#include <QTemporaryDir>

namespace office {

struct OfficeSession {
    // Makes the private folder; check work.isValid().
    explicit OfficeSession(QString officeProgram);

    QString office;      // absolute path of soffice (or libreoffice)
    QTemporaryDir work;  // removed at Quit, or when the last object lets go
    int documentsOpened = 0;
    bool quit = false;

    // Throws AutomationError(CallFailed) once the application has quit.
    void RequireRunning() const;
};

}  // namespace office
