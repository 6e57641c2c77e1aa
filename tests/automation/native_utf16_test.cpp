// File names between native bytes and the UTF-16 of automation strings.

#include "automation/native_utf16.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    std::string native;
    std::u16string utf16;
};

TEST(NativeUtf16Test, ConvertsBothWaysByteForByte) {
    const NameCase cases[] = {
        {"", u""},
        {"/tmp/report.rtf", u"/tmp/report.rtf"},
        {"/home/ana/Proračun zaštitnog sloja.docx", u"/home/ana/Proračun zaštitnog sloja.docx"},
        {"\xF0\x9F\x93\x90.rtf", u"\U0001F4D0.rtf"},
        // Bytes that are not UTF-8 (a Latin-1 name, a cut sequence, an overlong "/", an encoded
        // surrogate) travel as lone low surrogates.
        {"Izvje\x9Ataj",
         u"Izvje\xDC9A"
         u"taj"},
        {"a\xC4", u"a\xDCC4"},
        {"\xC0\xAF", u"\xDCC0\xDCAF"},
        {"\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(automation::NativeToUtf16(c.native), c.utf16) << c.native;
        EXPECT_EQ(automation::Utf16ToNative(c.utf16), c.native) << c.native;
    }
}

TEST(NativeUtf16Test, UnpairedSurrogateFromElsewhereBecomesReplacementCharacter) {
    EXPECT_EQ(automation::Utf16ToNative(u"a\xD800"
                                      u"b"),
              "a\xEF\xBF\xBD"
              "b");
}

}  // namespace
