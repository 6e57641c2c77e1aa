#pragma once

// Why a cover calculation stopped, as data: the input it is about, the reason, and what the
// message needs to name it (bounds, the text as typed, the table cell). The window, the project
// table and the command line word it with FailureText and find their field, column or option
// from `input`.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace calc {

// The input of CoverInputs a failure is about.
enum class Input {
    Diameter,        // the bar diameter (diameterText)
    TendonDiameter,  // the diameter of a pretensioned tendon (diameterText with a tendon)
    DeltaCdev,       // Delta c,dev (deltaCdevText)
    Class,           // the exposure class or class list (classChosen, classText)
    Erc,             // the exposure resistance class of the 2023 edition (ercText)
    ServiceLife,     // the design service life (serviceLife)
    Duct,            // the post-tensioning duct (ductText); also a duct, tendon or bundle together
    Aggregate,       // the largest aggregate size (aggregate)
    Bundle,          // the bars of a bundle (bundle)
    Link,            // the link diameter (link)
    DcDurGamma,      // Delta c_dur,gamma (dcDurGamma)
    DcDurSt,         // Delta c_dur,st (dcDurSt)
    DcDurAdd,        // Delta c_dur,add (dcDurAdd)
    SetKey,          // a key the parameter set leaves undefined (key)
};

// Why the input was refused.
enum class Reason {
    NotANumber,        // no whole number (diameter, Delta c,dev) or no tendon diameter
    OutOfRange,        // outside [low, high]; a service life other than 30, 50 or 100
    TooLarge,          // a bundle's equivalent diameter above `high` (8.9.1)
    BadForm,           // a duct or ERC text of no known form (`text`)
    Conflicting,       // a duct, a tendon and a bundle given together
    NoClass,           // no class chosen, or a list without items
    UnknownClass,      // a list item that is no class (`text`, as typed)
    NotInTable,        // a class without c_min,dur in Table 4.4N (`text`)
    NoCoverClass,      // a list of XA and XM classes only
    NoDurability2023,  // a 2023 class without c_min,dur of its own (XF, `text`)
    MissingErc,        // the class `text` needs an XRC (or XRDS with `chlorides`)
    ForbiddenErc,      // the table cell of the class, ERC and life is "–"
    UndefinedRule,     // the set leaves the c_min,b rule for `subject` undefined
};

struct Failure {
    Input input = Input::Class;
    Reason reason = Reason::NoClass;
    std::int32_t low = 0;  // the bounds accepted (mm; years), with OutOfRange and TooLarge
    std::int32_t high = 0;
    std::string text{};  // the class code or list item, or the ERC or duct text (Windows-1250)
    // ForbiddenErc and MissingErc: Table 6.4 (XRDS) rather than Table 6.3 (XRC).
    bool chlorides = false;
    std::string erc{};            // ForbiddenErc: the ERC given, "XRC 3"
    std::int32_t years = 0;       // ForbiddenErc: the table's column, 50 or 100 years
    std::string weakest{};        // ForbiddenErc: the weakest ERC allowed there; empty when none
    std::string setName{};        // UndefinedRule: the set's name (UTF-8)
    std::string key{};            // UndefinedRule: the key to fill
    Input subject = Input::Duct;  // UndefinedRule: Duct, TendonDiameter or Aggregate
    std::int32_t tendon = 0;      // UndefinedRule for a tendon: its kind (Natega 1..3)
    std::int32_t limit = 0;       // UndefinedRule for the aggregate: the set's size limit, mm
};

// The one Croatian message (Windows-1250) of a failure, as the window shows it.
std::string FailureText(const Failure& failure);

// FailureText of a failure, or nothing for none.
std::optional<std::string> FailureText(const std::optional<Failure>& failure);

// Writes FailureText (diagnostics, test output).
std::ostream& operator<<(std::ostream& out, const Failure& failure);

}  // namespace calc
