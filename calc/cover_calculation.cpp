/*
 * Reads and checks the inputs in a fixed order: the diameter, Delta c,dev, their ranges, the
 * exposure class, the further inputs of clause 4.4.1 and the service life. It then copies the
 * derived choices into the record and ends in WorkOutCover; a set of the 2023 edition first passes
 * Read2023Inputs and Check2023. Each check returns the first Failure, built by Refused, and stops
 * the rest. The helpers at the end turn record fields into the texts the documents show.
 */
#include "calc/cover_calculation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "calc/exposure_tables.h"
#include "calc/failure.h"
#include "calc/input_ranges.h"
#include "calc/lengths.h"
#include "text/int_convert.h"
#include "text/literal.h"
#include "text/trim.h"

namespace calc {

namespace {

bool IsDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "15,7", "15.7" or "16": tenths of a millimetre, or nothing for any other text.
std::optional<std::int32_t> ParseTenths(std::string_view t) {
    // Example: "15,7" splits at 2 into "15" and "7", giving 157, while "16" gives 160. "15,75"
    // (two decimals), ",5" (no whole part) and "1234" (more than three digits) give nothing, and
    // the three-digit limit keeps stoi far from overflow.
    const auto mark = t.find_first_of(",.");
    const std::string_view whole = t.substr(0, mark);
    const std::string_view tenth = mark == std::string_view::npos ? "" : t.substr(mark + 1);
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.size() <= 3 && IsDigits(d);
    };
    if (!digits(whole) ||
        (mark != std::string_view::npos && (tenth.size() != 1 || !digits(tenth)))) {
        return std::nullopt;
    }
    return std::stoi(std::string(whole)) * 10 + (tenth.empty() ? 0 : tenth[0] - '0');
}

// "60" or "60x40" (also "X" and "×" of Windows-1250), each 10..500 mm.
bool ParseDuct(std::string_view t, std::int32_t& a, std::int32_t& b) {
    // With no separator the second side is 0, a round duct; DuctText then shows only the first
    // side. a and b are written only when both sides are accepted.
    const auto mark = t.find_first_of("xX\xD7");
    const auto side = [](std::string_view s) -> std::optional<std::int32_t> {
        // Only plain decimal digits reach ParseInt32 here, so signs and any other number forms are
        // refused for a duct side.
        if (s.empty() || !IsDigits(s)) {
            return std::nullopt;
        }
        const auto v = text::ParseInt32(s);
        return v && ranges::kDuctSide.Holds(*v) ? v : std::nullopt;
    };
    const auto first = side(text::TrimControl(t.substr(0, mark)));
    const auto second = mark == std::string_view::npos
                            ? std::optional<std::int32_t>(0)
                            : side(text::TrimControl(t.substr(mark + 1)));
    if (!first || !second) {
        return false;
    }
    a = *first;
    b = *second;
    return true;
}

Failure Refused(Input input, Reason reason, std::int32_t low = 0, std::int32_t high = 0) {
    return Failure{.input = input, .reason = reason, .low = low, .high = high};
}

// The failure of a value of `input` outside its range (input_ranges.h); nothing for a value
// within or none.
std::optional<Failure> OutOfRange(const std::optional<std::int32_t>& v, Input input,
                                  InputRange range) {
    // An absent value always passes, so an input left unset is never refused here.
    if (!v || range.Holds(*v)) {
        return std::nullopt;
    }
    return Refused(input, Reason::OutOfRange, range.low, range.high);
}

// Reads the diameter: whole millimetres for bars, one decimal for a tendon.
std::optional<Failure> ReadDiameter(const CoverInputs& in, TRezultatProracuna& r) {
    const std::string t = text::TrimControl(in.diameterText);
    if (in.tendon == Tendon::None) {
        const auto diameter = text::ParseInt32(t);
        if (!diameter) {
            return Refused(Input::Diameter, Reason::NotANumber);
        }
        r.Promjer = *diameter;
        return std::nullopt;
    }
    const auto tenths = ParseTenths(t);
    if (!tenths) {
        return Refused(Input::TendonDiameter, Reason::NotANumber);
    }
    // The tendon range is in whole millimetres, so it is scaled to tenths for the test, while the
    // failure reports the bounds in millimetres.
    constexpr InputRange kTendon = ranges::kTendonDiameter;
    if (!InputRange{kTendon.low * 10, kTendon.high * 10}.Holds(*tenths)) {
        return Refused(Input::TendonDiameter, Reason::OutOfRange, kTendon.low, kTendon.high);
    }
    r.PromjerNatege = *tenths;
    r.Natega = static_cast<std::int32_t>(in.tendon);
    // Rounds up to whole millimetres for the later steps: 157 gives (157 + 9) / 10 = 16, and 160
    // stays 16.
    r.Promjer = (*tenths + 9) / 10;
    return std::nullopt;
}

// The further inputs of clause 4.4.1, checked and copied into the record.
std::optional<Failure> ReadFurtherInputs(const CoverInputs& in, const DesignParameters& p,
                                         TRezultatProracuna& r) {
    const bool duct = !text::TrimControl(in.ductText).empty();
    // A duct cannot be combined with a pretensioned tendon, and a bundle cannot be combined with
    // either of them.
    if ((duct && in.tendon != Tendon::None) || (in.bundle && (duct || in.tendon != Tendon::None))) {
        return Refused(Input::Duct, Reason::Conflicting);
    }
    if (auto failure = OutOfRange(in.bundle, Input::Bundle, ranges::kBundle)) {
        return failure;
    }
    // Uses r.Promjer, which ReadDiameter has already written, so this must run after it. Example:
    // phi 32 with 3 bars needs n * n >= 3072, so n is 56, which is over 55 and is refused.
    if (in.bundle && BundleDiameter(r.Promjer, *in.bundle) > 55) {
        return Refused(Input::Bundle, Reason::TooLarge, 0, 55);
    }
    if (auto failure = OutOfRange(in.aggregate, Input::Aggregate, ranges::kAggregate)) {
        return failure;
    }
    if (duct && !ParseDuct(text::TrimControl(in.ductText), r.KabelA, r.KabelB)) {
        Failure failure =
            Refused(Input::Duct, Reason::BadForm, ranges::kDuctSide.low, ranges::kDuctSide.high);
        failure.text = text::TrimControl(in.ductText);
        return failure;
    }
    // The three Delta c_dur terms share one range; the first refused one is named.
    for (const auto& [term, input] : {std::pair{&in.dcDurGamma, Input::DcDurGamma},
                                      {&in.dcDurSt, Input::DcDurSt},
                                      {&in.dcDurAdd, Input::DcDurAdd}}) {
        if (auto failure = OutOfRange(*term, input, ranges::kDcDur)) {
            return failure;
        }
    }
    if (auto failure = OutOfRange(in.link, Input::Link, ranges::kLink)) {
        return failure;
    }
    r.Ploca = in.slab;
    r.KontrolaKvalitete = in.qualityControl;
    r.NeravnaPovrsina = in.unevenSurface;
    r.Snop = in.bundle.value_or(0);
    r.Agregat = in.aggregate.value_or(0);
    r.DcDurGama = in.dcDurGamma.value_or(p.dcDurGama);
    r.DcDurSt = in.dcDurSt.value_or(p.dcDurSt);
    r.DcDurAdd = in.dcDurAdd.value_or(p.dcDurAdd);
    // True when any term was given, even as 0, or when the set's default for any term is nonzero.
    r.ImaDcDur = in.dcDurGamma || in.dcDurSt || in.dcDurAdd || r.DcDurGama != 0 || r.DcDurSt != 0 ||
                 r.DcDurAdd != 0;
    r.PromjerSpone = in.link.value_or(0);
    return std::nullopt;
}

}  // namespace

