// Class lists from any bytes, with the further inputs of clause 4.4.1 chosen by the first bytes:
// a governing cover or a message, never anything else; a cover is never below its c_min, and
// the cover to the links is given exactly when a link is.
//
// Bytes 0..3 choose the inputs, the rest is the class list:
//   0: the steel, 0 bar, 1 bundle, 2 duct, 3 tendon (low two bits); bits 2..3: the bundle's bars
//      (2..4) or the tendon (strand, wire, indented); bit 4: the duct "90x40" or "60"; bit 5:
//      an aggregate of 40 mm; bit 6: links of 10 mm; bit 7: the Delta c_dur terms
//   1: slab, quality control, uneven surface, 100 years, reduction, prestressed, blinding, soil
//   2: the bar diameter (6 + value % 45; the tendon's is "15,7")
//   3: the Delta c,dev (value % 21)
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/governing.h"
#include "report/trace_text.h"

namespace {

constexpr std::size_t kChoiceBytes = 4;

bool Bit(std::uint8_t byte, int bit) {
    return ((byte >> bit) & 1) != 0;
}

void ChooseSteel(std::uint8_t choice, calc::CoverInputs& in) {
    const int variant = (choice >> 2) & 3;
    switch (choice & 3) {
        case 1:
            in.bundle = 2 + variant % 3;
            break;
        case 2:
            in.ductText = Bit(choice, 4) ? "90x40" : "60";
            break;
        case 3:
            in.tendon = variant % 3 == 0   ? calc::Tendon::Strand
                        : variant % 3 == 1 ? calc::Tendon::Wire
                                           : calc::Tendon::Indented;
            in.diameterText = "15,7";
            break;
        default:
            break;
    }
    if (Bit(choice, 5)) {
        in.aggregate = 40;
    }
    if (Bit(choice, 6)) {
        in.link = 10;
    }
    if (Bit(choice, 7)) {
        in.dcDurGamma = 5;
        in.dcDurSt = 5;
        in.dcDurAdd = 10;
    }
}

void ChooseConditions(std::uint8_t flags, calc::CoverInputs& in) {
    in.slab = Bit(flags, 0);
    in.qualityControl = Bit(flags, 1);
    in.unevenSurface = Bit(flags, 2);
    in.life100 = Bit(flags, 3);
    in.strengthReduction = Bit(flags, 4);
    in.prestressed = Bit(flags, 5);
    in.castOnBlinding = Bit(flags, 6);
    in.castOnSoil = Bit(flags, 7);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < kChoiceBytes) {
        return 0;
    }
    calc::CoverInputs in;
    in.diameterText = std::to_string(6 + data[2] % 45);
    in.deltaCdevText = std::to_string(data[3] % 21);
    ChooseSteel(data[0], in);
    ChooseConditions(data[1], in);
    in.classText.assign(reinterpret_cast<const char*>(data) + kChoiceBytes, size - kChoiceBytes);

    calc::GoverningCover cover;
    const auto failure = calc::CalculateGoverningCover(in, cover);
    if (failure) {
        if (calc::FailureText(*failure).empty()) {
            std::abort();
        }
        return 0;
    }
    const TRezultatProracuna& r = cover.record;
    if (r.Cnom < r.Cmin || report::TraceText(r).empty() ||
        (r.CnomSpone > 0) != in.link.has_value()) {
        std::abort();
    }
    return 0;
}
