// The JSON form of a design parameter set: reading a file over the built-in set, printing a
// whole set, and the list of values that differ from the built-in set.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/governing.h"
#include "calc/parameters.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// A value that the reader refuses; what() is the Windows-1250 message without the file name.
struct Refusal {
    std::string key;
    std::string code;  // class code, or empty
    std::string what;
};

[[noreturn]] void Refuse(std::string_view key, std::string_view code, std::string_view what) {
    throw Refusal{std::string(key), std::string(code), std::string(what)};
}

bool IsKnownCode(std::string_view code, bool withChemical) {
    return IsExposureClass(code) || (withChemical && IsChemicalClass(code));
}

// The cylinder and cube strengths in MPa of "C30/37": C, 1..200 MPa, "/", 1..250 MPa; nothing
// for a text of another form.
std::optional<std::pair<int, int>> StrengthsOf(std::string_view s) {
    const auto slash = s.find('/');
    if (s.size() < 4 || s[0] != 'C' || slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto number = [](std::string_view digits, int max) {
        if (digits.empty() || digits.size() > 3 || digits[0] == '0') {
            return -1;
        }
        int value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') {
                return -1;
            }
            value = value * 10 + (c - '0');
        }
        return value <= max ? value : -1;
    };
    const int cylinder = number(s.substr(1, slash - 1), 200);
    const int cube = number(s.substr(slash + 1), 250);
    if (cylinder < 0 || cube < 0) {
        return std::nullopt;
    }
    return std::pair{cylinder, cube};
}

std::int32_t WholeNumber(const Json& v, std::string_view key, std::string_view code, int low,
                         int high) {
    if (!v.is_number_integer()) {
        Refuse(key, code, "vrijednost mora biti cijeli broj"_w);
    }
    // An unsigned number above the signed range is out of range, not read as a negative one.
    const bool fits = !v.is_number_unsigned() || v.get<std::uint64_t>() <= std::uint64_t(high);
    const auto value = v.get<std::int64_t>();
    if (!fits || value < low || value > high) {
        Refuse(key, code,
               std::string("vrijednost mora biti između "_w) + std::to_string(low) + " i " +
                   std::to_string(high));
    }
    return static_cast<std::int32_t>(value);
}

const Json& Object(const Json& v, std::string_view key) {
    if (!v.is_object()) {
        Refuse(key, "", "vrijednost mora biti JSON objekt s oznakama razreda"_w);
    }
    return v;
}

std::string Code(const std::string& utf8Key, std::string_view key, bool withChemical) {
    const std::string code = text::Utf8ToCp1250(utf8Key);
    if (!IsKnownCode(code, withChemical)) {
        Refuse(key, code, "nepoznat razred izloženosti"_w);
    }
    return code;
}

void ReadTable(const Json& v, std::string_view key, std::map<std::string, ClassRow>& table) {
    for (const auto& [utf8Code, row] : Object(v, key).items()) {
        const std::string code = Code(utf8Code, key, false);
        if (!row.is_array() || row.size() != 6) {
            Refuse(key, code, "potrebno je točno šest vrijednosti, S1 do S6"_w);
        }
        ClassRow values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = WholeNumber(row[i], key, code, 0, 200);
            if (i > 0 && values[i] < values[i - 1]) {
                Refuse(key, code, "vrijednosti od S1 do S6 ne smiju padati"_w);
            }
        }
        table[code] = values;
    }
}

void ReadStrengths(const Json& v, std::string_view key, bool withChemical, bool nullAllowed,
                   std::map<std::string, std::string>& classes) {
    for (const auto& [utf8Code, value] : Object(v, key).items()) {
        const std::string code = Code(utf8Code, key, withChemical);
        if (nullAllowed && value.is_null()) {
            classes.erase(code);
            continue;
        }
        const auto strengths =
            value.is_string() ? StrengthsOf(value.get<std::string>()) : std::nullopt;
        if (!strengths) {
            Refuse(
                key, code,
                nullAllowed
                    ? "vrijednost mora biti razred čvrstoće oblika \"C30/37\" ili null (bez smanjenja)"_w
                    : "vrijednost mora biti razred čvrstoće oblika \"C30/37\""_w);
        }
        // Every class of EN 206 (Table 3.1: C12/15 … C90/105) has the larger cube strength.
        if (strengths->second <= strengths->first) {
            Refuse(key, code,
                   "razred čvrstoće mora imati čvrstoću kocke veću od čvrstoće valjka (npr. "
                   "C30/37)"_w);
        }
        classes[code] = value.get<std::string>();
    }
}

