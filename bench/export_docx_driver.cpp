// Drives the window's report export offscreen, as a click on "Izvještaj" with the Word (or PDF)
// entry chosen in the save dialog: for every line read from standard input it exports
// FOLDER/MODE-roundN.FORMAT (until "quit" or the end of the input) and answers with the
// milliseconds from the click until the finished file was handed to the desktop (or "failed" when
// the RTF fallback was taken). MODE is how the office suite runs:
//   unprepared  cold, on a kept private profile left unprepared (as before the preparation)
//   prepared    cold, on a kept prepared profile
//   warm        through the warm office, started when the dialog opens
// Before the first round it writes the report as RTF to FOLDER/izvjestaj.rtf (for the office
// suite's own conversion) and, in the warm mode, lets the warm office get ready as it does
// while the user picks a name; its "ready" line then gives the warm office's process.
// Used by export_docx.sh and warm_memory.sh.

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "office/office_profile.h"
#include "office/warm_instance.h"
#include "office/warm_office.h"
#include "office/word_server.h"
#include "ui/main_window/UnitC1.h"
#include "ui/shared/message_box.h"

namespace {

// Nothing handed to the desktop; the office warmed only in the warm mode.
class DriverDesktop : public ui::DesktopServices {
public:
    explicit DriverDesktop(bool warm) : warm_(warm) {}
    void OpenDocument(const QString&) override {}
    void WarmOffice() override {
        if (warm_) {
            ui::DesktopServices::WarmOffice();
        }
    }

private:
    bool warm_;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[2] : "warm";
    const std::string format = argc > 3 ? argv[3] : "docx";
    if (argc < 2 || (mode != "unprepared" && mode != "prepared" && mode != "warm") ||
        (format != "docx" && format != "pdf")) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [unprepared|prepared|warm] [docx|pdf]\n",
                     argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    office::RegisterOfficeServer();
    office::SetProfilePreparation(mode != "unprepared");
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");
    const int entry = format == "pdf" ? 4 : 2;

    DriverDesktop desktop(mode == "warm");
    TForm1 form(desktop);
    bool fellBack = false;
    ui::SetMessageBoxHandler(
        [&fellBack](QWidget*, ui::BoxKind, const QString&, const QString&) { fellBack = true; });
    form.BtnCalculateClick(&form);
    form.WriteRtfReport(folder + QStringLiteral("izvjestaj.rtf"));
    long long warmPid = 0;
    if (mode == "warm") {
        office::StartWarmOffice();
        warmPid = office::WarmOffice::Instance().WaitUntilReady(std::chrono::seconds(120));
    }
    std::printf("ready %lld\n", warmPid);
    std::fflush(stdout);

    std::string line;
    for (int i = 1; std::getline(std::cin, line) && line != "quit"; ++i) {
        form.SaveDialog1.Answer = [&folder, &mode, entry, i](TSaveDialog& d) {
            d.FileName = folder + QString::fromStdString(mode) + QStringLiteral("-round%1").arg(i);
            d.FilterIndex = entry;
            return true;
        };
        fellBack = false;
        const auto start = std::chrono::steady_clock::now();
        form.BitBtn1Click(&form);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (fellBack) {
            std::printf("failed\n");
        } else {
            std::printf(
                "%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        }
        std::fflush(stdout);
    }
    return 0;
}