std::optional<Failure> CalculateCover(const CoverInputs& in, TRezultatProracuna& r) {
    // Both conversions come before any range test.
    if (auto failure = ReadDiameter(in, r)) {
        return failure;
    }
    const auto deltaCdev = text::ParseInt32(text::TrimControl(in.deltaCdevText));
    if (!deltaCdev) {
        return Refused(Input::DeltaCdev, Reason::NotANumber);
    }
    r.DeltaCdev = *deltaCdev;
    // A tendon diameter was already range-checked in tenths inside ReadDiameter, so only a bar
    // diameter is tested here.
    if (in.tendon == Tendon::None) {
        if (auto failure = OutOfRange(r.Promjer, Input::Diameter, ranges::kBarDiameter)) {
            return failure;
        }
    }
    if (auto failure = OutOfRange(r.DeltaCdev, Input::DeltaCdev, ranges::kDeltaCdev)) {
        return failure;
    }
    if (!in.classChosen) {
        return Refused(Input::Class, Reason::NoClass);
    }
    r.Razred = NormalizeExposureClass(in.classText);
    // GetCminDur fills CminDurOsnovni. The failure carries the normalized class text so the
    // message can name it.
    if (!GetCminDur(r.Razred, r.CminDurOsnovni)) {
        Failure failure = Refused(Input::Class, Reason::NotInTable);
        failure.text = r.Razred;
        return failure;
    }
    const DesignParameters& p = ParametersOf(in.parameters);
    if (auto failure = ReadFurtherInputs(in, p, r)) {
        return failure;
    }
    // The failure gives the first and last of the allowed service lives as its bounds.
    if (in.serviceLife && !IsServiceLife(*in.serviceLife)) {
        return Refused(Input::ServiceLife, Reason::OutOfRange, ranges::kServiceLives.front(),
                       ranges::kServiceLives.back());
    }
    // A set equal to the built-in one is stored as null, so the record treats it exactly like no
    // set at all.
    r.Parametri = in.parameters && *in.parameters != BuiltInParameters() ? in.parameters : nullptr;
    r.Opis = GetExposureDescription(r.Razred);
    // An explicit service life overrides the life100 checkbox.
    r.Vijek100 = in.serviceLife ? *in.serviceLife == 100 : in.life100;
    r.VijekGodina = in.serviceLife.value_or(0);
    r.RazredCvrstoce = GetReductionClass(p, r.Razred);
    // The reduction is kept only when the set gives a reduction class for this exposure class.
    r.SmanjenjeRazreda = in.strengthReduction && !r.RazredCvrstoce.empty();
    // A post-tensioned duct or a pretensioned tendon makes the member prestressed.
    r.JePrednapeti = in.prestressed || r.KabelA > 0 || r.Natega > 0;
    r.NacinTemelja = 0;
    if (in.castOnBlinding) {
        r.NacinTemelja = 1;
    }
    // Cast directly on soil is tested last and wins when both are set.
    if (in.castOnSoil) {
        r.NacinTemelja = 2;
    }
    r.MinRazredBetona = GetMinConcreteClass(p, r.Razred);
    // The 2023 inputs are read and checked only for a set of that edition; a 2004 set goes
    // straight to WorkOutCover.
    if (p.izdanje == kEdition2023) {
        if (auto failure = Read2023Inputs(in, r)) {
            return failure;
        }
        if (auto failure = Check2023(r)) {
            return failure;
        }
    }
    WorkOutCover(r);
    return std::nullopt;
}

