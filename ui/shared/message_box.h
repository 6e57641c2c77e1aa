#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class BoxKind {
    Plain,  // one OK button, no icon: what a command tells the user
    Error,  // the error icon: an error that ended a command
};

// Shows one modal box. caption is the title of the owner's window; message is plain text.
using MessageBoxHandler = std::function<void(QWidget* owner, BoxKind kind, const QString& caption,
                                             const QString& message)>;

// Replaces the function that shows the boxes (tests record the boxes instead of waiting on
// them); an empty handler brings back the real QMessageBox. Gives the handler it replaced.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

// The plain modal message box: the text as plain text (never read as markup), one OK button,
// no icon, titled with the caption of the owner's window (or the application's display name
// when there is no owner). CR LF line breaks are shown as line breaks.
void ShowPlainMessage(QWidget* owner, const QString& message);

// The box for an error that ended a command: the same, with the error icon.
void ShowErrorMessage(QWidget* owner, const QString& message);

}  // namespace ui
