// The window as installed: copied into the bin folder of an installed tree (tests/package/
// check.sh puts it beside the installed programs), it builds the window as valdorin-sloj does
// and checks that Help hands the installed manual to the desktop's opener and that the template
// export fills the installed template.
//   staged_window EXPECTED-MANUAL OUTPUT.rtf      (QT_QPA_PLATFORM=offscreen)
// Prints what it checked; exit status 0 when both hold, 1 otherwise.
#include <QApplication>
#include <QString>

#include <cstdio>
#include <vector>

#include "platform/file_names.h"
#include "tests/support/test_files.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/message_box.h"
#include "ui_UnitC1.h"

namespace {

bool Check(bool holds, const QString& what) {
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", qUtf8Printable(what));
    return holds;
}

// The installed data folders, documents noted instead of opened, and no office started in the
// background: this checks where the files are found.
class StagedDesktop : public ui::DesktopServices {
public:
    void OpenDocument(const QString& file) override { opened.push_back(file); }
    void WarmOffice() override {}
    std::vector<QString> opened;
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: staged_window EXPECTED-MANUAL OUTPUT.rtf\n");
        return 2;
    }
    const QString manual = QString::fromLocal8Bit(argv[1]);
    const QString output = QString::fromLocal8Bit(argv[2]);
    std::vector<QString> boxes;
    ui::SetMessageBoxHandler(
        [&boxes](QWidget*, ui::BoxKind, const QString&, const QString& m) { boxes.push_back(m); });
    StagedDesktop desktop;
    TForm1 form(desktop);
    const std::vector<QString>& opened = desktop.opened;
    form.SaveDialog1.Answer = [&output](TSaveDialog& dialog) {
        dialog.FileName = output;
        dialog.FilterIndex = 1;
        return true;
    };

    bool ok = true;
    form.Controls().SpeedButton1->click();
    ok &= Check(opened.size() == 1 && opened[0] == manual,
                QStringLiteral("Help opens ") + (opened.empty() ? QString() : opened[0]));
    // Button2 is hidden in the window's layout; its click is the template export.
    form.Controls().Button2->click();
    const std::string filled = test_support::Bytes(platform::ToPath(output));
    ok &= Check(opened.size() == 2 && opened[1] == output,
                QStringLiteral("the template export writes and opens ") + output);
    ok &= Check(
        filled.find("[CNOM]") == std::string::npos && filled.find("35 mm") != std::string::npos,
        QStringLiteral("the installed t1.rtf is filled (c_nom = 35 mm)"));
    for (const QString& box : boxes) {
        ok &= Check(false, QStringLiteral("no message box, but: ") + box);
    }
    return ok ? 0 : 1;
}