// Finds the smallest n >= phi with n * n >= phi * phi * bars, which is sqrt rounded up without
// floating point. Example: phi 16 with 2 bars needs 512, and 22 * 22 = 484 falls short, so the
// result is 23.
std::int32_t BundleDiameter(std::int32_t phi, std::int32_t bars) {
    std::int32_t n = phi;
    while (n * n < phi * phi * bars) {
        ++n;
    }
    return n;
}

std::string StructuralClassName(std::int32_t razredKonstrukcije) {
    if (razredKonstrukcije <= 0) {
        return "-";
    }
    // Appended, not "S" + …: GCC 12 warns falsely (-Wrestrict) on that form in Release builds.
    std::string name = "S";
    name += std::to_string(razredKonstrukcije);
    return name;
}

std::string TenthsText(std::int32_t tenths) {
    std::string t = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        t += ',';
        t += std::to_string(tenths % 10);
    }
    return t;
}

std::string_view TendonKindName(std::int32_t natega) {
    using namespace text::literals;
    // Any value other than 1 or 2, including 3, falls to the indented wire.
    switch (natega) {
        case 1:
            return "uže"_w;
        case 2:
            return "glatka žica"_w;
        default:
            return "profilirana žica"_w;
    }
}

std::string DuctText(const TRezultatProracuna& r) {
    // KabelB is 0 for a duct given by one side only.
    return r.KabelB == 0 ? Millimetres(r.KabelA)
                         : std::to_string(r.KabelA) + "x" + Millimetres(r.KabelB);
}

}  // namespace calc
