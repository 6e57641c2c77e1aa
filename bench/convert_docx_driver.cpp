// Converts one RTF file to DOCX through "Word.Application" once for every line read from
// standard input, and answers each with the milliseconds it took (or "failed") on a line of
// its own. One process for all rounds, as in the program. Used by convert_docx.sh.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "conversion/word_conversion.h"
#include "office/word_server.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SOURCE.rtf OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path folder = argv[2];
    office::RegisterOfficeServer();
    std::string line;
    for (int i = 1; std::getline(std::cin, line); ++i) {
        const auto target = folder / ("round" + std::to_string(i) + ".docx");
        const auto start = std::chrono::steady_clock::now();
        const bool converted =
            conversion::ConvertWithWord(source, target, automation::kSaveFormatDocx);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        if (!converted) {
            std::printf("failed\n");
            std::fflush(stdout);
            continue;
        }
        std::printf("%lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
        std::fflush(stdout);
    }
    return 0;
}
