#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

enum class SaveChoice { Save, Discard, Cancel };

// Answers the unsaved-changes question in place of the user.
using SaveChangesHandler =
    std::function<SaveChoice(QWidget* owner, const QString& caption, const QString& question)>;

// Replaces the function that asks (tests answer instead of waiting on a box); an empty handler
// brings back the real box. Gives the handler it replaced.
SaveChangesHandler SetSaveChangesHandler(SaveChangesHandler handler);

// Asks whether unsaved changes are to be saved first: "Spremi", "Ne spremaj" or "Odustani"
// (Alt+S, Alt+N, Alt+O; Spremi the default; Escape or closing the box counts as Odustani).
// Titled like the plain message box.
SaveChoice AskSaveChanges(QWidget* owner, const QString& question);

}  // namespace ui
