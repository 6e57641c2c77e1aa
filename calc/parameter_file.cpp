// The JSON form of a design parameter set: reading a file over the built-in set, each key as
// the list of keys (calc/parameter_keys.h) describes it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "calc/governing.h"
#include "calc/parameter_keys.h"
#include "calc/parameters.h"
#include "text/encoding.h"
#include "text/file_error.h"
#include "text/file_io.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;
using Json = nlohmann::json;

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

// A number of the key within its range (code: the class it belongs to, or empty).
std::int32_t KeyNumber(const Json& v, const ParameterKey& key, std::string_view code = {}) {
    return WholeNumber(v, key.name, code, key.low, key.high);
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

// Per exposure class six numbers S1..S6 (Tables 4.4N, 4.5N).
void ReadClassRows(const Json& v, const ParameterKey& key, std::map<std::string, ClassRow>& table) {
    for (const auto& [utf8Code, row] : Object(v, key.name).items()) {
        const std::string code = Code(utf8Code, key.name, false);
        if (!row.is_array() || row.size() != 6) {
            Refuse(key.name, code, "potrebno je točno šest vrijednosti, S1 do S6"_w);
        }
        ClassRow values{};
        for (std::size_t i = 0; i < values.size(); ++i) {
            values[i] = KeyNumber(row[i], key, code);
            if ((key.checks & kRisingRows) != 0 && i > 0 && values[i] < values[i - 1]) {
                Refuse(key.name, code, "vrijednosti od S1 do S6 ne smiju padati"_w);
            }
        }
        table[code] = values;
    }
}

// Per exposure class (with XA1..XA3 when the key takes them) a strength class "C30/37"; null
// takes a class's reduction away where the key allows it.
void ReadStrengths(const Json& v, const ParameterKey& key,
                   std::map<std::string, std::string>& classes) {
    const bool nullAllowed = (key.checks & kNullIsNoReduction) != 0;
    for (const auto& [utf8Code, value] : Object(v, key.name).items()) {
        const std::string code = Code(utf8Code, key.name, (key.checks & kChemicalCodes) != 0);
        if (nullAllowed && value.is_null()) {
            classes.erase(code);
            continue;
        }
        const auto strengths =
            value.is_string() ? StrengthsOf(value.get<std::string>()) : std::nullopt;
        if (!strengths) {
            Refuse(
                key.name, code,
                nullAllowed
                    ? "vrijednost mora biti razred čvrstoće oblika \"C30/37\" ili null (bez smanjenja)"_w
                    : "vrijednost mora biti razred čvrstoće oblika \"C30/37\""_w);
        }
        // Every class of EN 206 (Table 3.1: C12/15 … C90/105) has the larger cube strength.
        if (strengths->second <= strengths->first) {
            Refuse(key.name, code,
                   "razred čvrstoće mora imati čvrstoću kocke veću od čvrstoće valjka (npr. "
                   "C30/37)"_w);
        }
        classes[code] = value.get<std::string>();
    }
}

void ReadAbrasion(const Json& v, const ParameterKey& key, std::array<std::int32_t, 3>& k) {
    for (const auto& [utf8Code, value] : Object(v, key.name).items()) {
        const std::string code = text::Utf8ToCp1250(utf8Code);
        const auto it = std::find(kAbrasionClasses.begin(), kAbrasionClasses.end(), code);
        if (it == kAbrasionClasses.end()) {
            Refuse(key.name, code, "nepoznat razred habanja (dopušteni XM1, XM2, XM3)"_w);
        }
        k[static_cast<std::size_t>(it - kAbrasionClasses.begin())] = KeyNumber(value, key, code);
    }
}

void ReadFoundationRule(const Json& v, const ParameterKey& key, FoundationRule& rule) {
    const std::string word = v.is_string() ? v.get<std::string>() : std::string();
    if (word == FoundationRuleName(FoundationRule::OnCmin)) {
        rule = FoundationRule::OnCmin;
    } else if (word == FoundationRuleName(FoundationRule::OnCnom)) {
        rule = FoundationRule::OnCnom;
    } else {
        Refuse(key.name, "", "vrijednost mora biti \"c_min\" ili \"c_nom\""_w);
    }
}

// The codes of the columns of Table 6.3 (XC) or 6.4 (XD, XS).
bool IsErcTableCode(std::string_view code, bool chlorides) {
    return IsExposureClass(code) && code.size() == 3 &&
           (chlorides ? (code[1] == 'D' || code[1] == 'S') : code[1] == 'C');
}

// A row of Table 6.3 or 6.4: one value a class of resistance, null for a "–" cell; the values
// never fall, and a "–" cell is followed by "–" cells only.
void ReadErcRows(const Json& v, const ParameterKey& key, std::map<std::string, ErcRow>& table) {
    const bool chlorides = (key.checks & kChlorideRows) != 0;
    const std::size_t size = chlorides ? kXrdsTenths.size() : kXrcTenths.size();
    for (const auto& [utf8Code, row] : Object(v, key.name).items()) {
        const std::string code = text::Utf8ToCp1250(utf8Code);
        if (!IsErcTableCode(code, chlorides)) {
            Refuse(key.name, code,
                   chlorides ? "razred nije u tablici 6.4 (XD1 do XD3, XS1 do XS3)"_w
                             : "razred nije u tablici 6.3 (XC1 do XC4)"_w);
        }
        if (!row.is_array() || row.size() != size) {
            Refuse(key.name, code,
                   chlorides ? "potrebno je točno deset vrijednosti, XRDS 0,5 do XRDS 10"_w
                             : "potrebno je točno osam vrijednosti, XRC 0,5 do XRC 7"_w);
        }
        ErcRow values;
        for (const auto& cell : row) {
            if (cell.is_null()) {
                values.emplace_back();
                continue;
            }
            const std::int32_t value = KeyNumber(cell, key, code);
            if ((key.checks & kRisingRows) != 0 && !values.empty() &&
                (!values.back() || value < *values.back())) {
                Refuse(key.name, code,
                       "vrijednosti ne smiju padati, a iza „null“ (–) slijedi samo null"_w);
            }
            values.emplace_back(value);
        }
        table[code] = values;
    }
}

// A whole number or null (a rule the set leaves undefined).
std::optional<std::int32_t> OptionalNumber(const Json& v, const ParameterKey& key) {
    if (v.is_null()) {
        return std::nullopt;
    }
    return KeyNumber(v, key);
}

// A factor of the diameter with at most two decimals (1.5), in hundredths, or null.
std::optional<std::int32_t> OptionalFactor(const Json& v, const ParameterKey& key) {
    if (v.is_null()) {
        return std::nullopt;
    }
    const double hundredths = v.is_number() ? v.get<double>() * 100.0 : -1.0;
    const auto whole = static_cast<std::int32_t>(hundredths + 0.5);
    if (!v.is_number() || hundredths < key.low - 1e-6 || hundredths > key.high + 1e-6 ||
        std::abs(hundredths - whole) > 1e-6) {
        Refuse(key.name, "",
               "vrijednost mora biti broj od 0,5 do 5 s najviše dvije decimale (npr. 1.5) ili "
               "null"_w);
    }
    return whole;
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

template <typename T>
T& MemberOf(const ParameterKey& key, DesignParameters& p) {
    return std::get<KeyMember<T>>(key.field).Of(p);
}

// Reads the value of one key of the file into its member of p, as its kind asks.
void ReadKey(const ParameterKey& key, const Json& v, DesignParameters& p) {
    switch (key.kind) {
        case KeyKind::Name:
            ReadName(v, MemberOf<std::string>(key, p));
            break;
        case KeyKind::Edition:
            break;  // read first, by EditionOf
        case KeyKind::Number:
            MemberOf<std::int32_t>(key, p) = KeyNumber(v, key);
            break;
        case KeyKind::ClassRows:
            ReadClassRows(v, key, MemberOf<std::map<std::string, ClassRow>>(key, p));
            break;
        case KeyKind::StrengthClasses:
            ReadStrengths(v, key, MemberOf<std::map<std::string, std::string>>(key, p));
            break;
        case KeyKind::FoundationRule:
            ReadFoundationRule(v, key, MemberOf<FoundationRule>(key, p));
            break;
        case KeyKind::AbrasionValues:
            ReadAbrasion(v, key, MemberOf<std::array<std::int32_t, 3>>(key, p));
            break;
        case KeyKind::ErcRows:
            ReadErcRows(v, key, MemberOf<std::map<std::string, ErcRow>>(key, p));
            break;
        case KeyKind::OptionalNumber:
            MemberOf<std::optional<std::int32_t>>(key, p) = OptionalNumber(v, key);
            break;
        case KeyKind::Factor:
            MemberOf<std::optional<std::int32_t>>(key, p) = OptionalFactor(v, key);
            break;
    }
}

// Reads one key of the file into p through the list of keys; a key of the other edition is
// refused naming the edition it belongs to, any other unknown key as unknown.
void ApplyKey(const std::string& name, const Json& v, DesignParameters& p) {
    if (const ParameterKey* key = FindParameterKey(name, p.izdanje)) {
        ReadKey(*key, v, p);
        return;
    }
    const bool of2023 = p.izdanje == kEdition2023;
    if (FindParameterKey(name, of2023 ? kEdition2004 : kEdition2023) != nullptr) {
        Refuse(name, "",
               of2023 ? "ključ vrijedi samo za izdanje 2004 (skup ima \"izdanje\": 2023)"_w
                      : "ključ vrijedi samo za izdanje 2023 (dodajte \"izdanje\": 2023)"_w);
    }
    Refuse(text::Utf8ToCp1250(name), "", "nepoznat ključ"_w);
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

}  // namespace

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