void ReadAbrasion(const Json& v, std::array<std::int32_t, 3>& k) {
    for (const auto& [utf8Code, value] : Object(v, "k_habanje").items()) {
        const std::string code = text::Utf8ToCp1250(utf8Code);
        const auto it = std::find(kAbrasionClasses.begin(), kAbrasionClasses.end(), code);
        if (it == kAbrasionClasses.end()) {
            Refuse("k_habanje", code, "nepoznat razred habanja (dopušteni XM1, XM2, XM3)"_w);
        }
        k[static_cast<std::size_t>(it - kAbrasionClasses.begin())] =
            WholeNumber(value, "k_habanje", code, 0, 50);
    }
}

void ReadFoundationRule(const Json& v, FoundationRule& rule) {
    if (v == "c_min") {
        rule = FoundationRule::OnCmin;
    } else if (v == "c_nom") {
        rule = FoundationRule::OnCnom;
    } else {
        Refuse("k_primjena", "", "vrijednost mora biti \"c_min\" ili \"c_nom\""_w);
    }
}

// The codes of the columns of Table 6.3 (XC) or 6.4 (XD, XS).
bool IsErcTableCode(std::string_view code, bool chlorides) {
    return IsExposureClass(code) && code.size() == 3 &&
           (chlorides ? (code[1] == 'D' || code[1] == 'S') : code[1] == 'C');
}

// A row of Table 6.3 or 6.4: one value a class of resistance, null for a "–" cell; the values
// never fall, and a "–" cell is followed by "–" cells only.
void ReadErcTable(const Json& v, std::string_view key, bool chlorides, std::size_t size,
                  std::map<std::string, ErcRow>& table) {
    for (const auto& [utf8Code, row] : Object(v, key).items()) {
        const std::string code = text::Utf8ToCp1250(utf8Code);
        if (!IsErcTableCode(code, chlorides)) {
            Refuse(key, code,
                   chlorides ? "razred nije u tablici 6.4 (XD1 do XD3, XS1 do XS3)"_w
                             : "razred nije u tablici 6.3 (XC1 do XC4)"_w);
        }
        if (!row.is_array() || row.size() != size) {
            Refuse(key, code,
                   chlorides ? "potrebno je točno deset vrijednosti, XRDS 0,5 do XRDS 10"_w
                             : "potrebno je točno osam vrijednosti, XRC 0,5 do XRC 7"_w);
        }
        ErcRow values;
        for (const auto& cell : row) {
            if (cell.is_null()) {
                values.emplace_back();
                continue;
            }
            const std::int32_t value = WholeNumber(cell, key, code, 0, 200);
            if (!values.empty() && (!values.back() || value < *values.back())) {
                Refuse(key, code,
                       "vrijednosti ne smiju padati, a iza „null“ (–) slijedi samo null"_w);
            }
            values.emplace_back(value);
        }
        table[code] = values;
    }
}

// A whole number or null (a rule the set leaves undefined).
std::optional<std::int32_t> OptionalNumber(const Json& v, std::string_view key, int low, int high) {
    if (v.is_null()) {
        return std::nullopt;
    }
    return WholeNumber(v, key, "", low, high);
}

// A factor of the diameter with at most two decimals (1.5), in hundredths, or null.
std::optional<std::int32_t> OptionalFactor(const Json& v, std::string_view key) {
    if (v.is_null()) {
        return std::nullopt;
    }
    const double hundredths = v.is_number() ? v.get<double>() * 100.0 : -1.0;
    const auto whole = static_cast<std::int32_t>(hundredths + 0.5);
    if (!v.is_number() || hundredths < 50.0 - 1e-6 || hundredths > 500.0 + 1e-6 ||
        std::abs(hundredths - whole) > 1e-6) {
        Refuse(key, "",
               "vrijednost mora biti broj od 0,5 do 5 s najviše dvije decimale (npr. 1.5) ili "
               "null"_w);
    }
    return whole;
}

