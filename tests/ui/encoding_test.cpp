// Texts between Qt and the Windows-1250 bytes of the core, and the desktop helpers.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <cctype>
#include <string>

#include "calc/cover_calculation.h"
#include "calc/messages.h"
#include "platform/desktop.h"
#include "platform/encoding.h"

namespace {

TEST(PlatformEncoding, CroatianLettersRoundTrip) {
    const QString croatian = QString::fromUtf8("čćžšđ ČĆŽŠĐ Izvještaj >= 35 mm");
    // Each of these letters has a one-byte form in Windows-1250, so converting to bytes and back
    // gives the same text.
    const std::string bytes = platform::FromQString(croatian);
    EXPECT_EQ(bytes, "\xE8\xE6\x9E\x9A\xF0 \xC8\xC6\x8E\x8A\xD0 Izvje\x9Ataj >= 35 mm");
    EXPECT_EQ(platform::ToQString(bytes), croatian);
}

TEST(PlatformEncoding, CharacterOutsideTheCodePageFailsTheNumberInsteadOfVanishing) {
    // Qt's own encoder would give 0x1A here, which trimming drops: "16" would pass.
    EXPECT_EQ(platform::FromQString(QString::fromUtf8("16Δ")), "16?");
    EXPECT_EQ(platform::FromQString(QString::fromUtf8("Δ16")), "?16");

    // The whole chain: a diameter typed as 16 followed by an unmappable character fails with the
    // bad-numbers message, instead of being computed as 16.
    calc::CoverInputs in;
    in.diameterText = platform::FromQString(QString::fromUtf8("16Δ"));
    TRezultatProracuna r;
    EXPECT_EQ(calc::FailureText(calc::CalculateCover(in, r)),
              std::string(calc::messages::kBadNumbers));
}

TEST(PlatformEncoding, UnassignedBytesShowAsReplacementCharacter) {
    // An unassigned byte shows as U+FFFD rather than being dropped.
    EXPECT_EQ(platform::ToQString("a\x81z"), QString::fromUtf8("a\uFFFDz"));
}

struct DateCase {
    const char* locale;
    const char* text;
};

class ShortDateTest : public ::testing::TestWithParam<DateCase> {};

// The bare C/POSIX locale has no language of its own: a Croatian program writes a Croatian
// date there. A real regional setting still decides.
TEST_P(ShortDateTest, FollowsTheRegionalSettingsAndIsCroatianUnderC) {
    const QLocale regional(QString::fromLatin1(GetParam().locale));
    EXPECT_EQ(platform::ShortDateText(regional, QDate(2026, 3, 5)), GetParam().text);
}

// gtest names allow only letters, digits and underscores, so every other character becomes '_';
// "C.UTF-8" becomes "C_UTF_8".
INSTANTIATE_TEST_SUITE_P(Locales, ShortDateTest,
                         ::testing::Values(DateCase{"C", "05. 03. 2026."},
                                           DateCase{"POSIX", "05. 03. 2026."},
                                           DateCase{"C.UTF-8", "05. 03. 2026."},
                                           DateCase{"hr_HR.UTF-8", "05. 03. 2026."},
                                           DateCase{"en_US.UTF-8", "3/5/26"},
                                           DateCase{"de_DE.UTF-8", "05.03.26"}),
                         [](const auto& row) {
                             std::string name = row.param.locale;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

TEST(PlatformDesktop, ProgramFolderIsTheExecutablesFolderWithTrailingSlash) {
    const QString folder = platform::ProgramFolder();
    EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
    // The result is applicationDirPath with a single '/' appended.
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}

}  // namespace
