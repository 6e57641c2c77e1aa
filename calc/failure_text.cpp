// The wording of every failure of the cover calculation: one Croatian message (Windows-1250) per
// input and reason.
#include <ostream>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "calc/failure.h"
#include "calc/input_ranges.h"
#include "calc/lengths.h"
#include "calc/messages.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace calc {

// The messages refusing a value quote the bounds of its range.
static_assert(NamesRange(messages::kDiameterRange, ranges::kBarDiameter));
// These checks run at compile time, so changing a bound in ranges without changing the message
// that quotes it stops the build.
static_assert(NamesRange(messages::kTendonDiameter, ranges::kTendonDiameter));
static_assert(NamesRange(messages::kDeltaCdevRange, ranges::kDeltaCdev));
static_assert(NamesRange(messages::kBundleRange, ranges::kBundle));
static_assert(NamesRange(messages::kAggregateRange, ranges::kAggregate));
static_assert(NamesRange(messages::kDuctText, ranges::kDuctSide));
static_assert(NamesRange(messages::kDcDurRange, ranges::kDcDur));
static_assert(NamesRange(messages::kLinkRange, ranges::kLink));
// Each allowed service life is checked as a one-value range, so kServiceLife must name every one
// of them. The lambda is called at once, so its result is a constant.
static_assert([] {
    for (const std::int32_t years : ranges::kServiceLives) {
        if (!NamesRange(messages::kServiceLife, {years, years})) {
            return false;
        }
    }
    return true;
}());

namespace messages {

// Three lines joined with \r\n. The code is inserted as given, without upper-casing.
std::string ClassNotInTable(std::string_view code) {
    std::string m = "Za razred ";
    m += code;
    m += " EN 1992-1-1 (tablica 4.4N) ne daje c_min,dur.\r\n";
    m += "Za XA razrede zaštitni sloj odredite prema projektu (EN 206),\r\n"_w;
    m += "a XF razrede kombinirajte s pripadnim XC/XD razredom.";
    return m;
}

// The item is quoted exactly as typed, not upper-cased.
std::string UnknownClass(std::string_view item) {
    return std::string("Nepoznat razred izloženosti „"_w) + std::string(item) +
           std::string("“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, XS1 do XS3 i XF1 do XF4."_w);
}

// The text that follows the ERC text begins with the closing quote mark.
std::string BadErc(std::string_view text) {
    return std::string(kBadErcLead) + std::string(text) +
           std::string(
               "“ nije ispravan: zadaje se kao „XRC 3“, „XRDS 1,5“ ili „XRC 3, XRDS 1,5“ "
               "(XRC 0,5, 1 do 7; XRDS 0,5, 1, 1,5, 2, 3, 4, 5, 6, 8 ili 10)."_w);
}

std::string NoDurability2023(std::string_view code) {
    return std::string("U izdanju EN 1992-1-1:2023 razred "_w) + std::string(code) +
           std::string(
               " nema vlastiti c_min,dur (djeluje na sastav betona): zadajte ga uz pripadni XC, "
               "XD ili XS razred."_w);
}

// chlorides picks the XRDS wording and Table 6.4; otherwise the message uses XRC and Table 6.3.
std::string MissingErc(std::string_view code, bool chlorides) {
    return "Za razred " + std::string(code) +
           std::string(" po EN 1992-1-1:2023 nedostaje razred otpornosti na izloženost "_w) +
           (chlorides ? std::string("XRDS (tablica 6.4), npr. „XRDS 1,5“."_w)
                      : std::string("XRC (tablica 6.3), npr. „XRC 3“."_w));
}

// column is the table's years column. An empty weakestAllowed switches the ending to say that no
// class is allowed there.
std::string ForbiddenErc(std::string_view code, std::string_view erc, bool chlorides,
                         std::int32_t column, std::string_view weakestAllowed) {
    std::string m = "Razred otpornosti " + std::string(erc) + " ne smije se primijeniti za " +
                    std::string(code) + " (tablica " + (chlorides ? "6.4" : "6.3") + ", stupac " +
                    std::to_string(column) + std::string(" godina: „–“); "_w);
    if (weakestAllowed.empty()) {
        return m + std::string("ondje nije dopušten nijedan razred."_w);
    }
    return m + std::string("najslabiji dopušteni razred je "_w) + std::string(weakestAllowed) + ".";
}

std::string UndefinedRule(std::string_view setName, std::string_view what, std::string_view key) {
    // setName is UTF-8 and is converted, so the whole message is a single Windows-1250 string.
    return std::string("Skup parametara „"_w) + text::Utf8ToCp1250(setName) +
           std::string("“ ne daje c_min,b za "_w) + std::string(what) +
           std::string(" (čl. 6.5.2.3): zadajte vrijednost ključa „"_w) + std::string(key) +
           std::string("“ u datoteci skupa parametara."_w);
}

}  // namespace messages

