#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace ui {

// Answers a Yes/No question in place of the user; true is Yes.
using QuestionHandler =
    std::function<bool(QWidget* owner, const QString& caption, const QString& question)>;

// Replaces the function that asks (tests answer instead of waiting on a box); an empty handler
// brings back the real box. Gives the handler it replaced.
QuestionHandler SetQuestionHandler(QuestionHandler handler);

// Asks a modal Yes/No question titled like the plain message box, No being the default button;
// CR LF line breaks are shown as line breaks. True when the user answers Yes; closing the box
// counts as No.
bool AskYesNo(QWidget* owner, const QString& question);

}  // namespace ui