// The keys of the 2023 edition alone; false for any other key.
bool ApplyKey2023(const std::string& key, const Json& v, Values2023& e) {
    using Number = std::pair<std::int32_t Values2023::*, std::array<int, 2>>;
    static const std::map<std::string, Number> numbers = {
        {"x0_c_min_dur", {&Values2023::x0CminDur, {0, 200}}},
        {"dc_min_30", {&Values2023::dcMin30, {-50, 50}}},
        {"dc_min_exc", {&Values2023::dcMinExc, {-50, 50}}},
        {"dc_min_p", {&Values2023::dcMinP, {-50, 50}}},
        {"dc_dur_red1", {&Values2023::dcDurRed1, {-50, 50}}},
        {"dc_dur_red2", {&Values2023::dcDurRed2, {-50, 50}}},
        {"dc_dev_kontrola", {&Values2023::dcDevKontrola, {0, 20}}},
    };
    if (const auto it = numbers.find(key); it != numbers.end()) {
        e.*(it->second.first) = WholeNumber(v, key, "", it->second.second[0], it->second.second[1]);
    } else if (key == "tablica_6_3_50" || key == "tablica_6_3_100") {
        ReadErcTable(v, key, false, kXrcTenths.size(),
                     key == "tablica_6_3_50" ? e.tablica63Vijek50 : e.tablica63Vijek100);
    } else if (key == "tablica_6_4_50" || key == "tablica_6_4_100") {
        ReadErcTable(v, key, true, kXrdsTenths.size(),
                     key == "tablica_6_4_50" ? e.tablica64Vijek50 : e.tablica64Vijek100);
    } else if (key == "kabel_granica") {
        e.kabelGranica = OptionalNumber(v, key, 10, 500);
    } else if (key == "agregat_dodatak") {
        e.agregatDodatak = OptionalNumber(v, key, 0, 50);
    } else if (key == "natega_uze_zica") {
        e.nategaUzeZica = OptionalFactor(v, key);
    } else if (key == "natega_profilirana") {
        e.nategaProfilirana = OptionalFactor(v, key);
    } else {
        return false;
    }
    return true;
}

