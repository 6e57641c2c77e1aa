#pragma once

// The options of EN 1992-1-1:2023 for a single member: the edition, the exposure resistance
// class, the design service life, improved execution, special measures and the comparison of
// both editions.

#include <optional>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/edition_compare.h"

namespace CLI {
class App;
}

namespace cli {

// The option texts as CLI11 fills them (UTF-8).
struct EditionOptionTexts {
    std::string edition;
    std::string erc;
    std::string serviceLife;
    bool improvedExecution = false;
    bool dcdurRed1 = false;
    bool compare = false;
};

// Declares --edition, --erc, --service-life, --improved-execution, --dcdur-red1 and --compare.
void AddEditionOptions(CLI::App& app, EditionOptionTexts& texts);

// The usage error (Croatian, UTF-8) of these options against the others (--edition beside
// --parameters, --compare or --table (a table names its edition in its izdanje row), the member
// inputs beside --table (a table has its columns), --service-life beside --life100, --compare
// beside a single member's document), or empty.
std::string EditionOptionUsageError(const CLI::App& app);

// Reads the given options into `in` and the edition asked for; gives the Croatian (UTF-8)
// message naming an option whose value is empty or not of its form, or empty.
std::string ReadEditionOptions(const CLI::App& app, const EditionOptionTexts& texts,
                               calc::CoverInputs& in, std::optional<int>& edition);

// The output of --compare: each edition's result as the plain output gives it under its name,
// then the comparison line; or one JSON object with both records under "EN 1992-1-1:2004" and
// "EN 1992-1-1:2023" and "Razlika" (mm) when both were calculated. UTF-8.
std::string FormatComparison(const calc::EditionComparison& c, bool json);

// Calculates inputs under both editions and prints FormatComparison to stdout; a refused
// edition's message also goes to stderr (naming its edition). Gives the exit status: 0, or 1
// when an edition was refused.
int RunComparison(const calc::CoverInputs& inputs, bool json);

// The help lines of these options (UTF-8).
std::string EditionHelpText();

}  // namespace cli
