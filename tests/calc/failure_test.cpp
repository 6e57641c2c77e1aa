// What stops a cover calculation, as data and as words: one case per reason, with the input it
// names (the table's column and the command line's option are looked up from it), the bounds or
// text it carries and the whole message.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "calc/failure.h"
#include "calc/governing.h"
#include "calc/parameters.h"
#include "text/encoding.h"

namespace {

using calc::Input;
using calc::Reason;

// One refused input. The expected input, reason, bounds and text are compared field by field with
// the returned failure.
struct Case {
    const char* name;
    // Takes a captureless lambda, which converts to this pointer. It changes a default CoverInputs
    // just enough to trigger one failure.
    void (*set)(calc::CoverInputs&);
    Input input;
    Reason reason;
    // low and high are the bounds the failure carries, with 0 and 0 where its reason has no range.
    std::int32_t low;
    std::int32_t high;
    const char* text;     // the text the failure quotes (Windows-1250 of ASCII here)
    const char* message;  // UTF-8, the whole message
};

// Switches to the 2023 parameter set and gives a well-formed ERC. An XRC alone does not satisfy a
// chloride class, as the XS3 case shows.
void Use2023(calc::CoverInputs& in) {
    in.parameters = calc::EditionParameters(calc::kEdition2023);
    in.ercText = "XRC 3";
}

// Each case changes only what it names, so the default CoverInputs must calculate without failure.
TEST(Failure, EachReasonNamesItsInputAndIsWordedWhole) {
    const Case cases[] = {
        {"a diameter that is no whole number", [](auto& in) { in.diameterText = "1 6"; },
         Input::Diameter, Reason::NotANumber, 0, 0, "",
         "Unesite ispravne cijele brojeve za promjer armature i odstupanje!"},
        {"a deviation that is no whole number", [](auto& in) { in.deltaCdevText = "1,5"; },
         Input::DeltaCdev, Reason::NotANumber, 0, 0, "",
         "Unesite ispravne cijele brojeve za promjer armature i odstupanje!"},
        {"a tendon diameter of two decimals",
         [](auto& in) {
             // The comma is the decimal mark here, and "15,75" has two decimals. The failure is
             // therefore NotANumber with no bounds, and the message states the range anyway.
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "15,75";
         },
         Input::TendonDiameter, Reason::NotANumber, 0, 0, "",
         "Promjer natege mora biti između 3 i 50 mm, s najviše jednom decimalom (npr. 15,7)."},
        {"the diameter out of range", [](auto& in) { in.diameterText = "51"; }, Input::Diameter,
         Reason::OutOfRange, 6, 50, "", "Promjer šipke mora biti između 6 i 50 mm."},
        // The three Δc_dur terms share one message; the failure names the term refused.
        {"Δc_dur,st beside a valid Δc_dur,gamma",
         [](auto& in) {
             // The valid Δc_dur,gamma of 5 shows that the failure names the refused term and not
             // the first term checked.
             in.dcDurGamma = 5;
             in.dcDurSt = 51;
         },
         Input::DcDurSt, Reason::OutOfRange, 0, 50, "",
         "Dodaci Delta c_dur,gama, Delta c_dur,st i Delta c_dur,add moraju biti između 0 i 50 mm."},
        {"Δc_dur,add below zero", [](auto& in) { in.dcDurAdd = -1; }, Input::DcDurAdd,
         Reason::OutOfRange, 0, 50, "",
         "Dodaci Delta c_dur,gama, Delta c_dur,st i Delta c_dur,add moraju biti između 0 i 50 mm."},
        {"a service life of 75 years", [](auto& in) { in.serviceLife = 75; }, Input::ServiceLife,
         Reason::OutOfRange, 30, 100, "", "Uporabni vijek mora biti 30, 50 ili 100 godina."},
        {"a bundle wider than 55 mm",
         [](auto& in) {
             // Four bars of 28 mm give an equivalent diameter of 28·√4 = 56 mm, which is over the
             // 55 mm limit that the failure carries as high.
             in.bundle = 4;
             in.diameterText = "28";
         },
         Input::Bundle, Reason::TooLarge, 0, 55, "",
         "Ekvivalentni promjer snopa veći je od 55 mm (EN 1992-1-1, 8.9.1)."},
        {"a duct side below 10 mm", [](auto& in) { in.ductText = " 60x5 "; }, Input::Duct,
         Reason::BadForm, 10, 500, "60x5",
         "Zaštitna cijev natege zadaje se promjerom (npr. 60) ili stranicama (npr. 60x40), cijelim "
         "brojevima od 10 do 500 mm."},
        {"a duct and a tendon",
         [](auto& in) {
             // A duct and a tendon together are Conflicting, and the failure is reported against
             // the duct.
             in.ductText = "60";
             in.tendon = calc::Tendon::Wire;
         },
         Input::Duct, Reason::Conflicting, 0, 0, "",
         "Zadajte ili zaštitnu cijev (naknadno prednapinjanje) ili natege (prethodno "
         "prednapinjanje), ne oboje, i ne uz snop šipki."},
        {"no class chosen", [](auto& in) { in.classChosen = false; }, Input::Class, Reason::NoClass,
         0, 0, "", "Odaberite razred izloženosti!"},
        {"an item that is no class", [](auto& in) { in.classText = "XC3, xz9"; }, Input::Class,
         Reason::UnknownClass, 0, 0, "xz9",
         "Nepoznat razred izloženosti „xz9“. Dopušteni su X0, XC1 do XC4, XD1 do XD3, XS1 do XS3 "
         "i XF1 do XF4."},
        {"a chemical class alone", [](auto& in) { in.classText = " xa1"; }, Input::Class,
         Reason::NotInTable, 0, 0, "XA1",
         "Za razred XA1 EN 1992-1-1 (tablica 4.4N) ne daje c_min,dur.\r\nZa XA razrede zaštitni "
         "sloj odredite prema projektu (EN 206),\r\na XF razrede kombinirajte s pripadnim XC/XD "
         "razredom."},
        {"chemical and abrasion classes only", [](auto& in) { in.classText = "XA2, XM1"; },
         Input::Class, Reason::NoCoverClass, 0, 0, "",
         "Popis razreda mora sadržavati barem jedan razred iz tablice 4.4N (X0, XC, XD, XS ili "
         "XF): XA i XM razredi nemaju vlastiti c_min,dur."},
        {"a freeze-thaw class alone under the 2023 set",
         [](auto& in) {
             // XF3 alone is accepted by the 2004 tables. Under 2023 it needs an XC, XD or XS class
             // beside it.
             Use2023(in);
             in.classText = "XF3";
         },
         Input::Class, Reason::NoDurability2023, 0, 0, "XF3",
         "U izdanju EN 1992-1-1:2023 razred XF3 nema vlastiti c_min,dur (djeluje na sastav "
         "betona): "
         "zadajte ga uz pripadni XC, XD ili XS razred."},
        {"an ERC text of no known form",
         [](auto& in) {
             // The surrounding blanks are trimmed before the ERC text is quoted, so the failure
             // text is "XRC 8".
             Use2023(in);
             in.ercText = " XRC 8 ";
         },
         Input::Erc, Reason::BadForm, 0, 0, "XRC 8",
         "Razred otpornosti na izloženost „XRC 8“ nije ispravan: zadaje se kao „XRC 3“, „XRDS "
         "1,5“ ili „XRC 3, XRDS 1,5“ (XRC 0,5, 1 do 7; XRDS 0,5, 1, 1,5, 2, 3, 4, 5, 6, 8 ili "
         "10)."},
        {"a chloride class without its XRDS",
         [](auto& in) {
             // Use2023 gives only an XRC, so the XRDS that XS3 needs is missing.
             Use2023(in);
             in.classText = "XS3";
         },
         Input::Erc, Reason::MissingErc, 0, 0, "XS3",
         "Za razred XS3 po EN 1992-1-1:2023 nedostaje razred otpornosti na izloženost XRDS "
         "(tablica 6.4), npr. „XRDS 1,5“."},
        {"a \"–\" cell of Table 6.4 at 100 years",
         [](auto& in) {
             // At 100 years the XRDS 5 cell of XS3 is "–", so the failure also names XRDS 4 as the
             // weakest class allowed.
             Use2023(in);
             in.classText = "XS3";
             in.ercText = "XRDS 5";
             in.serviceLife = 100;
         },
         Input::Erc, Reason::ForbiddenErc, 0, 0, "XS3",
         "Razred otpornosti XRDS 5 ne smije se primijeniti za XS3 (tablica 6.4, stupac 100 "
         "godina: „–“); najslabiji dopušteni razred je XRDS 4."},
        {"a tendon rule the set leaves open",
         [](auto& in) {
             // The built-in 2023 set has no strand factor, so the failure is against the set key.
             // A parameter file gives that factor through "natega_uze_zica".
             Use2023(in);
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "12,5";
         },
         Input::SetKey, Reason::UndefinedRule, 0, 0, "",
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za prethodno "
         "napetu nategu (uže) (čl. 6.5.2.3): zadajte vrijednost ključa „natega_uze_zica“ u "
         "datoteci skupa parametara."},
    };
    // ASSERT_TRUE returns from the whole test, so a calculation that succeeds stops the remaining
    // cases as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calc::CoverInputs in;
        c.set(in);
        calc::GoverningCover cover;
        const auto failure = calc::CalculateGoverningCover(in, cover);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->input, c.input);
        EXPECT_EQ(failure->reason, c.reason);
        EXPECT_EQ(failure->low, c.low);
        EXPECT_EQ(failure->high, c.high);
        EXPECT_EQ(failure->text, c.text);
        // FailureText words the message in Windows-1250, so the UTF-8 expectation is converted
        // before the comparison.
        EXPECT_EQ(calc::FailureText(*failure), text::Utf8ToCp1250(c.message));
    }
}

