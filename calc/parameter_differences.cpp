// The values of a design parameter set that differ from the built-in set of its edition, one
// line each, key by key in the list of keys.
#include <optional>
#include <string>
#include <vector>

#include "calc/governing.h"
#include "calc/parameter_keys.h"
#include "calc/parameters.h"
#include "text/literal.h"

namespace calc {
namespace {

using namespace text::literals;

template <typename T>
const T& MemberOf(const ParameterKey& key, const DesignParameters& p) {
    return std::get<KeyMember<T>>(key.field).Of(p);
}

// " mm" after a number of a key with that unit; nothing for a count of classes.
std::string Unit(const ParameterKey& key) {
    std::string text;
    if (!key.unit.empty()) {
        // Appended rather than a literal before a temporary: GCC 12's Release build warns on that.
        text += ' ';
        text += key.unit;
    }
    return text;
}

std::string RowText(const ClassRow& row, const ParameterKey& key) {
    std::string t;
    for (const auto v : row) {
        t += t.empty() ? "" : ", ";
        t += std::to_string(v);
    }
    return t + Unit(key);
}

std::string ErcRowText(const ErcRow& row, const ParameterKey& key) {
    std::string t;
    for (const auto& cell : row) {
        t += (t.empty() ? "" : ", ") + (cell ? std::to_string(*cell) : std::string("–"_w));
    }
    return t + Unit(key);
}

// A factor of the diameter in hundredths as "1,5", "2,25".
std::string FactorText(std::int32_t hundredths) {
    std::string t = std::to_string(hundredths / 100);
    if (hundredths % 100 != 0) {
        t += ',';
        t += std::to_string(hundredths % 100 / 10);
        if (hundredths % 10 != 0) {
            t += std::to_string(hundredths % 10);
        }
    }
    return t;
}

// An optional number or factor with its unit, "nije zadano" when the set leaves it undefined.
std::string OptionalText(const std::optional<std::int32_t>& v, const ParameterKey& key) {
    if (!v) {
        return "nije zadano";
    }
    std::string text = key.kind == KeyKind::Factor ? FactorText(*v) : std::to_string(*v);
    text += Unit(key);
    return text;
}

// Per class of the set (mine) whose row the built-in set (theirs) lacks or has otherwise: the
// key's label, the class and what line(row) says.
template <typename Row, typename Text>
void AddRows(const ParameterKey& key, const std::map<std::string, Row>& mine,
             const std::map<std::string, Row>& theirs, Text line, std::vector<std::string>& lines) {
    for (const auto& code : CodesInOrder(mine)) {
        const auto other = theirs.find(code);
        if (other == theirs.end() || other->second != mine.at(code)) {
            lines.push_back(std::string(key.label) + ", " + code + ": " + line(mine.at(code)));
        }
    }
}

// The strength classes of a key that differ. Where null means no reduction every class is
// compared, a class without one named so.
void AddStrengths(const ParameterKey& key, const std::map<std::string, std::string>& mine,
                  const std::map<std::string, std::string>& theirs,
                  std::vector<std::string>& lines) {
    if ((key.checks & kNullIsNoReduction) == 0) {
        AddRows(
            key, mine, theirs, [](const std::string& s) { return s; }, lines);
        return;
    }
    for (const auto code : kExposureClasses) {
        const std::string c(code);
        const auto m = mine.find(c);
        const auto t = theirs.find(c);
        const std::string mineText = m == mine.end() ? "" : m->second;
        const std::string theirText = t == theirs.end() ? "" : t->second;
        if (mineText != theirText) {
            lines.push_back(std::string(key.label) + ", " + c + ": " +
                            (mineText.empty() ? std::string("bez smanjenja razreda konstrukcije")
                                              : "smanjenje od razreda " + mineText));
        }
    }
}

// The lines of one key of p (mine) that differ from b (theirs).
void AddDifferences(const ParameterKey& key, const DesignParameters& p, const DesignParameters& b,
                    std::vector<std::string>& lines) {
    if (SameValue(key, p, b)) {
        return;
    }
    const std::string label(key.label);
    switch (key.kind) {
        case KeyKind::Name:
        case KeyKind::Edition:
            return;  // a name is no value; a set is compared with its own edition's
        case KeyKind::Number:
            lines.push_back(label + " = " + std::to_string(MemberOf<std::int32_t>(key, p)) +
                            Unit(key));
            return;
        case KeyKind::ClassRows: {
            using Table = std::map<std::string, ClassRow>;
            AddRows(
                key, MemberOf<Table>(key, p), MemberOf<Table>(key, b),
                [&](const ClassRow& row) { return std::string("S1…S6 = "_w) + RowText(row, key); },
                lines);
            return;
        }
        case KeyKind::StrengthClasses: {
            using Table = std::map<std::string, std::string>;
            AddStrengths(key, MemberOf<Table>(key, p), MemberOf<Table>(key, b), lines);
            return;
        }
        case KeyKind::FoundationRule:
            lines.push_back(label + " " +
                            std::string(FoundationRuleName(MemberOf<FoundationRule>(key, p))));
            return;
        case KeyKind::AbrasionValues: {
            const auto& mine = MemberOf<std::array<std::int32_t, 3>>(key, p);
            const auto& theirs = MemberOf<std::array<std::int32_t, 3>>(key, b);
            for (std::size_t i = 0; i < mine.size(); ++i) {
                if (mine[i] != theirs[i]) {
                    lines.push_back(label + " " + std::string(kAbrasionClasses[i]) +
                                    ", k = " + std::to_string(mine[i]) + Unit(key));
                }
            }
            return;
        }
        case KeyKind::ErcRows: {
            using Table = std::map<std::string, ErcRow>;
            AddRows(
                key, MemberOf<Table>(key, p), MemberOf<Table>(key, b),
                [&](const ErcRow& row) { return ErcRowText(row, key); }, lines);
            return;
        }
        case KeyKind::OptionalNumber:
        case KeyKind::Factor:
            lines.push_back(label + " = " +
                            OptionalText(MemberOf<std::optional<std::int32_t>>(key, p), key));
            return;
    }
}

}  // namespace

std::vector<std::string> ParameterDifferences(const DesignParameters& p) {
    const DesignParameters& b = EditionBase(p.izdanje);
    std::vector<std::string> lines;
    for (const ParameterKey& key : ParameterKeys()) {
        if (KeyOfEdition(key, p.izdanje)) {
            AddDifferences(key, p, b, lines);
        }
    }
    return lines;
}

}  // namespace calc
