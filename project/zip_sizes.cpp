#include "project/zip_sizes.h"

#include <algorithm>

namespace project {
namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kEntrySignature = 0x02014b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kEntrySize = 46;
constexpr std::size_t kMaxComment = 0xFFFF;

// Little-endian field of `width` bytes at `at`; the caller has checked the bounds.
std::uint32_t Field(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Where the end-of-central-directory record starts: the last signature that fits, searched
// back over at most the longest archive comment.
std::optional<std::size_t> EndRecord(std::string_view bytes) {
    if (bytes.size() < kEndSize) {
        return std::nullopt;
    }
    const std::size_t last = bytes.size() - kEndSize;
    const std::size_t first = last > kMaxComment ? last - kMaxComment : 0;
    for (std::size_t at = last + 1; at-- > first;) {
        if (Field(bytes, at, 4) == kEndSignature) {
            return at;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<ZipSizes> ReadZipSizes(std::string_view bytes) {
    const auto end = EndRecord(bytes);
    if (!end) {
        return std::nullopt;
    }
    const std::uint32_t count = Field(bytes, *end + 10, 2);
    std::size_t at = Field(bytes, *end + 16, 4);
    ZipSizes sizes;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (at > bytes.size() || bytes.size() - at < kEntrySize ||
            Field(bytes, at, 4) != kEntrySignature) {
            return std::nullopt;
        }
        const std::uint32_t packed = Field(bytes, at + 20, 4);
        const std::uint32_t unpacked = Field(bytes, at + 24, 4);
        if (packed == 0xFFFFFFFF || unpacked == 0xFFFFFFFF) {
            return std::nullopt;
        }
        // The reader sizes a buffer by the packed size too: data claimed past the archive's
        // end is an entry outside the bytes.
        if (std::uint64_t{Field(bytes, at + 42, 4)} + packed > bytes.size()) {
            return std::nullopt;
        }
        sizes.largest = std::max<std::uint64_t>(sizes.largest, unpacked);
        sizes.total += unpacked;
        at += kEntrySize + Field(bytes, at + 28, 2) + Field(bytes, at + 30, 2) +
              Field(bytes, at + 32, 2);
    }
    return sizes;
}

}  // namespace project
