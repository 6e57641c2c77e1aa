/*
 * Turns the single-member options into calculation inputs and maps calculation failures back onto
 * option names. One table, kValuedOptions, drives four steps: declaring the valued options,
 * refusing given-but-empty ones, reading whole numbers into CoverInputs through member pointers,
 * and naming the option of a failure. CalculationFailureLine takes the texts as typed, because a
 * not-a-number failure quotes them.
 */
#include "cli/member_options.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <utility>

#include "calc/input_ranges.h"
#include "calc/messages.h"
#include "cli/table_options.h"
#include "text/encoding.h"
#include "text/int_convert.h"
#include "text/trim.h"

namespace cli {
namespace {

// The single-member options that take a value, in one list: the option, its text, the whole
// number it is read into (null where it is read otherwise) and the calculation's input whose
// failure is put on it.
struct ValuedOption {
    const char* name;
    // Pointer to the member of MemberOptionTexts that CLI11 fills for this option.
    std::string MemberOptionTexts::*text;
    // Pointer to the CoverInputs field the parsed number goes into; null for --duct and --tendon,
    // which ReadMemberOptions reads on their own.
    std::optional<std::int32_t> calc::CoverInputs::*number;
    // The failed input that OptionOfFailure names this option for; empty for --tendon, so a tendon
    // failure never matches here, since an empty optional compares unequal to every Input.
    std::optional<calc::Input> failure;
};

// Order matters: reading stops at the first bad number, and the failure lookup returns the first
// match.
const ValuedOption kValuedOptions[] = {
    {"--bundle", &MemberOptionTexts::bundle, &calc::CoverInputs::bundle, calc::Input::Bundle},
    {"--aggregate", &MemberOptionTexts::aggregate, &calc::CoverInputs::aggregate,
     calc::Input::Aggregate},
    // A duct, a tendon and a bundle given together are refused on the duct.
    {"--duct", &MemberOptionTexts::duct, nullptr, calc::Input::Duct},
    // A tendon's diameter is --diameter's.
    {"--tendon", &MemberOptionTexts::tendon, nullptr, std::nullopt},
    {"--dcdur-gamma", &MemberOptionTexts::dcdurGamma, &calc::CoverInputs::dcDurGamma,
     calc::Input::DcDurGamma},
    {"--dcdur-st", &MemberOptionTexts::dcdurSt, &calc::CoverInputs::dcDurSt, calc::Input::DcDurSt},
    {"--dcdur-add", &MemberOptionTexts::dcdurAdd, &calc::CoverInputs::dcDurAdd,
     calc::Input::DcDurAdd},
    {"--link", &MemberOptionTexts::link, &calc::CoverInputs::link, calc::Input::Link}};

// A given option with an empty value (a blank duct too) would quietly read as not given.
std::string EmptyValueError(const CLI::App& app, const MemberOptionTexts& texts) {
    for (const auto& option : kValuedOptions) {
        const std::string& text = texts.*option.text;
        // Only the duct also counts as blank when TrimControl leaves nothing; for the other
        // options only an empty text does.
        const bool blank = text.empty() || (option.text == &MemberOptionTexts::duct &&
                                            text::TrimControl(text).empty());
        // A blank text of an option not given is simply its default and passes.
        if (TimesGiven(app, option.name) > 0 && blank) {
            return std::string("Opcija ") + option.name + " ne smije biti prazna.";
        }
    }
    return {};
}

// A whole number of an option; an option not given leaves `value` unset.
std::string ReadWholeNumber(const char* option, const std::string& text,
                            std::optional<std::int32_t>& value) {
    // Empty means not given here, because EmptyValueError has already refused a given empty value.
    if (text.empty()) {
        return {};
    }
    // Parsed after TrimControl; the message quotes the text as given, untrimmed.
    const auto parsed = text::ParseInt32(text::TrimControl(text));
    if (!parsed) {
        return std::string("Opcija ") + option + " traži cijeli broj, a ne \u201E" + text +
               "\u201C.";
    }
    value = *parsed;
    return {};
}

}  // namespace

// The valued options are declared from kValuedOptions, so adding a row there also declares its
// option.
void AddMemberOptions(CLI::App& app, MemberOptionTexts& texts) {
    app.add_flag("--slab", texts.slab);
    app.add_flag("--quality-control", texts.qualityControl);
    app.add_flag("--uneven", texts.uneven);
    for (const auto& option : kValuedOptions) {
        app.add_option(option.name, texts.*option.text);
    }
    app.add_option("--parameters", texts.parameters);
    app.add_flag("--print-parameters", texts.printParameters);
}

std::string MemberOptionUsageError(const CLI::App& app, const MemberOptionTexts& texts) {
    // Pairs are tried in order, so with all three given the message names --duct and --tendon.
    const std::pair<const char*, const char*> pairs[] = {
        {"--duct", "--tendon"}, {"--duct", "--bundle"}, {"--tendon", "--bundle"}};
    for (const auto& [first, second] : pairs) {
        if (TimesGiven(app, first) > 0 && TimesGiven(app, second) > 0) {
            return std::string("Opcije ") + first + " i " + second + " ne zadaju se zajedno.";
        }
    }
    // An empty name would quietly mean the built-in set.
    if (TimesGiven(app, "--parameters") > 0 && texts.parameters.empty()) {
        return "Opcija --parameters traži naziv datoteke skupa parametara.";
    }
    return {};
}

std::string ReadMemberOptions(const CLI::App& app, const MemberOptionTexts& texts,
                              calc::CoverInputs& in) {
    // The empty-value check runs first, before anything is written into `in`.
    if (auto error = EmptyValueError(app, texts); !error.empty()) {
        return error;
    }
    in.slab = texts.slab;
    in.qualityControl = texts.qualityControl;
    in.unevenSurface = texts.uneven;
    // Numbers are read in table order and the first bad one returns, leaving `in` partly filled.
    for (const auto& option : kValuedOptions) {
        if (option.number == nullptr) {
            continue;
        }
        if (auto error = ReadWholeNumber(option.name, texts.*option.text, in.*option.number);
            !error.empty()) {
            return error;
        }
    }
    // The duct stays text, converted from UTF-8 to CP1250, the encoding the calculation's own
    // texts use here.
    in.ductText = text::Utf8ToCp1250(texts.duct);
    if (!texts.tendon.empty()) {
        // Matched after TrimControl and ASCII lower-casing, so STRAND is accepted as a strand.
        const std::string kind = text::LowerAscii(text::TrimControl(texts.tendon));
        if (kind == "strand") {
            in.tendon = calc::Tendon::Strand;
        } else if (kind == "wire") {
            in.tendon = calc::Tendon::Wire;
        } else if (kind == "indented") {
            in.tendon = calc::Tendon::Indented;
        } else {
            return "Opcija --tendon prima strand (uže), wire (žica) ili indented (profilirana "
                   "žica), a ne \u201E" +
                   texts.tendon + "\u201C.";
        }
    }
    return {};
}

// Looks through kValuedOptions first and then the inputs common to every calculation; null when
// the failure's input is in neither.
const char* OptionOfFailure(const calc::Failure& failure) {
    for (const auto& option : kValuedOptions) {
        if (option.failure == failure.input) {
            return option.name;
        }
    }
    // The options every calculation has, declared with the command line's first ones.
    using calc::Input;
    const std::pair<Input, const char*> options[] = {{Input::Diameter, "--diameter"},
                                                     {Input::TendonDiameter, "--diameter"},
                                                     {Input::DeltaCdev, "--dcdev"},
                                                     {Input::Erc, "--erc"},
                                                     {Input::ServiceLife, "--service-life"}};
    for (const auto& [input, option] : options) {
        if (failure.input == input) {
            return option;
        }
    }
    return nullptr;
}

std::string CalculationFailureLine(const calc::Failure& failure, std::string_view diameterTyped,
                                   std::string_view dcdevTyped) {
    namespace m = calc::messages;
    const char* option = OptionOfFailure(failure);
    // A not-a-number failure, other than a tendon diameter's, is reworded to quote what was typed:
    // the diameter's text for Input::Diameter and the --dcdev text otherwise, followed by the
    // matching range converted from CP1250.
    if (failure.reason == calc::Reason::NotANumber &&
        failure.input != calc::Input::TendonDiameter) {
        const bool diameterBad = failure.input == calc::Input::Diameter;
        const std::string_view typed = diameterBad ? diameterTyped : dcdevTyped;
        const std::string_view range = diameterBad ? m::kDiameterRange : m::kDeltaCdevRange;
        return std::string("Opcija ") + option + " traži cijeli broj, a ne \u201E" +
               std::string(typed) + "\u201C. " + text::Cp1250ToUtf8(range);
    }
    // Every other failure uses the calculation's own CP1250 text, converted to UTF-8 and prefixed
    // with the option when one is known.
    const std::string utf8 = text::Cp1250ToUtf8(calc::FailureText(failure));
    return option != nullptr ? std::string("Opcija ") + option + ": " + utf8 : utf8;
}

// The range words are built from calc::ranges, so the help follows the limits the calculation
// uses.
std::string MemberHelpText() {
    return "Ostale odredbe točke 4.4.1 (neobavezno):\n"
           "  --slab            geometrija ploče: razred konstrukcije -1 (tablica 4.3N)\n"
           "  --quality-control posebna kontrola kakvoće proizvodnje betona: razred -1\n"
           "  --bundle N        snop od N = 2, 3 ili 4 šipke: c_min,b = promjer x korijen(N)\n"
           "  --aggregate MM    najveće zrno agregata; iznad 32 mm c_min,b + 5 mm\n"
           "  --duct D, --duct AxB\n"
           "                    kabelska cijev naknadnog prednapinjanja, okrugla ili\n"
           "                    pravokutna (mm); čelik za prednapinjanje (tablica 4.5N)\n"
           "  --tendon VRSTA    natega prethodnog prednapinjanja: strand (uže), wire (žica)\n"
           "                    ili indented (profilirana žica); promjer iz --diameter,\n"
           "                    smije imati jednu decimalu (15,7)\n"
           "  --dcdur-gamma MM  dodatak za sigurnost Delta c_dur,gama (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --dcdur-st MM     smanjenje za nehrđajući čelik Delta c_dur,st (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --dcdur-add MM    smanjenje za dodatnu zaštitu Delta c_dur,add (" +
           calc::RangeWords(calc::ranges::kDcDur) +
           ")\n"
           "  --uneven          neravna površina (npr. vidljivi agregat): c_min + 5 mm\n"
           "  --link MM         promjer spona (" +
           calc::RangeWords(calc::ranges::kLink) +
           "): ispisuje se i c_nom do spona,\n"
           "                    vrijednost za nacrt\n"
           "  Razredi XA1 do XA3 i XM1 do XM3 mogu se dodati u --class (npr. \"XC4, XM2\").\n"
           "  --duct, --tendon i --bundle međusobno se isključuju.\n"
           "\n"
           "Skup projektnih parametara:\n"
           "  --parameters DATOTEKA\n"
           "                    skup parametara (JSON) umjesto preporučenih vrijednosti;\n"
           "                    za jedan element i uz --table, gdje ima prednost pred\n"
           "                    retkom parametri tablice; bez --dcdev vrijedi dc_dev skupa\n"
           "  --print-parameters\n"
           "                    ispiše cijeli skup koji vrijedi kao JSON (polazište za\n"
           "                    datoteku skupa)\n";
}

}  // namespace cli
