// Exposure resistance class texts from any bytes: a text that reads gives classes whose own text
// reads back as the same classes; under the 2023 set the calculation of an XC3 and an XS2 member
// with that text gives a cover or a message, never anything else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/erc.h"
#include "calc/governing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto erc = calc::ParseExposureResistance(text)) {
        const auto again = calc::ParseExposureResistance(calc::ErcText(*erc));
        if (!again || again->xrc != erc->xrc || again->xrds != erc->xrds) {
            std::abort();
        }
    }
    for (const char* code : {"XC3", "XS2, XC4"}) {
        calc::CoverInputs in;
        in.classText = code;
        in.ercText = text;
        in.serviceLife = size % 2 == 0 ? 50 : 100;
        in.parameters = calc::EditionParameters(calc::kEdition2023);
        calc::GoverningCover cover;
        const auto failure = calc::CalculateGoverningCover(in, cover);
        if ((failure && calc::FailureText(*failure).empty()) ||
            (!failure && cover.record.Cnom < cover.record.Cmin)) {
            std::abort();
        }
    }
    return 0;
}
