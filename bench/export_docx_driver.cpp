// Drives the window's report export offscreen, as a click on "Izvještaj" with the Word entry
// chosen in the save dialog: for every line read from standard input it exports
// FOLDER/roundN.docx and answers with the milliseconds from the click until the finished file
// was handed to the desktop (or "failed" when the RTF fallback was taken). Before the first
// round it writes the same report as RTF to FOLDER/izvjestaj.rtf, for comparison with the
// office suite's own conversion. Used by export_docx.sh.

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>

#include "office/word_server.h"
#include "ui/UnitC1.h"
#include "ui/message_box.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    office::RegisterOfficeServer();
    const QString folder = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/");

    TForm1 form;
    bool fellBack = false;
    ui::SetMessageBoxHandler(
        [&fellBack](QWidget*, ui::BoxKind, const QString&, const QString&) { fellBack = true; });
    form.DocumentOpener = [](const QString&) {};
    form.BtnCalculateClick(&form);
    form.WriteRtfReport(folder + QStringLiteral("izvjestaj.rtf"));
    std::printf("ready\n");
    std::fflush(stdout);

    std::string line;
    for (int i = 1; std::getline(std::cin, line); ++i) {
        form.SaveDialog1.Answer = [&folder, i](TSaveDialog& d) {
            d.FileName = folder + QStringLiteral("round%1").arg(i);
            d.FilterIndex = 2;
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
