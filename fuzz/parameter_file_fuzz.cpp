// Parameter files from any bytes: a set or a message, never anything else; a set read is
// printed and read again as itself, and a cover calculated with a 2004 set never fails (a 2023
// set may refuse a member it gives no value for, with a message).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "calc/governing.h"
#include "calc/parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const calc::ParameterReading reading = calc::ParseParameters(bytes, "fuzz.json");
    if (reading.parameters.has_value() == !reading.error.empty()) {
        std::abort();
    }
    if (!reading.parameters) {
        return 0;
    }
    const auto again = calc::ParseParameters(calc::PrintParameters(*reading.parameters), "p");
    if (!again.parameters || !(*again.parameters == *reading.parameters)) {
        std::abort();
    }
    calc::CoverInputs in;
    in.classText = "XC3, XS3, XF4, XA3, XM2";
    in.life100 = true;
    in.strengthReduction = true;
    in.castOnSoil = true;
    in.link = 12;
    in.aggregate = 63;
    in.ercText = "XRC 7, XRDS 0,5";
    in.parameters = std::make_shared<const calc::DesignParameters>(*reading.parameters);
    calc::GoverningCover cover;
    const auto failure = calc::CalculateGoverningCover(in, cover);
    if (failure && (reading.parameters->izdanje != calc::kEdition2023 ||
                    calc::FailureText(*failure).empty())) {
        std::abort();
    }
    calc::ParameterDifferences(*reading.parameters);
    return 0;
}