// The keys of the 2004 edition alone (Tables 4.3N to 4.5N, E.1N, the Delta c_dur terms, where
// k1/k2 apply, the aggregate addition and the duct cap as whole numbers).
bool IsKey2004(std::string_view key) {
    for (const std::string_view k :
         {"osnovni_razred", "vijek_100", "tablica_4_4N", "tablica_4_5N", "smanjenje_cvrstoca",
          "min_razred_betona", "dc_dur_gama", "dc_dur_st", "dc_dur_add", "k_primjena"}) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

// The keys of the 2023 edition alone.
bool IsKey2023(std::string_view key) {
    for (const std::string_view k :
         {"tablica_6_3_50", "tablica_6_3_100", "tablica_6_4_50", "tablica_6_4_100", "x0_c_min_dur",
          "dc_min_30", "dc_min_exc", "dc_min_p", "dc_dur_red1", "dc_dur_red2", "dc_dev_kontrola",
          "natega_uze_zica", "natega_profilirana"}) {
        if (key == k) {
            return true;
        }
    }
    return false;
}

// The edition a file asks for ("izdanje"), 2004 without the key.
std::int32_t EditionOf(const Json& root) {
    const auto it = root.find("izdanje");
    if (it == root.end()) {
        return kEdition2004;
    }
    if (!it->is_number_integer() || (*it != Json(kEdition2004) && *it != Json(kEdition2023))) {
        Refuse("izdanje", "", "vrijednost mora biti 2004 ili 2023"_w);
    }
    return it->get<std::int32_t>();
}

void ReadName(const Json& v, std::string& name) {
    if (!v.is_string() || v.get<std::string>().empty()) {
        Refuse("naziv", "", "vrijednost mora biti neprazan tekst"_w);
    }
    name = v.get<std::string>();
}

// The keys of the 2004 form: every key of a 2004 set, and those a 2023 set shares with it.
void ApplySharedKey(const std::string& key, const Json& v, DesignParameters& p) {
    using Number = std::pair<std::int32_t DesignParameters::*, std::array<int, 2>>;
    static const std::map<std::string, Number> numbers = {
        {"osnovni_razred", {&DesignParameters::osnovniRazred, {1, 6}}},
        {"vijek_100", {&DesignParameters::vijek100, {0, 5}}},
        {"dc_dur_gama", {&DesignParameters::dcDurGama, {0, 50}}},
        {"dc_dur_st", {&DesignParameters::dcDurSt, {0, 50}}},
        {"dc_dur_add", {&DesignParameters::dcDurAdd, {0, 50}}},
        {"dc_dev", {&DesignParameters::dcDev, {0, 20}}},
        {"k_podloga", {&DesignParameters::kPodloga, {0, 200}}},
        {"k_tlo", {&DesignParameters::kTlo, {0, 200}}},
        {"agregat_granica", {&DesignParameters::agregatGranica, {4, 125}}},
        {"agregat_dodatak", {&DesignParameters::agregatDodatak, {0, 50}}},
        {"neravna_povrsina", {&DesignParameters::neravnaPovrsina, {0, 50}}},
        {"kabel_granica", {&DesignParameters::kabelGranica, {10, 500}}},
    };
    if (const auto it = numbers.find(key); it != numbers.end()) {
        p.*(it->second.first) = WholeNumber(v, key, "", it->second.second[0], it->second.second[1]);
    } else if (key == "naziv") {
        ReadName(v, p.naziv);
    } else if (key == "tablica_4_4N") {
        ReadTable(v, key, p.tablica44N);
    } else if (key == "tablica_4_5N") {
        ReadTable(v, key, p.tablica45N);
    } else if (key == "smanjenje_cvrstoca") {
        ReadStrengths(v, key, false, true, p.smanjenjeCvrstoca);
    } else if (key == "min_razred_betona") {
        ReadStrengths(v, key, true, false, p.minRazredBetona);
    } else if (key == "k_primjena") {
        ReadFoundationRule(v, p.kPrimjena);
    } else if (key == "k_habanje") {
        ReadAbrasion(v, p.kHabanje);
    } else {
        Refuse(text::Utf8ToCp1250(key), "", "nepoznat ključ"_w);
    }
}

// Every key of the file with its reader, in the order the set is printed; a key of the other
// edition is refused, naming the edition it belongs to.
void ApplyKey(const std::string& key, const Json& v, DesignParameters& p) {
    if (key == "izdanje") {
        return;  // read first, by EditionOf
    }
    if (p.izdanje == kEdition2023) {
        if (IsKey2004(key)) {
            Refuse(key, "", "ključ vrijedi samo za izdanje 2004 (skup ima \"izdanje\": 2023)"_w);
        }
        if (ApplyKey2023(key, v, p.v2023)) {
            return;
        }
    } else if (IsKey2023(key)) {
        Refuse(key, "", "ključ vrijedi samo za izdanje 2023 (dodajte \"izdanje\": 2023)"_w);
    }
    ApplySharedKey(key, v, p);
}

std::string FileMessage(std::string_view name, std::string_view rest) {
    return std::string("Datoteka parametara „"_w) + std::string(name) + std::string("“: "_w) +
           std::string(rest);
}

std::string RefusalMessage(std::string_view name, const Refusal& r) {
    // Built from named views: clang 14 crashes on a converted literal that initialises a
    // string variable in place.
    constexpr std::string_view open = "ključ „"_w;
    constexpr std::string_view close = "“"_w;
    std::string where;
    where.append(open).append(r.key).append(close);
    if (!r.code.empty()) {
        where += ", razred " + r.code;
    }
    return FileMessage(name, where + ": " + r.what + ".");
}

// The name of a set whose file changes values without naming them: its file name without the
// folders, e.g. "datoteka skup.json" (reports quote a set's name themselves).
std::string FileSetName(std::string_view name) {
    const auto slash = name.find_last_of('/');
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return std::string("datoteka ").append(file);
}

// A set that changes values must not go by the built-in set's name, which reads as "the
// recommended values"; without a name it takes its file's.
void NameChangedSet(const Json& root, std::string_view name, DesignParameters& p) {
    if (HasBuiltInValues(p)) {
        return;
    }
    if (!root.contains("naziv")) {
        p.naziv = FileSetName(name);
    } else if (p.naziv == BuiltInParameters().naziv ||
               p.naziv == EditionParameters(kEdition2004)->naziv ||
               p.naziv == EditionParameters(kEdition2023)->naziv) {
        Refuse("naziv", "", "skup s vrijednostima različitim od preporučenih treba drugi naziv"_w);
    }
}

// Line and column (both from 1) of the last byte the parser read before it stopped (nlohmann
// counts the bytes read, so offset is that byte's position from 1).
std::string Position(std::string_view bytes, std::size_t offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    const std::size_t end = std::min(offset > 0 ? offset - 1 : 0, bytes.size());
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "redak " + std::to_string(line) + ", stupac " + std::to_string(column);
}

std::string_view RuleKey(FoundationRule rule) {
    return rule == FoundationRule::OnCnom ? "c_nom" : "c_min";
}

// The codes of a table in the window's order.
template <typename Map>
std::vector<std::string> CodesInOrder(const Map& map) {
    std::vector<std::string> codes;
    for (const auto code : kExposureClasses) {
        codes.emplace_back(code);
    }
    for (const auto code : kChemicalClasses) {
        codes.emplace_back(code);
    }
    std::erase_if(codes, [&](const std::string& c) { return !map.contains(c); });
    return codes;
}

OrderedJson TableJson(const std::map<std::string, ClassRow>& table) {
    OrderedJson out = OrderedJson::object();
    for (const auto& code : CodesInOrder(table)) {
        out[code] = table.at(code);
    }
    return out;
}

std::string RowText(const ClassRow& row) {
    std::string t;
    for (const auto v : row) {
        t += (t.empty() ? "" : ", ") + std::to_string(v);
    }
    return t + " mm";
}

OrderedJson Optional(const std::optional<std::int32_t>& v) {
    return v ? OrderedJson(*v) : OrderedJson(nullptr);
}

OrderedJson Factor(const std::optional<std::int32_t>& hundredths) {
    if (!hundredths) {
        return OrderedJson(nullptr);
    }
    if (*hundredths % 100 == 0) {
        return OrderedJson(*hundredths / 100);
    }
    return OrderedJson(*hundredths / 100.0);
}

OrderedJson ErcTableJson(const std::map<std::string, ErcRow>& table) {
    OrderedJson out = OrderedJson::object();
    for (const auto& code : CodesInOrder(table)) {
        OrderedJson row = OrderedJson::array();
        for (const auto& cell : table.at(code)) {
            row.push_back(Optional(cell));
        }
        out[code] = row;
    }
    return out;
}

// The keys of a 2023 set after its name, in the order the reader knows them.
void Add2023Keys(const DesignParameters& p, OrderedJson& j) {
    const Values2023& e = p.v2023;
    j["izdanje"] = p.izdanje;
    j["tablica_6_3_50"] = ErcTableJson(e.tablica63Vijek50);
    j["tablica_6_3_100"] = ErcTableJson(e.tablica63Vijek100);
    j["tablica_6_4_50"] = ErcTableJson(e.tablica64Vijek50);
    j["tablica_6_4_100"] = ErcTableJson(e.tablica64Vijek100);
    j["x0_c_min_dur"] = e.x0CminDur;
    j["dc_min_30"] = e.dcMin30;
    j["dc_min_exc"] = e.dcMinExc;
    j["dc_min_p"] = e.dcMinP;
    j["dc_dur_red1"] = e.dcDurRed1;
    j["dc_dur_red2"] = e.dcDurRed2;
    j["k_habanje"] = {{"XM1", p.kHabanje[0]}, {"XM2", p.kHabanje[1]}, {"XM3", p.kHabanje[2]}};
    j["dc_dev"] = p.dcDev;
    j["dc_dev_kontrola"] = e.dcDevKontrola;
    j["k_podloga"] = p.kPodloga;
    j["k_tlo"] = p.kTlo;
    j["neravna_povrsina"] = p.neravnaPovrsina;
    j["agregat_granica"] = p.agregatGranica;
    j["agregat_dodatak"] = Optional(e.agregatDodatak);
    j["kabel_granica"] = Optional(e.kabelGranica);
    j["natega_uze_zica"] = Factor(e.nategaUzeZica);
    j["natega_profilirana"] = Factor(e.nategaProfilirana);
}

std::string Layout(const OrderedJson& j);

std::string CellText(const std::optional<std::int32_t>& cell) {
    return cell ? std::to_string(*cell) : std::string("–"_w);
}

std::string ErcRowText(const ErcRow& row) {
    std::string t;
    for (const auto& cell : row) {
        t += (t.empty() ? "" : ", ") + CellText(cell);
    }
    return t + " mm";
}

// The factor of a tendon's c_min,b in hundredths as "1,5 x promjer", or "nije zadano".
std::string FactorText(const std::optional<std::int32_t>& hundredths) {
    if (!hundredths) {
        return "nije zadano";
    }
    std::string t = std::to_string(*hundredths / 100);
    if (*hundredths % 100 != 0) {
        t += "," + std::to_string(*hundredths % 100 / 10);
        if (*hundredths % 10 != 0) {
            t += std::to_string(*hundredths % 10);
        }
    }
    return t + " x promjer";
}

std::string OptionalText(const std::optional<std::int32_t>& mm) {
    return mm ? std::to_string(*mm) + " mm" : std::string("nije zadano");
}

// The lines of the 2023 values of p (mine) that differ from the 2023 built-in set (theirs).
void Add2023Differences(const Values2023& mine, const Values2023& theirs,
                        std::vector<std::string>& lines) {
    const auto table = [&](std::map<std::string, ErcRow> Values2023::*field,
                           std::string_view name) {
        for (const auto& code : CodesInOrder(mine.*field)) {
            const auto other = (theirs.*field).find(code);
            if (other == (theirs.*field).end() || other->second != (mine.*field).at(code)) {
                lines.push_back(std::string(name) + ", " + code + ": " +
                                ErcRowText((mine.*field).at(code)));
            }
        }
    };
    table(&Values2023::tablica63Vijek50, "tablica 6.3, 50 godina, XRC 0,5…7"_w);
    table(&Values2023::tablica63Vijek100, "tablica 6.3, 100 godina, XRC 0,5…7"_w);
    table(&Values2023::tablica64Vijek50, "tablica 6.4, 50 godina, XRDS 0,5…10"_w);
    table(&Values2023::tablica64Vijek100, "tablica 6.4, 100 godina, XRDS 0,5…10"_w);
    const std::pair<std::int32_t Values2023::*, std::string_view> numbers[] = {
        {&Values2023::x0CminDur, "c_min,dur za X0"},
        {&Values2023::dcMin30, "Delta c_min,30"},
        {&Values2023::dcMinExc, "Delta c_min,exc"},
        {&Values2023::dcMinP, "Delta c_min,p"},
        {&Values2023::dcDurRed1, "Delta c_dur,red1"},
        {&Values2023::dcDurRed2, "Delta c_dur,red2"},
        {&Values2023::dcDevKontrola, "Delta c_dev uz sustav osiguranja kvalitete"}};
    for (const auto& [field, label] : numbers) {
        if (mine.*field != theirs.*field) {
            lines.push_back(std::string(label) + " = " + std::to_string(mine.*field) + " mm");
        }
    }
    const std::tuple<std::optional<std::int32_t> Values2023::*, std::string_view, bool> rules[] = {
        {&Values2023::kabelGranica, "najveći c_min,b zaštitne cijevi"_w, false},
        {&Values2023::nategaUzeZica, "c_min,b natege (uže, glatka žica)"_w, true},
        {&Values2023::nategaProfilirana, "c_min,b natege (profilirana žica)"_w, true},
        {&Values2023::agregatDodatak, "dodatak c_min,b za krupni agregat", false}};
    for (const auto& [field, label, factor] : rules) {
        if (mine.*field != theirs.*field) {
            lines.push_back(std::string(label) + " = " +
                            (factor ? FactorText(mine.*field) : OptionalText(mine.*field)));
        }
    }
}

}  // namespace

