#include "calc/exposure_tables.h"

#include <array>

#include "text/literal.h"
#include "text/trim.h"

namespace calc {
namespace {

using namespace text::literals;

struct CminDurRow {
    std::string_view code;
    std::int32_t cminDur;
};

// Table 4.4N, row S4 (reinforcing steel), plus the XF values of this program.
constexpr std::array<CminDurRow, 15> kCminDur = {{
    {"X0", 10},
    {"XC1", 15},
    {"XC2", 25},
    {"XC3", 25},
    {"XC4", 30},
    {"XD1", 35},
    {"XD2", 40},
    {"XD3", 45},
    {"XS1", 35},
    {"XS2", 40},
    {"XS3", 45},
    {"XF1", 35},
    {"XF2", 35},
    {"XF3", 40},
    {"XF4", 40},
}};

struct ClassRow {
    std::string_view code;
    std::string_view strengthClass;
};

// Table 4.3N: strength class that allows one structural class less.
constexpr std::array<ClassRow, 11> kReduction = {{
    {"X0", "C30/37"},
    {"XC1", "C30/37"},
    {"XC2", "C35/45"},
    {"XC3", "C35/45"},
    {"XC4", "C40/50"},
    {"XD1", "C40/50"},
    {"XD2", "C40/50"},
    {"XS1", "C40/50"},
    {"XD3", "C45/55"},
    {"XS2", "C45/55"},
    {"XS3", "C45/55"},
}};

// Table E.1N: indicative minimum strength classes.
constexpr std::array<ClassRow, 14> kMinConcrete = {{
    {"X0", "C12/15"},
    {"XC1", "C20/25"},
    {"XC2", "C25/30"},
    {"XC3", "C30/37"},
    {"XC4", "C30/37"},
    {"XD1", "C30/37"},
    {"XD2", "C30/37"},
    {"XS1", "C30/37"},
    {"XD3", "C35/45"},
    {"XS2", "C35/45"},
    {"XS3", "C35/45"},
    {"XA1", "C30/37"},
    {"XA2", "C30/37"},
    {"XA3", "C35/45"},
}};

struct DescriptionRow {
    std::string_view code;
    std::string_view description;
};

const std::array<DescriptionRow, 18> kDescriptions = {{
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
}};

constexpr std::string_view kUnknownClass =
    "Nepoznat razred izloženosti. Provjerite unos (npr. XC1, XF4, X0)."_w;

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

}  // namespace

std::string NormalizeExposureClass(std::string_view s) {
    const std::string cleaned = text::UpperAscii(text::TrimControl(s));
    std::size_t n = 0;
    while (n < cleaned.size() && IsCodeCharacter(cleaned[n])) {
        ++n;
    }
    return cleaned.substr(0, n);
}

bool GetCminDur(std::string_view code, std::int32_t& cminDur) {
    const auto* row = Find(kCminDur, code);
    cminDur = row ? row->cminDur : 0;
    return row != nullptr;
}

std::string GetReductionClass(std::string_view code) {
    if (const auto* row = Find(kReduction, code)) {
        return std::string(row->strengthClass);
    }
    return IsFreezeThawClass(code) ? "C40/50" : "";
}

std::string GetMinConcreteClass(std::string_view code) {
    if (IsFreezeThawClass(code)) {
        return "C30/37";
    }
    const auto* row = Find(kMinConcrete, code);
    return row ? std::string(row->strengthClass) : "?";
}

std::string GetExposureDescription(std::string_view s) {
    const std::string code = text::UpperAscii(text::TrimControl(s));
    const auto* row = Find(kDescriptions, code);
    return std::string(row ? row->description : kUnknownClass);
}

}  // namespace calc
