// RtfEscape and RtfEscapeUtf8 on arbitrary bytes: each result holds only 7-bit bytes, and every
// brace in it is escaped (preceded by an odd run of backslashes), so no input can open or close
// an RTF group.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "report/rtf_blocks.h"

namespace {

void CheckEscaped(const std::string& out) {
    std::size_t backslashes = 0;
    for (char c : out) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::abort();
        }
        if ((c == '{' || c == '}') && backslashes % 2 == 0) {
            std::abort();
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    // A trailing lone backslash would escape whatever the writer puts after the text.
    if (backslashes % 2 != 0) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const std::string& out : {report::RtfEscape(input), report::RtfEscapeUtf8(input)}) {
        CheckEscaped(out);
    }
    return 0;
}