std::string PrintParameters(const DesignParameters& p) {
    OrderedJson j = OrderedJson::object();
    j["naziv"] = p.naziv;
    if (p.izdanje == kEdition2023) {
        Add2023Keys(p, j);
        return Layout(j);
    }
    j["osnovni_razred"] = p.osnovniRazred;
    j["vijek_100"] = p.vijek100;
    j["tablica_4_4N"] = TableJson(p.tablica44N);
    j["tablica_4_5N"] = TableJson(p.tablica45N);
    OrderedJson reduction = OrderedJson::object();
    for (const auto code : kExposureClasses) {
        const auto it = p.smanjenjeCvrstoca.find(std::string(code));
        reduction[std::string(code)] =
            it == p.smanjenjeCvrstoca.end() ? OrderedJson(nullptr) : OrderedJson(it->second);
    }
    j["smanjenje_cvrstoca"] = reduction;
    OrderedJson minimum = OrderedJson::object();
    for (const auto& code : CodesInOrder(p.minRazredBetona)) {
        minimum[code] = p.minRazredBetona.at(code);
    }
    j["min_razred_betona"] = minimum;
    j["dc_dur_gama"] = p.dcDurGama;
    j["dc_dur_st"] = p.dcDurSt;
    j["dc_dur_add"] = p.dcDurAdd;
    j["dc_dev"] = p.dcDev;
    j["k_podloga"] = p.kPodloga;
    j["k_tlo"] = p.kTlo;
    j["k_primjena"] = RuleKey(p.kPrimjena);
    j["k_habanje"] = {{"XM1", p.kHabanje[0]}, {"XM2", p.kHabanje[1]}, {"XM3", p.kHabanje[2]}};
    j["agregat_granica"] = p.agregatGranica;
    j["agregat_dodatak"] = p.agregatDodatak;
    j["neravna_povrsina"] = p.neravnaPovrsina;
    j["kabel_granica"] = p.kabelGranica;
    return Layout(j);
}

