#pragma once

#include <QSettings>
#include <QString>

namespace mainwin {

// The user's settings of the program, where the window remembers its choices between runs.
inline QSettings ProgramSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Valdorin"),
                     QStringLiteral("valdorin-sloj"));
}

}  // namespace mainwin
