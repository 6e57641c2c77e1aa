/*
 * Sends every box through Show, which picks the caption, turns CR LF into LF and then passes the
 * box to the installed handler or, when none is set, to a real QMessageBox. The handler is a
 * function-local static, so setting it changes every later box.
 */
#include "ui/shared/message_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include <utility>

namespace ui {
namespace {

void ShowRealBox(QWidget* owner, BoxKind kind, const QString& caption, const QString& message) {
    const auto icon = kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon;
    QMessageBox box(icon, caption, message, QMessageBox::Ok, owner);
    // Plain text, so a "<" or "&" in a path is shown as it stands.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

MessageBoxHandler& CurrentHandler() {
    static MessageBoxHandler handler;
    return handler;
}

void Show(QWidget* owner, BoxKind kind, const QString& message) {
    // window() gives the top-level window's title even when owner is a child widget.
    const QString caption = owner != nullptr ? owner->window()->windowTitle()
                                             : QGuiApplication::applicationDisplayName();
    QString shown = message;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // An empty std::function tests false, and that case falls back to the real box.
    if (const auto& handler = CurrentHandler()) {
        handler(owner, kind, caption, shown);
    } else {
        ShowRealBox(owner, kind, caption, shown);
    }
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    // Returns the handler it replaced, so a test can put it back afterwards.
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ShowPlainMessage(QWidget* owner, const QString& message) {
    Show(owner, BoxKind::Plain, message);
}

void ShowErrorMessage(QWidget* owner, const QString& message) {
    Show(owner, BoxKind::Error, message);
}

}  // namespace ui