namespace {

std::string Layout(const OrderedJson& j) {
    // Two-space indentation, a table row on one line.
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : j.items()) {
        out += std::string(first ? "" : ",\n") + "  " + OrderedJson(key).dump() + ": ";
        first = false;
        if (!value.is_object()) {
            out += value.dump();
            continue;
        }
        out += "{\n";
        bool firstRow = true;
        for (const auto& [code, row] : value.items()) {
            out += std::string(firstRow ? "" : ",\n") + "    " + OrderedJson(code).dump() + ": " +
                   row.dump(-1, ' ', false);
            firstRow = false;
        }
        out += "\n  }";
    }
    return out + "\n}\n";
}

}  // namespace

std::vector<std::string> ParameterDifferences(const DesignParameters& p) {
    const DesignParameters& b = EditionBase(p.izdanje);
    std::vector<std::string> lines;
    const auto number = [&](std::int32_t DesignParameters::*field, std::string_view label,
                            std::string_view unit) {
        if (p.*field != b.*field) {
            lines.push_back(std::string(label) + " = " + std::to_string(p.*field) +
                            std::string(unit));
        }
    };
    number(&DesignParameters::osnovniRazred, "osnovni razred konstrukcije (50 godina), S"_w, "");
    number(&DesignParameters::vijek100, "vijek 100 godina, dodatni razredi konstrukcije"_w, "");
    const auto table = [&](const std::map<std::string, ClassRow>& mine,
                           const std::map<std::string, ClassRow>& theirs, std::string_view name) {
        for (const auto& code : CodesInOrder(mine)) {
            if (!theirs.contains(code) || theirs.at(code) != mine.at(code)) {
                lines.push_back(std::string(name) + ", " + code + std::string(": S1…S6 = "_w) +
                                RowText(mine.at(code)));
            }
        }
    };
    table(p.tablica44N, b.tablica44N, "tablica 4.4N");
    table(p.tablica45N, b.tablica45N, "tablica 4.5N");
    for (const auto code : kExposureClasses) {
        const std::string c(code);
        const auto mine = p.smanjenjeCvrstoca.find(c);
        const auto theirs = b.smanjenjeCvrstoca.find(c);
        const std::string mineText = mine == p.smanjenjeCvrstoca.end() ? "" : mine->second;
        const std::string theirText = theirs == b.smanjenjeCvrstoca.end() ? "" : theirs->second;
        if (mineText != theirText) {
            lines.push_back("tablica 4.3N, " + c + ": " +
                            (mineText.empty() ? std::string("bez smanjenja razreda konstrukcije")
                                              : "smanjenje od razreda " + mineText));
        }
    }
    for (const auto& code : CodesInOrder(p.minRazredBetona)) {
        const auto theirs = b.minRazredBetona.find(code);
        if (theirs == b.minRazredBetona.end() || theirs->second != p.minRazredBetona.at(code)) {
            lines.push_back("tablica E.1N, " + code + ": " + p.minRazredBetona.at(code));
        }
    }
    number(&DesignParameters::dcDurGama, "Delta c_dur,gama", " mm");
    number(&DesignParameters::dcDurSt, "Delta c_dur,st", " mm");
    number(&DesignParameters::dcDurAdd, "Delta c_dur,add", " mm");
    number(&DesignParameters::dcDev, "Delta c,dev", " mm");
    number(&DesignParameters::kPodloga, "k1, betoniranje na podložni beton"_w, " mm");
    number(&DesignParameters::kTlo, "k2, betoniranje izravno na tlo", " mm");
    if (p.kPrimjena != b.kPrimjena) {
        lines.push_back(std::string("k1/k2 se primjenjuju na ") +
                        std::string(RuleKey(p.kPrimjena)));
    }
    for (std::size_t i = 0; i < p.kHabanje.size(); ++i) {
        if (p.kHabanje[i] != b.kHabanje[i]) {
            lines.push_back("habanje " + std::string(kAbrasionClasses[i]) +
                            ", k = " + std::to_string(p.kHabanje[i]) + " mm");
        }
    }
    number(&DesignParameters::agregatGranica, "granica zrna agregata za dodatak c_min,b", " mm");
    number(&DesignParameters::agregatDodatak, "dodatak c_min,b za krupni agregat", " mm");
    number(&DesignParameters::neravnaPovrsina, "dodatak za neravnu površinu"_w, " mm");
    number(&DesignParameters::kabelGranica, "najveći c_min,b zaštitne cijevi"_w, " mm");
    if (p.izdanje == kEdition2023) {
        Add2023Differences(p.v2023, b.v2023, lines);
    }
    return lines;
}

