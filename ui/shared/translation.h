#pragma once

class QCoreApplication;

namespace ui {

// Loads Qt's own Croatian texts (qtbase_hr from Qt's translations folder) so that the buttons
// of the message boxes and the save dialog speak Croatian whatever the installed locale.
// Gives false, and leaves Qt's English texts, when the catalogue is not installed.
bool InstallCroatianTranslation(QCoreApplication& app);

}  // namespace ui
