/*
 * Answers the cover calculation's questions about an exposure class code. Descriptions come from a
 * fixed table of 21 codes searched in order. The c_min,dur, reduction and minimum strength answers
 * come from a DesignParameters set, either the built-in one through the one-argument wrappers or a
 * set passed in. The reduction and minimum strength lookups go through SetKey, so an XF code the
 * set lacks reads as XF1; GetCminDur looks the code up as given. Only GetExposureDescription trims
 * and upper-cases its own input; the others expect a code that is already normalised.
 */
#include "calc/exposure_tables.h"

#include <algorithm>
#include <array>

#include "text/literal.h"
#include "text/trim.h"

namespace calc {
namespace {

using namespace text::literals;

struct DescriptionRow {
    std::string_view code;
    std::string_view description;
};

const std::array<DescriptionRow, 21> kDescriptions = {{
    {"X0",
     "X0: Bez rizika od korozije ili agresivnog djelovanja (vrlo suhi beton unutar zgrada)."_w},
    {"XC1",
     "XC1: Korozija izazvana karbonatizacijom - suho ili stalno mokro (npr. unutar zgrada s niskom vlagom, stalno uronjeno u vodu)."_w},
    {"XC2",
     "XC2: Korozija izazvana karbonatizacijom - mokro, rijetko suho (npr. temelji, dijelovi spremnika za vodu)."_w},
    {"XC3",
     "XC3: Korozija izazvana karbonatizacijom - umjerena vlaga (npr. vanjski beton zaštićen od kiše)."_w},
    {"XC4",
     "XC4: Korozija izazvana karbonatizacijom - ciklično mokro i suho (npr. vanjske konstrukcije izložene kiši)."_w},
    {"XD1",
     "XD1: Korozija izazvana kloridima (osim morskih) - umjerena vlaga (npr. prskanje s prometnica)."_w},
    {"XD2",
     "XD2: Korozija izazvana kloridima (osim morskih) - mokro, rijetko suho (npr. bazeni, industrijske vode)."_w},
    {"XD3",
     "XD3: Korozija izazvana kloridima (osim morskih) - ciklično mokro i suho (npr. kolničke ploče, garaže)."_w},
    {"XS1", "XS1: Korozija izazvana kloridima iz morske vode - izloženost slanom zraku (obala)."_w},
    {"XS2", "XS2: Korozija izazvana kloridima iz morske vode - stalno potopljeno u more."_w},
    {"XS3",
     "XS3: Korozija izazvana kloridima iz morske vode - zona plime i oseke, prskanje mora."_w},
    {"XF1",
     "XF1: Smrzavanje/odmrzavanje - umjereno zasićenje vodom bez sredstva za odmrzavanje (vanjski okomiti elementi)."_w},
    {"XF2",
     "XF2: Smrzavanje/odmrzavanje - umjereno zasićenje vodom sa sredstvima za odmrzavanje (cestovni elementi uz promet)."_w},
    {"XF3",
     "XF3: Smrzavanje/odmrzavanje - visoko zasićenje vodom bez sredstva za odmrzavanje (vanjski vodoravni elementi)."_w},
    {"XF4",
     "XF4: Smrzavanje/odmrzavanje - visoko zasićenje vodom sa sredstvima za odmrzavanje (kolnici, mostovi)."_w},
    {"XA1", "XA1: Kemijski agresivni okoliš - slabo agresivan (prema tablici 2 iz EN 206)."_w},
    {"XA2", "XA2: Kemijski agresivni okoliš - umjereno agresivan okoliš i tlo."_w},
    {"XA3", "XA3: Kemijski agresivni okoliš - visoko agresivan okoliš."_w},
    {"XM1",
     "XM1: Habanje - umjereno (npr. industrijski podovi s prometom vozila na pneumaticima)."_w},
    {"XM2",
     "XM2: Habanje - jako (npr. podovi s prometom viličara na pneumaticima ili punim gumama)."_w},
    {"XM3",
     "XM3: Habanje - vrlo jako (npr. podovi s prometom vozila na čeličnim kotačima, hidrotehničke površine)."_w},
}};

constexpr std::string_view kUnknownClass =
    "Nepoznat razred izloženosti. Provjerite unos (npr. XC1, XF4, X0)."_w;

// Returns the first row whose code equals code exactly. The null is cast to the row pointer type
// so that both returns deduce the same type.
template <typename Rows>
const auto* Find(const Rows& rows, std::string_view code) {
    for (const auto& row : rows) {
        if (row.code == code) {
            return &row;
        }
    }
    return static_cast<decltype(&rows[0])>(nullptr);
}

bool IsCodeCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

bool IsFreezeThawClass(std::string_view code) {
    return code.substr(0, 2) == "XF";
}

// The key of a code in the set's class tables: any code beginning with "XF" that the set has no
// row for reads as the freeze-thaw rows (XF1), as the window always has.
std::string SetKey(const DesignParameters& p, std::string_view code) {
    // Example: with no "XF3" row in tablica44N, "XF3" reads as "XF1". A non-XF code such as "XA1"
    // is looked up unchanged, even when it is absent.
    return IsFreezeThawClass(code) && !p.tablica44N.contains(std::string(code)) ? std::string("XF1")
                                                                                : std::string(code);
}

}  // namespace

std::string NormalizeExposureClass(std::string_view s) {
    const std::string cleaned = text::UpperAscii(text::TrimControl(s));
    std::size_t n = 0;
    // Stops at the first byte outside 0-9 and A-Z, so text after the code is dropped. A text that
    // is empty or starts with a symbol gives "".
    while (n < cleaned.size() && IsCodeCharacter(cleaned[n])) {
        ++n;
    }
    return cleaned.substr(0, n);
}

bool GetCminDur(std::string_view code, std::int32_t& cminDur) {
    const DesignParameters& p = BuiltInParameters();
    // No SetKey here, so the code must itself be a row of tablica44N. The column read is the set's
    // osnovniRazred.
    const auto row = p.tablica44N.find(std::string(code));
    cminDur = row != p.tablica44N.end() ? CminDurAt(row->second, p.osnovniRazred) : 0;
    return row != p.tablica44N.end();
}

std::string GetReductionClass(std::string_view code) {
    return GetReductionClass(BuiltInParameters(), code);
}

std::string GetMinConcreteClass(std::string_view code) {
    return GetMinConcreteClass(BuiltInParameters(), code);
}

std::int32_t CminDurAt(const ClassRow& row, std::int32_t structuralClass) {
    // Structural class 1 reads element 0 and class 6 reads element 5. A value of 0 or below reads
    // as 1 and a value above 6 reads as 6, so 9 gives element 5.
    return row[static_cast<std::size_t>(std::clamp(structuralClass, 1, 6) - 1)];
}

std::string GetReductionClass(const DesignParameters& p, std::string_view code) {
    const auto it = p.smanjenjeCvrstoca.find(SetKey(p, code));
    // A missing key means no reduction and gives an empty string, which CalculateGoverningCover
    // tests with empty().
    return it != p.smanjenjeCvrstoca.end() ? it->second : std::string();
}

std::string GetMinConcreteClass(const DesignParameters& p, std::string_view code) {
    const auto it = p.minRazredBetona.find(SetKey(p, code));
    // A code outside the table gives "?", which CylinderStrength rates below every well-formed
    // strength class.
    return it != p.minRazredBetona.end() ? it->second : std::string("?");
}

std::string GetExposureDescription(std::string_view s) {
    const std::string code = text::UpperAscii(text::TrimControl(s));
    // Unlike NormalizeExposureClass, the code is not cut short, so "XC1 A" has no row and gives
    // kUnknownClass.
    const auto* row = Find(kDescriptions, code);
    return std::string(row ? row->description : kUnknownClass);
}

}  // namespace calc