// A key named twice in one object of the file: the JSON reader would keep the last value and
// drop the first without a word. Walks the file once more through the SAX interface, the bytes
// read through an iterator that remembers the last one read, which at a key is the key's
// closing quote; from it the line of each key.
class DuplicateKeyFinder final : public nlohmann::json_sax<Json> {
public:
    explicit DuplicateKeyFinder(const char* const* lastRead, const char* begin)
        : lastRead_(lastRead), begin_(begin) {}

    // The first key found twice: {key path from the top, first line, second line}.
    struct Found {
        std::vector<std::string> path;
        std::size_t firstLine = 0;
        std::size_t secondLine = 0;
    };
    const std::optional<Found>& Result() const { return found_; }

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        levels_.push_back({});
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        levels_.push_back({{}, {}, true});
        return true;
    }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override {
        Level& level = levels_.back();
        const std::size_t line = LineOf(*lastRead_);
        const auto [seen, fresh] = level.lines.emplace(key, line);
        level.key = key;
        if (!fresh) {
            found_ = Found{Path(), seen->second, line};
            return false;
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    struct Level {
        std::map<std::string, std::size_t> lines;  // each key of the object and its line
        std::string key;                           // the key whose value is being read
        bool array = false;
    };

    bool Value() { return true; }
    bool Close() {
        levels_.pop_back();
        return true;
    }
    std::vector<std::string> Path() const {
        std::vector<std::string> path;
        for (const Level& level : levels_) {
            if (!level.array) {
                path.push_back(level.key);
            }
        }
        return path;
    }
    std::size_t LineOf(const char* at) const {
        return 1 + static_cast<std::size_t>(std::count(begin_, at, '\n'));
    }

    const char* const* lastRead_;
    const char* begin_;
    std::vector<Level> levels_;
    std::optional<Found> found_;
};

// A byte iterator over the file that notes the last byte read.
class NotingIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    NotingIterator(const char* at, const char** lastRead) : at_(at), lastRead_(lastRead) {}
    reference operator*() const {
        *lastRead_ = at_;
        return *at_;
    }
    NotingIterator& operator++() {
        ++at_;
        return *this;
    }
    NotingIterator operator++(int) {
        NotingIterator before = *this;
        ++at_;
        return before;
    }
    bool operator==(const NotingIterator& other) const { return at_ == other.at_; }
    bool operator!=(const NotingIterator& other) const { return at_ != other.at_; }

private:
    const char* at_;
    const char** lastRead_;
};

