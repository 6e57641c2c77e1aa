/*
 * Asks the unsaved-changes question either through a replaceable handler or through a real
 * three-button message box. The handler lives in a function-local static, so it is built on first
 * use and shared by every call. AskSaveChanges works out the caption from the owner's top-level
 * window title and passes it to whichever of the two answers.
 */
#include "ui/project_window/save_changes_box.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

#include "platform/encoding.h"
#include "text/literal.h"

namespace ui {
namespace {

using namespace text::literals;

SaveChangesHandler& CurrentHandler() {
    static SaveChangesHandler handler;
    return handler;
}

SaveChoice AskReally(QWidget* owner, const QString& caption, const QString& question) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::NoButton, owner);
    // Plain text, so a question holding "<" is never read as rich text.
    box.setTextFormat(Qt::PlainText);
    QPushButton* save = box.addButton(platform::ToQString("&Spremi"_w), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(platform::ToQString("&Ne spremaj"_w), QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(platform::ToQString("&Odustani"_w), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) {
        return SaveChoice::Save;
    }
    // Any button other than Save or Ne spremaj gives Cancel.
    return box.clickedButton() == discard ? SaveChoice::Discard : SaveChoice::Cancel;
}

}  // namespace

SaveChangesHandler SetSaveChangesHandler(SaveChangesHandler handler) {
    // std::exchange stores the new handler and hands back the old one, so a test can put it back
    // afterwards.
    return std::exchange(CurrentHandler(), std::move(handler));
}

SaveChoice AskSaveChanges(QWidget* owner, const QString& question) {
    const QString caption = owner != nullptr ? owner->window()->windowTitle()
                                             : QGuiApplication::applicationDisplayName();
    if (const auto& handler = CurrentHandler()) {
        return handler(owner, caption, question);
    }
    return AskReally(owner, caption, question);
}

}  // namespace ui
