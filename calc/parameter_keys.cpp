/*
 * Holds the one table of parameter keys and the lookups over it. Each entry ties a JSON name to
 * the member it fills, which is built by Set for a member of DesignParameters or by Of2023 for a
 * member of its v2023 values. An entry also carries the key's kind, range, unit, clauses, label,
 * checks and place in a printed 2023 set. The 2004 keys come first and the 2023-only keys after
 * them, and agregat_dodatak and kabel_granica appear once per edition, told apart only by their
 * edition bits, so a lookup by name must also test KeyOfEdition. The printer and HasBuiltInValues
 * walk the same table, and an entry's kind must match the type its field variant holds, or the
 * printer's std::get throws std::bad_variant_access.
 */
#include "calc/parameter_keys.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "calc/governing.h"

#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;
using P = DesignParameters;
using V = Values2023;

// Builds a member that points into DesignParameters itself, whose null of2023 half makes
// KeyMember::Of read p.*set. T is deduced from the member pointer, so it picks which alternative
// of KeyField the entry holds; for example, an int32_t member gives KeyMember<std::int32_t>.
template <typename T>
constexpr KeyMember<T> Set(T P::*member) {
    return {member, nullptr};
}

// The counterpart for members of Values2023: set stays null, so Of reaches through p.v2023. Every
// entry of the table uses one of these two helpers, so no KeyMember there has both pointers null.
template <typename T>
constexpr KeyMember<T> Of2023(T V::*member) {
    return {nullptr, member};
}