// Refuses a key named twice in one object of a file the JSON reader accepted: the key (with
// its class code inside a table) and both lines.
void RefuseDuplicateKeys(std::string_view bytes) {
    const char* lastRead = bytes.data();
    DuplicateKeyFinder finder(&lastRead, bytes.data());
    Json::sax_parse(NotingIterator(bytes.data(), &lastRead),
                    NotingIterator(bytes.data() + bytes.size(), &lastRead), &finder);
    const auto& found = finder.Result();
    if (!found) {
        return;
    }
    const std::vector<std::string>& path = found->path;
    // A named view: clang 14 crashes on a converted literal that initialises a string variable
    // in place.
    constexpr std::string_view twice = "naveden je dvaput, u retku "_w;
    std::string lines(twice);
    lines += std::to_string(found->firstLine) + " i u retku " + std::to_string(found->secondLine);
    Refuse(text::Utf8ToCp1250(path.front()),
           path.size() > 1 ? text::Utf8ToCp1250(path.back()) : std::string(), lines);
}

ParameterReading ParseParameters(std::string_view bytes, std::string_view name) {
    ParameterReading reading;
    Json root;
    try {
        root = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        reading.error = FileMessage(
            name, std::string("nije ispravan JSON (UTF-8), "_w) + Position(bytes, e.byte) + ".");
        return reading;
    } catch (const Json::out_of_range&) {
        // A number such as 1e999 that no double holds; the parser gives no position for it.
        reading.error = FileMessage(name, "sadrži broj izvan opsega brojeva JSON-a."_w);
        return reading;
    }
    if (!root.is_object()) {
        reading.error =
            FileMessage(name, "sadržaj mora biti JSON objekt s ključevima parametara."_w);
        return reading;
    }
    DesignParameters p = BuiltInParameters();
    try {
        RefuseDuplicateKeys(bytes);
        p = EditionBase(EditionOf(root));
        for (const auto& [key, value] : root.items()) {
            ApplyKey(key, value, p);
        }
        NameChangedSet(root, name, p);
    } catch (const Refusal& r) {
        reading.error = RefusalMessage(name, r);
        return reading;
    }
    reading.parameters = std::move(p);
    return reading;
}

ParameterReading ReadParameters(const std::filesystem::path& path) {
    const std::string name = text::Utf8ToCp1250(path.string());
    std::string bytes;
    try {
        bytes = text::ReadFileBytes(path);
    } catch (const text::FileError& e) {
        ParameterReading reading;
        reading.error = text::Utf8ToCp1250(e.what());
        return reading;
    }
    return ParseParameters(bytes, name);
}

}  // namespace calc
