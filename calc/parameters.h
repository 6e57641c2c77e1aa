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

// The editions of EN 1992-1-1 a set may follow.
inline constexpr std::int32_t kEdition2004 = 2004;
inline constexpr std::int32_t kEdition2023 = 2023;

// A row of Table 6.3 or 6.4 of EN 1992-1-1:2023: c_min,dur in mm for each exposure resistance
// class in the order of kXrcTenths or kXrdsTenths; an absent value is a "–" cell (that class may
// not be used there).
using ErcRow = std::vector<std::optional<std::int32_t>>;

// The values of the 2023 edition (clause 6.5) that the 2004 edition has no counterpart for.
struct Values2023 {
    // Table 6.3 (XC1..XC4 by XRC) and Table 6.4 (XD1..XD3, XS1..XS3 by XRDS), 50 and 100 years.
    std::map<std::string, ErcRow> tablica63Vijek50;
    std::map<std::string, ErcRow> tablica63Vijek100;
    std::map<std::string, ErcRow> tablica64Vijek50;
    std::map<std::string, ErcRow> tablica64Vijek100;
    std::int32_t x0CminDur = 10;  // c_min,dur of X0, mm
    // The Delta c terms of 6.5.2.2, mm (signed).
    std::int32_t dcMin30 = -5;     // design service life of 30 years or less
    std::int32_t dcMinExc = -5;    // improved compaction or curing
    std::int32_t dcMinP = 10;      // prestressing tendons
    std::int32_t dcDurRed1 = -10;  // special measures
    std::int32_t dcDurRed2 = 0;
    std::int32_t dcDevKontrola = 5;  // Delta c_dev under a quality assurance system (Table 6.7)
    // c_min,b rules without a confirmed recommended value: absent until a set gives them.
    std::optional<std::int32_t> kabelGranica;       // cap of a duct's c_min,b, mm
    std::optional<std::int32_t> nategaUzeZica;      // strand or plain wire, hundredths of phi
    std::optional<std::int32_t> nategaProfilirana;  // indented wire, hundredths of phi
    std::optional<std::int32_t> agregatDodatak;     // aggregate above agregatGranica, mm

    bool operator==(const Values2023&) const = default;
};

// The exposure resistance classes of EN 1992-1-1:2023 in tenths: XRC 0,5 … 7 (Table 6.3) and
// XRDS 0,5 … 10 (Table 6.4).
inline constexpr std::array<std::int32_t, 8> kXrcTenths = {5, 10, 20, 30, 40, 50, 60, 70};
inline constexpr std::array<std::int32_t, 10> kXrdsTenths = {5,  10, 15, 20, 30,
                                                             40, 50, 60, 80, 100};

struct DesignParameters {
    std::string naziv;                           // the set's name, UTF-8
    std::int32_t izdanje = kEdition2004;         // the edition whose steps the set follows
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
    // The values of the 2023 edition; used by a set of that edition only (the shared ones above:
    // dcDev, kPodloga, kTlo, kHabanje, agregatGranica, neravnaPovrsina).
    Values2023 v2023;

    bool operator==(const DesignParameters&) const = default;
};

// The recommended values of EN 1992-1-1 with the program's own XF rows, named
// "EN 1992-1-1 preporučene vrijednosti". Reproduces the program's results exactly.
const DesignParameters& BuiltInParameters();

// The built-in set of an edition chosen explicitly: 2004 gives the values of BuiltInParameters()
// named "EN 1992-1-1:2004 preporučene vrijednosti", 2023 the recommended values of clause 6.5 of
// EN 1992-1-1:2023 named "EN 1992-1-1:2023 preporučene vrijednosti". Any other edition: null.
std::shared_ptr<const DesignParameters> EditionParameters(std::int32_t izdanje);

// The set whose values a set of the edition izdanje is read over and compared with: the built-in
// set for 2004, the 2023 built-in set for 2023.
const DesignParameters& EditionBase(std::int32_t izdanje);

// The name of the edition as the documents show it: "EN 1992-1-1:2004", "EN 1992-1-1:2023".
std::string EditionName(std::int32_t izdanje);

// True when every value (the name aside) equals the built-in set of p's edition.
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
