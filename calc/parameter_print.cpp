// A whole design parameter set printed as its JSON file, key by key in the list of keys.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "calc/governing.h"
#include "calc/parameter_keys.h"
#include "calc/parameters.h"

namespace calc {
namespace {

using OrderedJson = nlohmann::ordered_json;

OrderedJson TableJson(const std::map<std::string, ClassRow>& table) {
    OrderedJson out = OrderedJson::object();
    for (const auto& code : CodesInOrder(table)) {
        out[code] = table.at(code);
    }
    return out;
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

// The strength classes of a key: where null means no reduction, every one of the fifteen
// classes with null for a class without one; else the classes the set holds.
OrderedJson StrengthsJson(const ParameterKey& key, const std::map<std::string, std::string>& map) {
    OrderedJson out = OrderedJson::object();
    if ((key.checks & kNullIsNoReduction) == 0) {
        for (const auto& code : CodesInOrder(map)) {
            out[code] = map.at(code);
        }
        return out;
    }
    for (const auto code : kExposureClasses) {
        const auto it = map.find(std::string(code));
        out[std::string(code)] = it == map.end() ? OrderedJson(nullptr) : OrderedJson(it->second);
    }
    return out;
}

template <typename T>
const T& MemberOf(const ParameterKey& key, const DesignParameters& p) {
    return std::get<KeyMember<T>>(key.field).Of(p);
}

// The value of one key of p as the file writes it.
OrderedJson KeyJson(const ParameterKey& key, const DesignParameters& p) {
    switch (key.kind) {
        case KeyKind::Name:
            return MemberOf<std::string>(key, p);
        case KeyKind::Edition:
        case KeyKind::Number:
            return MemberOf<std::int32_t>(key, p);
        case KeyKind::ClassRows:
            return TableJson(MemberOf<std::map<std::string, ClassRow>>(key, p));
        case KeyKind::StrengthClasses:
            return StrengthsJson(key, MemberOf<std::map<std::string, std::string>>(key, p));
        case KeyKind::FoundationRule:
            return std::string(FoundationRuleName(MemberOf<FoundationRule>(key, p)));
        case KeyKind::AbrasionValues: {
            OrderedJson out = OrderedJson::object();
            const auto& k = MemberOf<std::array<std::int32_t, 3>>(key, p);
            for (std::size_t i = 0; i < k.size(); ++i) {
                out[std::string(kAbrasionClasses[i])] = k[i];
            }
            return out;
        }
        case KeyKind::ErcRows:
            return ErcTableJson(MemberOf<std::map<std::string, ErcRow>>(key, p));
        case KeyKind::OptionalNumber:
            return Optional(MemberOf<std::optional<std::int32_t>>(key, p));
        case KeyKind::Factor:
            return Factor(MemberOf<std::optional<std::int32_t>>(key, p));
    }
    return nullptr;
}

// The keys a set of p's edition prints, in their order: a 2004 set in the list's order and
// without "izdanje" (2004 is what a file without it means), a 2023 set in place2023 order.
std::vector<const ParameterKey*> PrintedKeys(const DesignParameters& p) {
    std::vector<const ParameterKey*> keys;
    for (const ParameterKey& key : ParameterKeys()) {
        if (KeyOfEdition(key, p.izdanje) &&
            (key.kind != KeyKind::Edition || p.izdanje != kEdition2004)) {
            keys.push_back(&key);
        }
    }
    if (p.izdanje == kEdition2023) {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto* a, const auto* b) { return a->place2023 < b->place2023; });
    }
    return keys;
}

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

std::string PrintParameters(const DesignParameters& p) {
    OrderedJson j = OrderedJson::object();
    for (const ParameterKey* key : PrintedKeys(p)) {
        j[std::string(key->name)] = KeyJson(*key, p);
    }
    return Layout(j);
}

}  // namespace calc
