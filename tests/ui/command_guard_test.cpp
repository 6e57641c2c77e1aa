// What a command shows the user when it fails: the plain box, the error box for an exception,
// and the hourglass that always goes away.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include <cerrno>
#include <stdexcept>

#include "message_recorder.h"
#include "modal_answer.h"
#include "text/file_error.h"
#include "ui/shared/command_guard.h"
#include "ui/shared/message_box.h"
#include "ui/shared/wait_cursor.h"

namespace {

// The strings hold Croatian letters, so they are decoded as UTF-8.
QString U(const char* utf8) {
    return QString::fromUtf8(utf8);
}

TEST(CommandGuard, ExceptionBecomesTheErrorBoxWithItsUtf8Text) {
    QWidget window;
    window.setWindowTitle(U("Valdorin sloj betona"));
    const text::FileError error(text::FileError::Operation::Write, "/nema/izvještaj.rtf", ENOSPC);
    uitest::MessageRecorder messages;
    bool after = false;

    // Each RunGuarded call stands alone. A thrown FileError and a thrown int each give one error
    // box, captioned with the window title, and the third call still runs its body.
    ui::RunGuarded(&window, [&] { throw error; });
    ui::RunGuarded(&window, [] { throw 42; });
    ui::RunGuarded(&window, [&] { after = true; });

    ASSERT_EQ(messages.boxes.size(), 2u);
    EXPECT_EQ(messages.boxes[0].kind, ui::BoxKind::Error);
    EXPECT_EQ(messages.boxes[0].caption, U("Valdorin sloj betona"));
    // The message is what() decoded as UTF-8, so the letters of the path survive.
    EXPECT_EQ(messages.boxes[0].message, QString::fromUtf8(error.what()));
    EXPECT_TRUE(messages.boxes[0].message.contains(U("izvještaj.rtf")));
    EXPECT_EQ(messages.boxes[1].kind, ui::BoxKind::Error);
    EXPECT_FALSE(messages.boxes[1].message.isEmpty());
    EXPECT_TRUE(after);
}

TEST(MessageBox, PlainBoxIsPlainTextWithOneCroatianOkButtonAndNoIcon) {
    QWidget window;
    window.setWindowTitle(U("Valdorin sloj betona"));
    QString title, body, button;
    QMessageBox::Icon icon = QMessageBox::Warning;
    Qt::TextFormat format = Qt::AutoText;
    int buttons = 0;
    // The box is modal, so its answer is queued before ShowPlainMessage runs. The callback reads
    // the box's state and clicks its only button to close it.
    uitest::AnswerNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        body = box->text();
        icon = box->icon();
        format = box->textFormat();
        buttons = static_cast<int>(box->buttons().size());
        button = box->buttons().value(0)->text();
        box->buttons().value(0)->click();
    });
    ui::ShowPlainMessage(&window, U("Za razred <b>XA1</b>\r\ndrugi red"));

    EXPECT_EQ(title, U("Valdorin sloj betona"));
    // CR LF arrives as LF, and the tags show as text because the format is plain.
    EXPECT_EQ(body, U("Za razred <b>XA1</b>\ndrugi red"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, 1);
    // The '&' mnemonic marker is removed before the caption is compared.
    EXPECT_EQ(button.remove(QLatin1Char('&')), U("U redu"));
}

TEST(WaitCursor, ShowsTheHourglassAndRestoresItOnEveryPath) {
    // There must be no override cursor left over from an earlier test, or the checks below would
    // prove nothing.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        ui::WaitCursor hourglass;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    try {
        ui::WaitCursor hourglass;
        throw std::runtime_error("Word nije odgovorio");
    } catch (const std::runtime_error&) {
    }
    // Unwinding through the WaitCursor removes the hourglass just as leaving the block does.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
