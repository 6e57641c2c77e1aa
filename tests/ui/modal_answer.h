#pragma once

// Answers the next modal window a test opens: inspect is called with it once it is up (from
// inside its event loop), and must close it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace uitest {

inline void AnswerNextModal(std::function<void(QWidget* modal)> inspect) {
    QTimer::singleShot(0, [inspect = std::move(inspect)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            inspect(modal);
        } else {
            AnswerNextModal(inspect);  // not up yet: ask again on the next turn of the loop
        }
    });
}

}  // namespace uitest