namespace {

using namespace text::literals;

// The range message of an input.
std::string_view RangeText(Input input) {
    // Only inputs that have a range message are listed. Any other input, such as Class, Erc, Duct
    // or SetKey, gives an empty text.
    switch (input) {
        case Input::Diameter:
            return messages::kDiameterRange;
        case Input::TendonDiameter:
            return messages::kTendonDiameter;
        case Input::DeltaCdev:
            return messages::kDeltaCdevRange;
        case Input::ServiceLife:
            return messages::kServiceLife;
        case Input::Aggregate:
            return messages::kAggregateRange;
        case Input::Bundle:
            return messages::kBundleRange;
        case Input::Link:
            return messages::kLinkRange;
        case Input::DcDurGamma:
        case Input::DcDurSt:
        case Input::DcDurAdd:
            return messages::kDcDurRange;
        default:
            return {};
    }
}

// What a c_min,b rule the set leaves undefined is for.
std::string RuleSubject(const Failure& f) {
    // The subject field picks the wording. A tendon names its kind from tendon, the aggregate
    // names the set's limit in millimetres, and anything else names the duct.
    if (f.subject == Input::TendonDiameter) {
        return std::string("prethodno napetu nategu ("_w) + std::string(TendonKindName(f.tendon)) +
               ")";
    }
    if (f.subject == Input::Aggregate) {
        return std::string("najveće zrno agregata iznad "_w) + Millimetres(f.limit);
    }
    return std::string("zaštitnu cijev natege"_w);
}

}  // namespace

std::string FailureText(const Failure& f) {
    // Each reason picks one message. Only NotANumber, OutOfRange and BadForm also look at input,
    // and the reasons that carry text pass it on unchanged.
    switch (f.reason) {
        case Reason::NotANumber:
            // A tendon's diameter has one message for a text and a value out of range.
            if (f.input == Input::TendonDiameter) {
                return std::string(messages::kTendonDiameter);
            }
            return std::string(messages::kBadNumbers);
        case Reason::OutOfRange:
            // Example: OutOfRange with DcDurSt gives kDcDurRange, which the three Delta c_dur
            // inputs share. low and high are not read here.
            return std::string(RangeText(f.input));
        case Reason::TooLarge:
            return std::string(messages::kBundleTooLarge);
        case Reason::BadForm:
            // An ERC text is quoted back in its message; a duct text gets the fixed duct message.
            return f.input == Input::Erc ? messages::BadErc(f.text)
                                         : std::string(messages::kDuctText);
        case Reason::Conflicting:
            return std::string(messages::kDuctAndTendon);
        case Reason::NoClass:
            return std::string(messages::kNoClass);
        case Reason::UnknownClass:
            return messages::UnknownClass(f.text);
        case Reason::NotInTable:
            return messages::ClassNotInTable(f.text);
        case Reason::NoCoverClass:
            return std::string(messages::kOnlyChemicalOrAbrasion);
        case Reason::NoDurability2023:
            return messages::NoDurability2023(f.text);
        case Reason::MissingErc:
            return messages::MissingErc(f.text, f.chlorides);
        case Reason::ForbiddenErc:
            return messages::ForbiddenErc(f.text, f.erc, f.chlorides, f.years, f.weakest);
        case Reason::UndefinedRule:
            return messages::UndefinedRule(f.setName, RuleSubject(f), f.key);
    }
    // Reached only for a reason value outside the enumerators, and gives an empty text.
    return {};
}

// An absent failure gives nullopt, so a calculation's optional result can be passed straight in.
std::optional<std::string> FailureText(const std::optional<Failure>& failure) {
    if (!failure) {
        return std::nullopt;
    }
    return FailureText(*failure);
}

std::ostream& operator<<(std::ostream& out, const Failure& failure) {
    return out << FailureText(failure);
}

}  // namespace calc
