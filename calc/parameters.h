#pragma once

// The design parameter set: every number and rule choice of the cover calculation of
// EN 1992-1-1 clause 4.4.1 that a National Annex may change (Tables 4.3N, 4.4N, 4.5N, E.1N,
// the Delta c_dur terms, Delta c,dev, k1/k2 of 4.4.1.3(4), abrasion, aggregate, uneven surface,
// the duct cap). The built-in set holds the recommended values; a JSON file (UTF-8) names only
// what differs from it.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// Where the foundation values k1/k2 of 4.4.1.3(4) are applied.
enum class FoundationRule {
    OnCmin,  // "c_min": c_min >= k (the program's rule)
    OnCnom,  // "c_nom": c_nom >= k (the wording of 4.4.1.3(4))
};

// Six values of a table row, structural classes S1..S6, mm.
using ClassRow = std::array<std::int32_t, 6>;

struct DesignParameters {
    std::string naziv;                           // the set's name, UTF-8
    std::int32_t osnovniRazred = 4;              // structural class for a 50-year life, 1..6
    std::int32_t vijek100 = 2;                   // classes added for a 100-year life
    std::map<std::string, ClassRow> tablica44N;  // per class code (the fifteen), S1..S6
    std::map<std::string, ClassRow> tablica45N;  // per class code (the fifteen), S1..S6
    std::map<std::string, std::string> smanjenjeCvrstoca;  // Table 4.3N; absent = no reduction
    std::map<std::string, std::string> minRazredBetona;    // Table E.1N, XA codes included
    std::int32_t dcDurGama = 0;                            // Delta c_dur,gamma default, mm
    std::int32_t dcDurSt = 0;                              // Delta c_dur,st default, mm
    std::int32_t dcDurAdd = 0;                             // Delta c_dur,add default, mm
    std::int32_t dcDev = 10;                               // Delta c,dev default, mm
    std::int32_t kPodloga = 40;  // k1: cast on prepared ground (blinding), mm
    std::int32_t kTlo = 75;      // k2: cast directly against soil, mm
    FoundationRule kPrimjena = FoundationRule::OnCmin;
    std::array<std::int32_t, 3> kHabanje = {5, 10, 15};  // XM1, XM2, XM3, mm
    std::int32_t agregatGranica = 32;  // aggregate size above which c_min,b grows, mm
    std::int32_t agregatDodatak = 5;   // that growth, mm
    std::int32_t neravnaPovrsina = 5;  // addition for an uneven surface, mm
    std::int32_t kabelGranica = 80;    // cap of c_min,b for a post-tensioned duct, mm

    bool operator==(const DesignParameters&) const = default;
};

// The recommended values of EN 1992-1-1 with the program's own XF rows, named
// "EN 1992-1-1 preporučene vrijednosti". Reproduces the program's results exactly.
const DesignParameters& BuiltInParameters();

// True when every value (the name aside) equals the built-in set.
bool HasBuiltInValues(const DesignParameters& p);

// The set in force: p, or the built-in set when p is null.
const DesignParameters& ParametersOf(const std::shared_ptr<const DesignParameters>& p);

// Reads a parameter file's bytes (JSON, UTF-8) over the built-in set. name is the file name
// as the messages show it (Windows-1250). Gives the set, or the one Croatian message
// (Windows-1250) naming the file, the key (and class code) and what is wrong; broken JSON
// names the line and column. A file that changes values without "naziv" is named after its
// file ("datoteka skup.json", the folders left out); one that changes values under the
// built-in set's name is refused (key "naziv"). Never throws for any input bytes.
struct ParameterReading {
    std::optional<DesignParameters> parameters;
    std::string error;  // empty on success
};
ParameterReading ParseParameters(std::string_view bytes, std::string_view name);

// Reads the file at path as ParseParameters does; a file that cannot be read gives the
// message with the system's reason.
ParameterReading ReadParameters(const std::filesystem::path& path);

// The complete set as JSON (UTF-8, two-space indentation, a final LF); read back it gives p.
std::string PrintParameters(const DesignParameters& p);

// Every value of p that differs from the built-in set, one Windows-1250 line each, in the
// order of the file's keys, e.g. "tablica 4.4N, XC3: S1…S6 = 10, 15, 20, 25, 30, 40 mm".
// Empty for a set with the built-in values.
std::vector<std::string> ParameterDifferences(const DesignParameters& p);

}  // namespace calc
