#pragma once

// File names between the native form (bytes, UTF-8 by convention on Linux) and the UTF-16
// strings of automation variants. Plain C++.

#include <filesystem>
#include <string>
#include <string_view>

namespace automation {

// UTF-8 bytes to UTF-16. A byte that is not part of well-formed UTF-8 becomes the lone
// surrogate U+DC80 + (byte - 0x80), so that every native name survives the way back.
std::u16string NativeToUtf16(std::string_view bytes);

// The inverse of NativeToUtf16. Lone surrogates U+DC80..U+DCFF become their byte again; any
// other unpaired surrogate becomes U+FFFD.
std::string Utf16ToNative(std::u16string_view utf16);

// A path as UTF-16 and back, byte for byte.
inline std::u16string PathToUtf16(const std::filesystem::path& p) {
    return NativeToUtf16(p.native());
}
inline std::filesystem::path Utf16ToPath(std::u16string_view utf16) {
    return std::filesystem::path(Utf16ToNative(utf16));
}

}  // namespace automation
