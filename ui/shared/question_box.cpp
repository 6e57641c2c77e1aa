/*
 * Asks a Yes/No question in a modal box, or routes it to a replaceable handler. AskYesNo works out
 * the caption and normalises line breaks, then uses the handler if one is set and the real box
 * otherwise.
 */
#include "ui/shared/question_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

// One handler per process, empty until SetQuestionHandler installs one.
QuestionHandler& CurrentHandler() {
    static QuestionHandler handler;
    return handler;
}

bool AskReally(QWidget* owner, const QString& caption, const QString& question) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Yes | QMessageBox::No,
                    owner);
    box.setTextFormat(Qt::PlainText);
    // No is both the default and the escape button, so Enter or Esc never answers Yes by accident.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

QuestionHandler SetQuestionHandler(QuestionHandler handler) {
    return std::exchange(CurrentHandler(), std::move(handler));
}

bool AskYesNo(QWidget* owner, const QString& question) {
    const QString caption = owner != nullptr ? owner->window()->windowTitle()
                                             : QGuiApplication::applicationDisplayName();
    QString shown = question;
    // For example, "a\r\nb" becomes "a\nb" before either the handler or the box sees it.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (const auto& handler = CurrentHandler()) {
        return handler(owner, caption, shown);
    }
    return AskReally(owner, caption, shown);
}

}  // namespace ui
