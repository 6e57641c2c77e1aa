#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "text/encoding.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// The code page table is checked against the C library's own Windows-1250 converter.
std::string IconvToUtf8(const std::string& in) {
    iconv_t cd = iconv_open("UTF-8", "CP1250");
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
    std::string out(in.size() * 4, '\0');
    char* src = const_cast<char*>(in.data());
    char* dst = out.data();
    std::size_t left = in.size();
    std::size_t room = out.size();
    const std::size_t rc = iconv(cd, &src, &left, &dst, &room);
    iconv_close(cd);
    return rc == static_cast<std::size_t>(-1) ? std::string() : out.substr(0, out.size() - room);
}

TEST(Encoding, EveryAssignedByteAgreesWithIconvBothWays) {
    const std::string unassigned = "\x81\x83\x88\x90\x98";
    for (int b = 1; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        if (unassigned.find(byte) != std::string::npos) {
            EXPECT_EQ(text::Cp1250ToUtf8(byte), "\xEF\xBF\xBD");
            continue;
        }
        const std::string utf8 = IconvToUtf8(byte);
        ASSERT_FALSE(utf8.empty()) << "byte " << b;
        EXPECT_EQ(text::Cp1250ToUtf8(byte), utf8) << "byte " << b;
        EXPECT_EQ(text::Utf8ToCp1250(utf8), byte) << "byte " << b;
    }
}

TEST(Encoding, CharactersOutsideTheCodePageBecomeQuestionMarks) {
    EXPECT_EQ(text::Utf8ToCp1250("16\xCE\x94"), "16?");        // Greek delta
    EXPECT_EQ(text::Utf8ToCp1250("\xF0\x9F\x99\x82x"), "?x");  // emoji, four bytes
    EXPECT_EQ(text::Utf8ToCp1250("a\xC5"), "a?");              // cut sequence
    EXPECT_EQ(text::Utf8ToCp1250("\xC5z"), "?z");              // bad continuation
    EXPECT_EQ(text::Utf8ToCp1250("\xFF"), "?");
}

// Each lead byte's whole payload counts: with a mask one bit short, U+0431 (Cyrillic б),
// U+8033 (CJK 耳) and U+100030 would lose their top bit and read as the digits 1, 3 and 0.
TEST(Encoding, EveryLeadBytePayloadBitCountsSoNoCharacterTurnsIntoADigit) {
    const struct {
        const char* utf8;
        const char* cp1250;
    } cases[] = {
        {"2\xD0\xB1", "2?"},               // U+0431, two bytes, lead 110x xxxx with bit 4 set
        {"\xDF\xBF", "?"},                 // U+07FF, the last two-byte character
        {"1\xE8\x80\xB3", "1?"},           // U+8033, three bytes, lead 1110 xxxx with bit 3 set
        {"\xEF\xBF\xBD", "?"},             // U+FFFD
        {"5\xF4\x80\x80\xB0", "5?"},       // U+100030, four bytes, lead 1111 0xxx with bit 2 set
        {"\xC5\xA1\xC4\x8D", "\x9A\xE8"},  // š č still arrive as themselves
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text::Utf8ToCp1250(c.utf8), c.cp1250) << c.utf8;
    }
}

TEST(Literal, CompilesCroatianTextToWindows1250) {
    EXPECT_EQ("Proračun zaštitnog sloja"_w, "Prora\xE8un za\x9Atitnog sloja");
    EXPECT_EQ("đĐčČćĆšŠžŽ"_w, "\xF0\xD0\xE8\xC8\xE6\xC6\x9A\x8A\x9E\x8E");
    EXPECT_EQ(""_w, "");
}

}  // namespace