// clang-format off
constexpr ParameterKey kKeys[] = {
    {.name = "naziv", .kind = KeyKind::Name, .editions = kKeyOfBoth, .field = Set(&P::naziv),
     .place2023 = 1},
    {.name = "izdanje", .kind = KeyKind::Edition, .editions = kKeyOfBoth, .field = Set(&P::izdanje),
     .place2023 = 2},
    {.name = "osnovni_razred", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::osnovniRazred), .low = 1, .high = 6, .clause2004 = "tablica 4.3N",
     .label = "osnovni razred konstrukcije (50 godina), S"},
    {.name = "vijek_100", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::vijek100), .low = 0, .high = 5, .clause2004 = "tablica 4.3N",
     .label = "vijek 100 godina, dodatni razredi konstrukcije"},
    {.name = "tablica_4_4N", .kind = KeyKind::ClassRows, .editions = kKeyOf2004,
     .field = Set(&P::tablica44N), .low = 0, .high = 200, .unit = "mm",
     .clause2004 = "tablica 4.4N", .label = "tablica 4.4N", .checks = kRisingRows},
    {.name = "tablica_4_5N", .kind = KeyKind::ClassRows, .editions = kKeyOf2004,
     .field = Set(&P::tablica45N), .low = 0, .high = 200, .unit = "mm",
     .clause2004 = "tablica 4.5N", .label = "tablica 4.5N", .checks = kRisingRows},
    {.name = "smanjenje_cvrstoca", .kind = KeyKind::StrengthClasses, .editions = kKeyOf2004,
     .field = Set(&P::smanjenjeCvrstoca), .clause2004 = "tablica 4.3N", .label = "tablica 4.3N",
     .checks = kNullIsNoReduction},
    {.name = "min_razred_betona", .kind = KeyKind::StrengthClasses, .editions = kKeyOf2004,
     .field = Set(&P::minRazredBetona), .clause2004 = "tablica E.1N", .label = "tablica E.1N",
     .checks = kChemicalCodes},
    {.name = "dc_dur_gama", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::dcDurGama), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "4.4.1.2(6)", .label = "Delta c_dur,gama"},
    {.name = "dc_dur_st", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::dcDurSt), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "4.4.1.2(7)", .label = "Delta c_dur,st"},
    {.name = "dc_dur_add", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::dcDurAdd), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "4.4.1.2(8)", .label = "Delta c_dur,add"},
    {.name = "dc_dev", .kind = KeyKind::Number, .editions = kKeyOfBoth,
     .field = Set(&P::dcDev), .low = 0, .high = 20, .unit = "mm",
     .clause2004 = "4.4.1.3(1)", .clause2023 = "tablica 6.7", .label = "Delta c,dev",
     .place2023 = 14},
    {.name = "k_podloga", .kind = KeyKind::Number, .editions = kKeyOfBoth,
     .field = Set(&P::kPodloga), .low = 0, .high = 200, .unit = "mm",
     .clause2004 = "4.4.1.3(4)", .clause2023 = "tablica 6.7",
     .label = "k1, betoniranje na podložni beton"_w, .place2023 = 16},
    {.name = "k_tlo", .kind = KeyKind::Number, .editions = kKeyOfBoth,
     .field = Set(&P::kTlo), .low = 0, .high = 200, .unit = "mm",
     .clause2004 = "4.4.1.3(4)", .clause2023 = "tablica 6.7",
     .label = "k2, betoniranje izravno na tlo", .place2023 = 17},
    {.name = "k_primjena", .kind = KeyKind::FoundationRule, .editions = kKeyOf2004,
     .field = Set(&P::kPrimjena), .clause2004 = "4.4.1.3(4)",
     .label = "k1/k2 se primjenjuju na"},
    {.name = "k_habanje", .kind = KeyKind::AbrasionValues, .editions = kKeyOfBoth,
     .field = Set(&P::kHabanje), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "4.4.1.2(13)", .clause2023 = "6.5.2.2", .label = "habanje",
     .place2023 = 13},
    {.name = "agregat_granica", .kind = KeyKind::Number, .editions = kKeyOfBoth,
     .field = Set(&P::agregatGranica), .low = 4, .high = 125, .unit = "mm",
     .clause2004 = "tablica 4.2", .clause2023 = "6.5.2.3",
     .label = "granica zrna agregata za dodatak c_min,b", .place2023 = 19},
    {.name = "agregat_dodatak", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::agregatDodatak), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "tablica 4.2", .label = "dodatak c_min,b za krupni agregat"},
    {.name = "neravna_povrsina", .kind = KeyKind::Number, .editions = kKeyOfBoth,
     .field = Set(&P::neravnaPovrsina), .low = 0, .high = 50, .unit = "mm",
     .clause2004 = "4.4.1.2(11)", .clause2023 = "tablica 6.7",
     .label = "dodatak za neravnu površinu"_w, .place2023 = 18},
    {.name = "kabel_granica", .kind = KeyKind::Number, .editions = kKeyOf2004,
     .field = Set(&P::kabelGranica), .low = 10, .high = 500, .unit = "mm",
     .clause2004 = "tablica 4.2", .label = "najveći c_min,b zaštitne cijevi"_w},
    // The keys of the 2023 edition alone.
    {.name = "tablica_6_3_50", .kind = KeyKind::ErcRows, .editions = kKeyOf2023,
     .field = Of2023(&V::tablica63Vijek50), .low = 0, .high = 200, .unit = "mm",
     .clause2023 = "tablica 6.3", .label = "tablica 6.3, 50 godina, XRC 0,5…7"_w,
     .checks = kRisingRows, .place2023 = 3},
    {.name = "tablica_6_3_100", .kind = KeyKind::ErcRows, .editions = kKeyOf2023,
     .field = Of2023(&V::tablica63Vijek100), .low = 0, .high = 200, .unit = "mm",
     .clause2023 = "tablica 6.3", .label = "tablica 6.3, 100 godina, XRC 0,5…7"_w,
     .checks = kRisingRows, .place2023 = 4},
    {.name = "tablica_6_4_50", .kind = KeyKind::ErcRows, .editions = kKeyOf2023,
     .field = Of2023(&V::tablica64Vijek50), .low = 0, .high = 200, .unit = "mm",
     .clause2023 = "tablica 6.4", .label = "tablica 6.4, 50 godina, XRDS 0,5…10"_w,
     .checks = kRisingRows | kChlorideRows, .place2023 = 5},
    {.name = "tablica_6_4_100", .kind = KeyKind::ErcRows, .editions = kKeyOf2023,
     .field = Of2023(&V::tablica64Vijek100), .low = 0, .high = 200, .unit = "mm",
     .clause2023 = "tablica 6.4", .label = "tablica 6.4, 100 godina, XRDS 0,5…10"_w,
     .checks = kRisingRows | kChlorideRows, .place2023 = 6},
    {.name = "x0_c_min_dur", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::x0CminDur), .low = 0, .high = 200, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "c_min,dur za X0", .place2023 = 7},
    {.name = "dc_min_30", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcMin30), .low = -50, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "Delta c_min,30", .place2023 = 8},
    {.name = "dc_min_exc", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcMinExc), .low = -50, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "Delta c_min,exc", .place2023 = 9},
    {.name = "dc_min_p", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcMinP), .low = -50, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "Delta c_min,p", .place2023 = 10},
    {.name = "dc_dur_red1", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcDurRed1), .low = -50, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "Delta c_dur,red1", .place2023 = 11},
    {.name = "dc_dur_red2", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcDurRed2), .low = -50, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.2", .label = "Delta c_dur,red2", .place2023 = 12},
    {.name = "dc_dev_kontrola", .kind = KeyKind::Number, .editions = kKeyOf2023,
     .field = Of2023(&V::dcDevKontrola), .low = 0, .high = 20, .unit = "mm",
     .clause2023 = "tablica 6.7", .label = "Delta c_dev uz sustav osiguranja kvalitete",
     .place2023 = 15},
    {.name = "kabel_granica", .kind = KeyKind::OptionalNumber, .editions = kKeyOf2023,
     .field = Of2023(&V::kabelGranica), .low = 10, .high = 500, .unit = "mm",
     .clause2023 = "6.5.2.3", .label = "najveći c_min,b zaštitne cijevi"_w, .place2023 = 21},
    {.name = "natega_uze_zica", .kind = KeyKind::Factor, .editions = kKeyOf2023,
     .field = Of2023(&V::nategaUzeZica), .low = 50, .high = 500, .unit = "x promjer",
     .clause2023 = "6.5.2.3", .label = "c_min,b natege (uže, glatka žica)"_w, .place2023 = 22},
    {.name = "natega_profilirana", .kind = KeyKind::Factor, .editions = kKeyOf2023,
     .field = Of2023(&V::nategaProfilirana), .low = 50, .high = 500, .unit = "x promjer",
     .clause2023 = "6.5.2.3", .label = "c_min,b natege (profilirana žica)"_w, .place2023 = 23},
    {.name = "agregat_dodatak", .kind = KeyKind::OptionalNumber, .editions = kKeyOf2023,
     .field = Of2023(&V::agregatDodatak), .low = 0, .high = 50, .unit = "mm",
     .clause2023 = "6.5.2.3", .label = "dodatak c_min,b za krupni agregat", .place2023 = 20},
};
// clang-format on

}  // namespace

