#pragma once

// Stands in for the modal message boxes while a test runs, and keeps what they would show.

#include <QString>
#include <QWidget>

#include <vector>

#include "ui/shared/message_box.h"

namespace uitest {

struct ShownBox {
    ui::BoxKind kind;
    QString caption;
    QString message;
};

class MessageRecorder {
public:
    MessageRecorder()
        : previous_(ui::SetMessageBoxHandler(
              [this](QWidget*, ui::BoxKind kind, const QString& caption, const QString& message) {
                  boxes.push_back({kind, caption, message});
              })) {}
    ~MessageRecorder() { ui::SetMessageBoxHandler(previous_); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<ShownBox> boxes;

private:
    ui::MessageBoxHandler previous_;
};

}  // namespace uitest
