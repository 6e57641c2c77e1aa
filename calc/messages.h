#pragma once

#include <string>
#include <string_view>

#include "text/literal.h"

// The messages that stop a cover calculation (Windows-1250).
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

}  // namespace calc::messages