// The details a message is built from travel with the failure, for a caller that words it
// otherwise or marks a table cell.
TEST(Failure, TableCellAndSetRuleFailuresCarryTheirDetails) {
    calc::CoverInputs in;
    Use2023(in);
    in.classText = "XD3";
    in.ercText = "XRDS 6";
    calc::GoverningCover cover;
    // XD3 is a chloride class. With the default 50 years, XRDS 6 is forbidden and XRDS 5 is the
    // weakest class allowed.
    const auto forbidden = calc::CalculateGoverningCover(in, cover);
    ASSERT_TRUE(forbidden.has_value());
    EXPECT_TRUE(forbidden->chlorides);
    EXPECT_EQ(forbidden->erc, "XRDS 6");
    EXPECT_EQ(forbidden->years, 50);
    EXPECT_EQ(forbidden->weakest, "XRDS 5");

    // The same inputs stay on the 2023 set. An aggregate of 40 mm exceeds the 32 mm limit, and the
    // 2023 set gives no allowance for it.
    in.classText = "XC1";
    in.ercText = "XRC 1";
    in.aggregate = 40;
    const auto undefined = calc::CalculateGoverningCover(in, cover);
    ASSERT_TRUE(undefined.has_value());
    EXPECT_EQ(undefined->key, "agregat_dodatak");
    EXPECT_EQ(undefined->subject, Input::Aggregate);
    // The limit of 32 is carried with the key, so a caller can word the rule without the message.
    EXPECT_EQ(undefined->limit, 32);
    EXPECT_EQ(undefined->setName, "EN 1992-1-1:2023 preporučene vrijednosti");
}

}  // namespace
