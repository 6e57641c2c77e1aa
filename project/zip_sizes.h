#pragma once

// What a zip archive's central directory claims about its entries, read before any of them is
// unpacked: a damaged or hostile archive may claim gigabytes for a few bytes.

#include <cstdint>
#include <optional>
#include <string_view>

namespace project {

// The largest unpacked size the archive's central directory claims for one entry, and the sum
// over all entries, in bytes; nullopt when the bytes hold no readable central directory (no
// end record, entries or their packed data outside the bytes, or the 64-bit extension that a
// member table never needs).
struct ZipSizes {
    std::uint64_t largest = 0;
    std::uint64_t total = 0;
};
std::optional<ZipSizes> ReadZipSizes(std::string_view bytes);

}  // namespace project
