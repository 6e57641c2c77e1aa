// The template filler on arbitrary template bytes: no crash, every line of the output ends with
// CR LF, and no "[CNOM]" remains when the input held one unbroken (before any NUL byte).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/cover_calculation.h"
#include "report/template_report.h"

namespace {

const TRezultatProracuna& Record() {
    static const TRezultatProracuna r = [] {
        TRezultatProracuna x;
        calc::CoverInputs in;
        in.classText = "XD3";
        in.life100 = true;
        in.castOnSoil = true;
        (void)calc::CalculateCover(in, x);
        return x;
    }();
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string out = report::FillTemplateText(input, Record(), "15.03.2024.");
    if (!out.empty() && !out.ends_with("\r\n")) {
        std::abort();
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
        const bool crOk = out[i] != '\r' || (i + 1 < out.size() && out[i + 1] == '\n');
        const bool lfOk = out[i] != '\n' || (i > 0 && out[i - 1] == '\r');
        if (!crOk || !lfOk || out[i] == '\0') {
            std::abort();
        }
    }
    const std::string_view kept = input.substr(0, input.find('\0'));
    if (kept.find("[CNOM]") != std::string_view::npos && out.find("[CNOM]") != std::string::npos) {
        std::abort();
    }
    return 0;
}
