#pragma once

// Croatian texts are written in the sources as readable UTF-8 and turned into their
// Windows-1250 bytes while compiling:  "Promjer šipke"_w  is a std::string_view of CP1250 bytes.
// A character that Windows-1250 cannot hold stops the build.

#include <cstddef>
#include <string_view>

#include "text/cp1250_table.h"

namespace text {
namespace detail {

template <std::size_t N>
struct Utf8Literal {
    char bytes[N]{};
    consteval Utf8Literal(const char (&s)[N]) {  // NOLINT: implicit on purpose
        for (std::size_t i = 0; i < N; ++i) {
            bytes[i] = s[i];
        }
    }
};

constexpr char EncodeCodePoint(char32_t cp) {
    const int byte = Cp1250ByteOf(cp);
    if (byte < 0) {
        throw "character not in Windows-1250";  // in constant evaluation: fails the build
    }
    return static_cast<char>(byte);
}

// Walks UTF-8 text of length n (without the terminating NUL); calls out(byte) per character.
template <typename Out>
constexpr void DecodeUtf8(const char* s, std::size_t n, Out out) {
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t cp = 0;
        std::size_t len = 1;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1Fu;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0Fu;
            len = 3;
        } else {
            throw "unsupported UTF-8 sequence";
        }
        for (std::size_t k = 1; k < len; ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
        }
        out(EncodeCodePoint(cp));
        i += len;
    }
}

template <Utf8Literal S>
constexpr std::size_t EncodedLength() {
    std::size_t count = 0;
    DecodeUtf8(S.bytes, sizeof(S.bytes) - 1, [&count](char) { ++count; });
    return count;
}

template <Utf8Literal S>
struct Encoded {
    static constexpr std::size_t size = EncodedLength<S>();
    static constexpr auto bytes = [] {
        struct Buffer {
            char data[size + 1]{};
        } buffer{};
        std::size_t at = 0;
        DecodeUtf8(S.bytes, sizeof(S.bytes) - 1, [&](char c) { buffer.data[at++] = c; });
        return buffer;
    }();
};

}  // namespace detail

namespace literals {

// "…"_w: the Windows-1250 bytes of a UTF-8 source literal, with static storage.
template <detail::Utf8Literal S>
consteval std::string_view operator""_w() {
    return {detail::Encoded<S>::bytes.data, detail::Encoded<S>::size};
}

}  // namespace literals
}  // namespace text
