// Class lists from any bytes, with every further input of clause 4.4.1: a governing cover or
// a message, never anything else; a cover is never below its c_min.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/governing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    calc::CoverInputs in;
    in.classText.assign(reinterpret_cast<const char*>(data), size);
    for (const bool further : {false, true}) {
        if (further) {
            in.slab = true;
            in.qualityControl = true;
            in.unevenSurface = true;
            in.bundle = 2;
            in.aggregate = 40;
            in.dcDurGamma = 5;
            in.link = 10;
            in.castOnBlinding = true;
        }
        calc::GoverningCover cover;
        const auto failure = calc::CalculateGoverningCover(in, cover);
        if (failure ? failure->empty() : cover.record.Cnom < cover.record.Cmin) {
            std::abort();
        }
    }
    return 0;
}