// The span covers the whole array, with both editions' keys and both copies of a duplicated name,
// so callers filter with KeyOfEdition. The array is static, so pointers into it stay valid for the
// program's life.
std::span<const ParameterKey> ParameterKeys() {
    return kKeys;
}

// Any edition other than 2023 is tested against the 2004 bit. dc_dev has kKeyOfBoth (3), so 3 & 2
// and 3 & 1 are both nonzero and it belongs to both editions. osnovni_razred has kKeyOf2004 (1),
// so for izdanje 2023 the test is 1 & 2 = 0, which is false.
bool KeyOfEdition(const ParameterKey& key, std::int32_t izdanje) {
    return (key.editions & (izdanje == kEdition2023 ? kKeyOf2023 : kKeyOf2004)) != 0;
}

// Linear scan in table order that returns the first entry matching both name and edition. For
// "kabel_granica" with izdanje 2023, the first entry (bit 1) fails the edition test and the later
// one with the optional 2023 member is returned; with izdanje 2004 the first one is. An unknown
// name, or a key only of the other edition, gives null.
const ParameterKey* FindParameterKey(std::string_view name, std::int32_t izdanje) {
    for (const ParameterKey& key : kKeys) {
        if (key.name == name && KeyOfEdition(key, izdanje)) {
            return &key;
        }
    }
    return nullptr;
}

// The visitor runs on whichever KeyMember the field holds and compares the two members with T's
// own ==. Maps compare every code and row, and optionals compare equal when both are empty, so a
// 2023 cell left null in both sets counts as the same.
bool SameValue(const ParameterKey& key, const DesignParameters& a, const DesignParameters& b) {
    return std::visit([&](const auto& member) { return member.Of(a) == member.Of(b); }, key.field);
}

// Every value other than OnCnom gives "c_min".
std::string_view FoundationRuleName(FoundationRule rule) {
    return rule == FoundationRule::OnCnom ? "c_nom" : "c_min";
}

// The array is built once, on the first call, and kept in a function-local static, so the returned
// span stays valid. Its size is the sum of the two lists: exposure codes fill the front and
// chemical codes the rest, which is the order CodesInOrder filters by.
std::span<const std::string_view> TableCodeOrder() {
    static const auto codes = [] {
        std::array<std::string_view, kExposureClasses.size() + kChemicalClasses.size()> all{};
        // std::copy returns the position just past the last exposure code, which is where the
        // chemical codes start.
        const auto end = std::copy(kExposureClasses.begin(), kExposureClasses.end(), all.begin());
        std::copy(kChemicalClasses.begin(), kChemicalClasses.end(), end);
        return all;
    }();
    return codes;
}

}  // namespace calc
