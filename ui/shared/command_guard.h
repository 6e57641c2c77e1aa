#pragma once

#include <exception>

class QWidget;

namespace ui {

// Shows the error box for an exception that ended a command: the what() text of a
// std::exception (read as UTF-8, as text::FileError writes it), or a general Croatian sentence
// for anything else.
void ShowCommandError(QWidget* owner, const std::exception_ptr& error) noexcept;

// Runs one command of the window so that no exception crosses Qt's event loop: whatever the
// command throws ends the command and is shown in the error box owned by owner.
template <typename Command>
void RunGuarded(QWidget* owner, Command&& command) noexcept {
    try {
        command();
    } catch (...) {
        ShowCommandError(owner, std::current_exception());
    }
}

}  // namespace ui
