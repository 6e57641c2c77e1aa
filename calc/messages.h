#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/literal.h"

// The messages that stop a cover calculation (Windows-1250); FailureText (calc/failure.h) words
// each failure with them.
namespace calc::messages {

using namespace text::literals;

inline constexpr std::string_view kBadNumbers =
    "Unesite ispravne cijele brojeve za promjer armature i odstupanje!"_w;
inline constexpr std::string_view kDiameterRange = "Promjer šipke mora biti između 6 i 50 mm."_w;
inline constexpr std::string_view kDeltaCdevRange =
    "Odstupanje Delta c,dev mora biti između 0 i 20 mm (preporuka 10 mm)."_w;
inline constexpr std::string_view kNoClass = "Odaberite razred izloženosti!"_w;

inline constexpr std::string_view kOnlyChemicalOrAbrasion =
    "Popis razreda mora sadržavati barem jedan razred iz tablice 4.4N (X0, XC, XD, XS ili XF): XA i XM razredi nemaju vlastiti c_min,dur."_w;
inline constexpr std::string_view kBundleRange = "Broj šipki u snopu mora biti 2, 3 ili 4."_w;
inline constexpr std::string_view kBundleTooLarge =
    "Ekvivalentni promjer snopa veći je od 55 mm (EN 1992-1-1, 8.9.1)."_w;
inline constexpr std::string_view kAggregateRange =
    "Najveće zrno agregata mora biti između 4 i 125 mm."_w;
inline constexpr std::string_view kDuctText =
    "Zaštitna cijev natege zadaje se promjerom (npr. 60) ili stranicama (npr. 60x40), cijelim brojevima od 10 do 500 mm."_w;
inline constexpr std::string_view kTendonDiameter =
    "Promjer natege mora biti između 3 i 50 mm, s najviše jednom decimalom (npr. 15,7)."_w;
inline constexpr std::string_view kDcDurRange =
    "Dodaci Delta c_dur,gama, Delta c_dur,st i Delta c_dur,add moraju biti između 0 i 50 mm."_w;
inline constexpr std::string_view kLinkRange = "Promjer spona mora biti između 6 i 20 mm."_w;
inline constexpr std::string_view kDuctAndTendon =
    "Zadajte ili zaštitnu cijev (naknadno prednapinjanje) ili natege (prethodno prednapinjanje), ne oboje, i ne uz snop šipki."_w;

// The three-line message for a class outside the c_min,dur table.
std::string ClassNotInTable(std::string_view code);
// A class list item that is no class, quoted as typed.
std::string UnknownClass(std::string_view item);

// ASCII only: no Windows-1250 conversion (GCC 12 places a converted literal that only an
// inline variable uses in a section the linker may discard).
inline constexpr std::string_view kServiceLife = "Uporabni vijek mora biti 30, 50 ili 100 godina.";

// The messages of EN 1992-1-1:2023 (clause 6.5).
// An ERC text that cannot be read, quoted as typed; the message begins with kBadErcLead.
inline constexpr std::string_view kBadErcLead = "Razred otpornosti na izloženost „"_w;
std::string BadErc(std::string_view text);
// An XF class alone: no c_min,dur of its own.
std::string NoDurability2023(std::string_view code);
// An XC (chlorides false) or XD/XS class without its XRC or XRDS.
std::string MissingErc(std::string_view code, bool chlorides);
// A "–" cell: the class, the ERC, the table and column, and the weakest ERC allowed there
// (empty when the column allows none).
std::string ForbiddenErc(std::string_view code, std::string_view erc, bool chlorides,
                         std::int32_t column, std::string_view weakestAllowed);
// A c_min,b rule the set leaves undefined: what it is for and the key to fill. setName is the
// set's name (UTF-8); what and the message are Windows-1250.
std::string UndefinedRule(std::string_view setName, std::string_view what, std::string_view key);

}  // namespace calc::messages
