#pragma once

// The options of the rest of clause 4.4.1 for a single member (slab, quality control, bundle,
// aggregate, duct, tendon, the Δc_dur terms, uneven surface, links) and the design parameter
// set options (--parameters, --print-parameters).

#include <array>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/failure.h"

namespace CLI {
class App;
}

namespace cli {

// The option texts as CLI11 fills them (UTF-8).
struct MemberOptionTexts {
    bool slab = false;
    bool qualityControl = false;
    bool uneven = false;
    std::string bundle;
    std::string aggregate;
    std::string duct;
    std::string tendon;
    std::string dcdurGamma;
    std::string dcdurSt;
    std::string dcdurAdd;
    std::string link;
    std::string parameters;
    bool printParameters = false;
};

// The single-member options declared here (refused beside --table).
inline constexpr std::array<const char*, 11> kMemberOnlyOptions = {
    "--slab",        "--quality-control", "--bundle",    "--aggregate", "--duct", "--tendon",
    "--dcdur-gamma", "--dcdur-st",        "--dcdur-add", "--uneven",    "--link"};

// Declares the options above and --parameters and --print-parameters.
void AddMemberOptions(CLI::App& app, MemberOptionTexts& texts);

// The usage error (Croatian, UTF-8) of options that contradict each other (--duct, --tendon
// and --bundle are three different kinds of steel) or of an empty --parameters, or empty.
std::string MemberOptionUsageError(const CLI::App& app, const MemberOptionTexts& texts);

// Reads the given options of app into `in`; the whole numbers are read here, their ranges and
// the duct's form are the calculation's to check. Gives the Croatian (UTF-8) message naming the
// option whose value is empty (a blank duct too) or not of its form, or empty.
std::string ReadMemberOptions(const CLI::App& app, const MemberOptionTexts& texts,
                              calc::CoverInputs& in);

// The option of the input a calculation failure is about (a tendon's diameter is --diameter's;
// a duct, tendon and bundle together --duct's), or nullptr for the class and a key of the set.
const char* OptionOfFailure(const calc::Failure& failure);

// The line (UTF-8) that tells why the calculation failed: prefixed with the option it is about;
// a --diameter or --dcdev that is no whole number is named with its value as typed (UTF-8, as the
// terminal gave it) and the range the option accepts.
std::string CalculationFailureLine(const calc::Failure& failure, std::string_view diameterTyped,
                                   std::string_view dcdevTyped);

// The help lines of these options (UTF-8).
std::string MemberHelpText();

}  // namespace cli
