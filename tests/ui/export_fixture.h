#pragma once

// The window with every modal seam answered: the save dialog (a chosen name and file type),
// the message boxes and the Yes/No question (recorded, with whether the hourglass was up), and
// the desktop's opener (recorded). Files go to a fresh folder of the test's own.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fake_desktop.h"
#include "fake_word.h"
#include "platform/file_names.h"
#include "tests/support/test_files.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/message_box.h"
#include "ui/shared/question_box.h"
#include "ui_UnitC1.h"

namespace uitest {

namespace fs = std::filesystem;

struct SeenBox {
    ui::BoxKind kind;
    QString message;
    bool hourglass;
    QString resultLabel;  // what LblResult showed while the box was up
};

struct Opened {
    QString file;
    bool hourglass;
};

using test_support::Bytes;
using test_support::WriteBytes;

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root = platform::ToPath(dir_.path());
        programFolder = root;
        previousBoxes_ = ui::SetMessageBoxHandler(
            [this](QWidget*, ui::BoxKind kind, const QString&, const QString& message) {
                boxes.push_back({kind, message, HourglassUp(), c.LblResult->text()});
            });
        previousQuestion_ =
            ui::SetQuestionHandler([this](QWidget*, const QString&, const QString& question) {
                questions.push_back(question);
                return answerYes;
            });
        desktop.onOpen = [this](const QString& file) { opened.push_back({file, HourglassUp()}); };
        // The template export looks for t1.rtf in programFolder alone.
        desktop.folders = {platform::FromPath(programFolder) + "/"};
    }

    void TearDown() override {
        ui::SetMessageBoxHandler(previousBoxes_);
        ui::SetQuestionHandler(previousQuestion_);
    }

    // The dialog answers with chosen (relative to root unless absolute) and file type index,
    // after noting what it was set up with; beforeReturn runs just before it closes.
    void ChooseInDialog(const fs::path& chosen, int index,
                        std::function<void()> beforeReturn = {}) {
        form.SaveDialog1.Answer = [this, chosen, index,
                                   beforeReturn = std::move(beforeReturn)](TSaveDialog& d) {
            NoteSetUp(d);
            d.FileName = platform::FromPath(chosen.is_absolute() ? chosen : root / chosen);
            d.FilterIndex = index;
            if (beforeReturn) {
                beforeReturn();
            }
            return true;
        };
    }

    // The dialog is cancelled after noting what it was set up with.
    void CancelDialog() {
        form.SaveDialog1.Answer = [this](TSaveDialog& d) {
            NoteSetUp(d);
            return false;
        };
    }

    // "Filter|FilterIndex|DefaultExt|FileName|Options" as the dialog was opened.
    void NoteSetUp(const TSaveDialog& d) {
        warmStartsAtDialog.push_back(warmStarts);
        dialogSeen.push_back(d.Filter + "|" + QString::number(d.FilterIndex) + "|" + d.DefaultExt +
                             "|" + d.FileName + "|" + QString::number(d.Options));
    }

    // Every file under root, relative to it, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (!entry.is_directory()) {
                names.push_back(fs::relative(entry.path(), root).string());
            }
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    QString In(const fs::path& relative) const { return platform::FromPath(root / relative); }

    static bool HourglassGone() { return QGuiApplication::overrideCursor() == nullptr; }

    QTemporaryDir dir_;
    fs::path root;
    fs::path programFolder;  // where the template export looks for t1.rtf
    uitest::FakeDesktop desktop;
    TForm1 form{desktop};
    Ui::TForm1& c = form.Controls();
    std::vector<SeenBox> boxes;
    std::vector<QString> questions;
    bool answerYes = false;
    std::vector<Opened> opened;
    std::vector<QString> dialogSeen;
    const int& warmStarts = desktop.warmStarts;  // calls of the window's office warmer
    std::vector<int> warmStartsAtDialog;         // warmStarts when each dialog opened

private:
    ui::MessageBoxHandler previousBoxes_;
    ui::QuestionHandler previousQuestion_;
};

}  // namespace uitest
