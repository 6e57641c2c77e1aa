// The cover after EN 1992-1-1:2023 (clause 6.5) through the whole calculation: every cell of
// Tables 6.3 and 6.4 at 50 and 100 years, the Delta c terms, c_min,b of a bundle, Delta c_dev,
// the refusals, and the set that prints and reads back complete.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/erc.h"
#include "calc/governing.h"
#include "calc/parameters.h"
#include "report/trace_text.h"
#include "text/encoding.h"
#include "text/literal.h"

namespace {

using namespace text::literals;

// The tables as published, one line per class of resistance, "50/100" per column, "–" as "-".
// Typed here from the published text, not from the program's set.
constexpr const char* kTable63 = R"(
0,5 10/10 10/10 10/10 10/10
1   10/10 10/10 10/15 10/15
2   10/15 10/15 15/25 15/25
3   10/15 15/20 20/30 20/30
4   10/20 15/25 25/35 25/40
5   15/25 20/30 25/45 30/45
6   15/25 25/35 35/55 40/55
7   15/30 25/40 40/60 45/60
)";
// Rows run from XRDS 0,5 to 10. Each of the three columns serves a pair of codes (XD1/XS1,
// XD2/XS2, XD3/XS3), and "-" marks a resistance class that may not be used.
constexpr const char* kTable64 = R"(
0,5 20/20 20/30 30/40
1   20/25 25/35 35/45
1,5 25/30 30/40 40/50
2   25/30 35/45 45/55
3   30/35 40/50 55/65
4   30/40 50/60 60/80
5   35/45 60/70 70/-
6   40/50 65/80 -/-
8   45/55 75/- -/-
10  50/65 80/- -/-
)";

// One expected table cell. erc is the kind prefix plus the row's first word, and life is 50 or
// 100.
struct Cell {
    std::string erc;  // e.g. "XRDS 1,5"
    std::string code;
    int life;
    std::optional<int> cminDur;  // nullopt: "–"
};

// std::stoi reads the leading integer, so "10" gives 10; only the bare "-" means no value.
std::optional<int> ParseCell(const std::string& t) {
    return t == "-" ? std::nullopt : std::optional<int>(std::stoi(t));
}

// Walks the table line by line and skips lines with no words, including the empty first and last
// lines of the raw string. The first word is the ERC value; then one "a/b" word is read per column
// and split at the slash. Each code in that column gets a 50-year and a 100-year cell. For
// example, row "1,5 25/30 …" with column {XD1, XS1} yields XRDS 1,5 XD1 50→25 and 100→30, and the
// same values for XS1.
std::vector<Cell> CellsOf(const char* table, const char* kind,
                          const std::vector<std::vector<std::string>>& columns) {
    std::vector<Cell> cells;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string erc;
        if (!(words >> erc)) {
            continue;
        }
        for (const auto& codes : columns) {
            std::string pair;
            words >> pair;
            const auto slash = pair.find('/');
            for (const auto& code : codes) {
                cells.push_back(
                    {std::string(kind) + " " + erc, code, 50, ParseCell(pair.substr(0, slash))});
                cells.push_back(
                    {std::string(kind) + " " + erc, code, 100, ParseCell(pair.substr(slash + 1))});
            }
        }
    }
    return cells;
}

// The built-in 2023 set, shared by every input built here.
std::shared_ptr<const calc::DesignParameters> Set2023() {
    return calc::EditionParameters(calc::kEdition2023);
}

// Life defaults to 50 years. All other inputs keep their defaults, so the deviation is the default
// 10 mm that the cell test adds to c_nom.
calc::CoverInputs Inputs2023(const std::string& classText, const std::string& erc, int life = 50) {
    calc::CoverInputs in;
    in.parameters = Set2023();
    in.classText = classText;
    in.ercText = erc;
    in.serviceLife = life;
    in.diameterText = "8";  // c_min,b never governs over a table cell of 10 mm or more
    return in;
}

// Table 6.3 gives 8 rows × 4 codes × 2 lives = 64 cells, and table 6.4 gives 10 rows × 6 codes × 2
// lives = 120 cells. A numeric cell must come through unchanged as c_min,dur and c_min, with c_nom
// 10 mm higher. A "-" cell must be refused with the "not to be applied" wording.
TEST(Edition2023, EveryCellOfTables63And64) {
    auto cells = CellsOf(kTable63, "XRC", {{"XC1"}, {"XC2"}, {"XC3"}, {"XC4"}});
    const auto chloride =
        CellsOf(kTable64, "XRDS", {{"XD1", "XS1"}, {"XD2", "XS2"}, {"XD3", "XS3"}});
    cells.insert(cells.end(), chloride.begin(), chloride.end());
    ASSERT_EQ(cells.size(), 8u * 4 * 2 + 10u * 6 * 2);
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.code + " " + c.erc + " " + std::to_string(c.life));
        TRezultatProracuna r;
        const auto failure =
            calc::FailureText(calc::CalculateCover(Inputs2023(c.code, c.erc, c.life), r));
        if (!c.cminDur) {
            ASSERT_TRUE(failure.has_value());
            EXPECT_NE(failure->find("ne smije se primijeniti"), std::string::npos) << *failure;
            continue;
        }
        ASSERT_FALSE(failure.has_value()) << *failure;
        EXPECT_EQ(r.CminDur, *c.cminDur);
        EXPECT_EQ(r.Cmin, *c.cminDur);
        EXPECT_EQ(r.Cnom, *c.cminDur + 10);
        EXPECT_EQ(r.Izdanje, 2023);
    }
}

// Accepted texts are normalised: a space after the prefix, a decimal comma, XRC before XRDS, and
// ", " between them. Empty text parses to an empty ERC. Refused texts include values outside
// either list, a repeated kind, a missing value, an exposure class in place of an ERC, an extra
// digit and trailing characters.
TEST(Edition2023, ErcTextsAreReadInEveryWrittenForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"XRC 3", "XRC 3"},
        {"XRC3", "XRC 3"},
        {"xrc 0,5", "XRC 0,5"},
        {"XRDS1.5", "XRDS 1,5"},
        {"XRC 3, XRDS 1,5", "XRC 3, XRDS 1,5"},
        {"XRDS 10;XRC 7", "XRC 7, XRDS 10"},
        {"", ""},
    };
    for (const auto& [typed, text] : cases) {
        const auto erc = calc::ParseExposureResistance(typed);
        ASSERT_TRUE(erc.has_value()) << typed;
        EXPECT_EQ(calc::ErcText(*erc), text) << typed;
    }
    for (const char* bad :
         {"XRC 8", "XRDS 7", "XRC 3, XRC 4", "XRC", "XC3", "XRC 1,55", "XRC 3x"}) {
        EXPECT_FALSE(calc::ParseExposureResistance(bad).has_value()) << bad;
    }
}

// set changes one input. sum is the expected SumaDc. traceLine is UTF-8 text that must appear in
// the trace, or null to skip that check.
struct TermCase {
    const char* name;
    void (*set)(calc::CoverInputs&);
    int sum;
    const char* traceLine;
};

// The Delta c terms are added to c_min,dur before the max with c_min,b. Special measures give 25 -
// 10 = 15, so the 20 mm bar governs; all terms together give -5 - 5 + 10 - 10 + 15 = 5, so c_min
// is 30.
TEST(Edition2023, EachDeltaCTermGoesIntoCminBeforeTheBondValue) {
    // XC3, XRC 4: c_min,dur 25 mm at 50 years; a 20 mm bar, so c_min,b stays below.
    const TermCase cases[] = {
        {"none", [](calc::CoverInputs&) {}, 0, nullptr},
        {"30 years", [](calc::CoverInputs& in) { in.serviceLife = 30; }, -5,
         "Delta c_min,30 (uporabni vijek 30 godina) = -5 mm"},
        {"improved execution", [](calc::CoverInputs& in) { in.improvedExecution = true; }, -5,
         "Delta c_min,exc (poboljšana ugradnja ili njega betona) = -5 mm"},
        {"prestressed", [](calc::CoverInputs& in) { in.prestressed = true; }, 10,
         "Delta c_min,p (čelik za prednapinjanje) = +10 mm"},
        {"special measures", [](calc::CoverInputs& in) { in.dcDurRed1 = true; }, -10,
         "Delta c_dur,red1 (posebne mjere) = -10 mm"},
        {"abrasion XM2", [](calc::CoverInputs& in) { in.classText = "XC3, XM2"; }, 10,
         "Delta c_dur,abr (habanje XM2) = +10 mm"},
        {"all together",
         [](calc::CoverInputs& in) {
             in.serviceLife = 30;
             in.improvedExecution = true;
             in.prestressed = true;
             in.dcDurRed1 = true;
             in.classText = "XC3+XM3";
         },
         -5 - 5 + 10 - 10 + 15, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calc::CoverInputs in = Inputs2023("XC3", "XRC 4");
        in.diameterText = "20";
        c.set(in);
        calc::GoverningCover cover;
        // The governing calculation fills cover.record with the same fields that CalculateCover
        // writes.
        const auto failure = calc::CalculateGoverningCover(in, cover);
        ASSERT_FALSE(failure.has_value()) << *failure;
        const TRezultatProracuna& r = cover.record;
        EXPECT_EQ(r.CminDur, 25);
        EXPECT_EQ(r.SumaDc, c.sum);
        // The six per-term fields must add up to SumaDc. DcDurRed2 is not set by any case, so the
        // sum comes from the other five.
        EXPECT_EQ(r.DcMin30 + r.DcMinExc + r.DcMinP + r.DcDurRed1 + r.DcDurRed2 + r.DcDurAbr,
                  c.sum);
        EXPECT_EQ(r.Cmin, std::max(25 + c.sum, 20));
        EXPECT_EQ(r.Cnom, r.Cmin + 10);
        if (c.traceLine != nullptr) {
            // The trace is CP1250, so the UTF-8 expectation is converted before searching.
            EXPECT_NE(report::TraceText(r).find(text::Utf8ToCp1250(c.traceLine)), std::string::npos)
                << report::TraceText(r);
        }
    }
}

struct RefusalCase {
    const char* name;
    void (*set)(calc::CoverInputs&);
    const char* message;  // UTF-8, the whole message
};

// Each case starts from XC3 with XRC 3 and changes one input. The weakest allowed class is the
// last row above the first "-": for XD3 at 50 years, XRDS 5 holds 70 and XRDS 6 is "-". For XS2 at
// 100 years, XRDS 6 holds 80 and XRDS 8 is "-". Missing duct, wire and aggregate rules name the
// set-file key to supply, and the invalid ERC text is quoted trimmed.
TEST(Edition2023, RefusalsNameWhatIsMissing) {
    const RefusalCase cases[] = {
        {"a dash cell names the weakest class allowed",
         [](calc::CoverInputs& in) {
             in.classText = "XD3";
             in.ercText = "XRDS 6";
         },
         "Razred otpornosti XRDS 6 ne smije se primijeniti za XD3 (tablica 6.4, stupac 50 godina: "
         "„–“); najslabiji dopušteni razred je XRDS 5."},
        {"a dash cell at 100 years",
         [](calc::CoverInputs& in) {
             in.classText = "XS2";
             in.ercText = "XRDS 8";
             in.serviceLife = 100;
         },
         "Razred otpornosti XRDS 8 ne smije se primijeniti za XS2 (tablica 6.4, stupac 100 godina: "
         "„–“); najslabiji dopušteni razred je XRDS 6."},
        {"XC without its XRC",
         [](calc::CoverInputs& in) {
             in.classText = "XC3";
             in.ercText = "XRDS 2";
         },
         "Za razred XC3 po EN 1992-1-1:2023 nedostaje razred otpornosti na izloženost XRC "
         "(tablica 6.3), npr. „XRC 3“."},
        {"XS in a list without XRDS",
         [](calc::CoverInputs& in) {
             in.classText = "XC4, XS1";
             in.ercText = "XRC 3";
         },
         "Za razred XS1 po EN 1992-1-1:2023 nedostaje razred otpornosti na izloženost XRDS "
         "(tablica 6.4), npr. „XRDS 1,5“."},
        {"a duct without the set's rule", [](calc::CoverInputs& in) { in.ductText = "60"; },
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za zaštitnu "
         "cijev natege (čl. 6.5.2.3): zadajte vrijednost ključa „kabel_granica“ u datoteci skupa "
         "parametara."},
        {"an indented wire without the set's rule",
         [](calc::CoverInputs& in) {
             in.tendon = calc::Tendon::Indented;
             in.diameterText = "7";
         },
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za prethodno "
         "napetu nategu (profilirana žica) (čl. 6.5.2.3): zadajte vrijednost ključa "
         "„natega_profilirana“ u datoteci skupa parametara."},
        {"aggregate above 32 mm without the set's rule",
         [](calc::CoverInputs& in) { in.aggregate = 40; },
         "Skup parametara „EN 1992-1-1:2023 preporučene vrijednosti“ ne daje c_min,b za najveće "
         "zrno agregata iznad 32 mm (čl. 6.5.2.3): zadajte vrijednost ključa „agregat_dodatak“ u "
         "datoteci skupa parametara."},
        {"a life of 75 years", [](calc::CoverInputs& in) { in.serviceLife = 75; },
         "Uporabni vijek mora biti 30, 50 ili 100 godina."},
        {"an XF class alone", [](calc::CoverInputs& in) { in.classText = "XF1"; },
         "U izdanju EN 1992-1-1:2023 razred XF1 nema vlastiti c_min,dur (djeluje na sastav "
         "betona): zadajte ga uz pripadni XC, XD ili XS razred."},
        {"an ERC text of no known form", [](calc::CoverInputs& in) { in.ercText = " XRC 9 "; },
         "Razred otpornosti na izloženost „XRC 9“ nije ispravan: zadaje se kao „XRC 3“, „XRDS "
         "1,5“ ili „XRC 3, XRDS 1,5“ (XRC 0,5, 1 do 7; XRDS 0,5, 1, 1,5, 2, 3, 4, 5, 6, 8 ili "
         "10)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calc::CoverInputs in = Inputs2023("XC3", "XRC 3");
        c.set(in);
        calc::GoverningCover cover;
        const auto failure = calc::FailureText(calc::CalculateGoverningCover(in, cover));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, text::Utf8ToCp1250(c.message));
    }
}

// A parsed set file supplies the rules the built-in set leaves open. Worked values: a 100 mm duct
// is capped at 80, a strand of 15,7 × 1,5 = 23,55 rounds up to 24, and an indented 7 mm wire × 2,5
// = 17,5 rounds up to 18. A 25 mm bar with aggregate above 32 mm plus 5 gives 30, and a bundle of
// two 20 mm bars gives 29.
TEST(Edition2023, ASetFileMayDefineTheRulesTheBuiltInSetLeavesOpen) {
    const auto reading = calc::ParseParameters(
        R"({"naziv": "NA", "izdanje": 2023, "kabel_granica": 80, "natega_uze_zica": 1.5,
            "natega_profilirana": 2.5, "agregat_dodatak": 5})",
        "na.json");
    ASSERT_TRUE(reading.parameters.has_value()) << reading.error;
    const auto set = std::make_shared<const calc::DesignParameters>(*reading.parameters);
    struct Case {
        void (*set)(calc::CoverInputs&);
        int cminB;
    };
    const Case cases[] = {
        {[](calc::CoverInputs& in) { in.ductText = "100"; }, 80},
        {[](calc::CoverInputs& in) { in.ductText = "60x40"; }, 40},
        {[](calc::CoverInputs& in) {
             in.tendon = calc::Tendon::Strand;
             in.diameterText = "15,7";
         },
         24},  // 23,55 rounded up
        {[](calc::CoverInputs& in) {
             in.tendon = calc::Tendon::Indented;
             in.diameterText = "7";
         },
         18},  // 17,5
        {[](calc::CoverInputs& in) {
             in.aggregate = 40;
             in.diameterText = "25";
         },
         30},
        {[](calc::CoverInputs& in) {
             in.bundle = 2;
             in.diameterText = "20";
         },
         29},  // 28,28 rounded up
    };
    for (const auto& c : cases) {
        calc::CoverInputs in = Inputs2023("XC1", "XRC 0,5");
        // Replaces the built-in set that Inputs2023 put in.
        in.parameters = set;
        c.set(in);
        TRezultatProracuna r;
        const auto failure = calc::CalculateCover(in, r);
        ASSERT_FALSE(failure.has_value()) << *failure;
        EXPECT_EQ(r.CminB, c.cminB) << report::TraceText(r);
        // XC1 with XRC 0,5 is 10 mm at 50 years, so c_min is the larger of c_min,b and 10 plus any
        // Delta c terms.
        EXPECT_EQ(r.Cmin, std::max(c.cminB, 10 + r.SumaDc));
    }
}

// In this edition blinding, soil and an uneven surface act on the total deviation, not on c_min.
// Worked values: quality assurance lowers 10 to 5 but keeps a smaller given 3, an uneven surface
// adds 5 to give 15, and soil plus uneven gives 75 + 5 = 80. c_nom is always 20 plus that total.
TEST(Edition2023, DeviationAllowanceOfTable67) {
    struct Case {
        const char* name;
        void (*set)(calc::CoverInputs&);
        int dev;
    };
    const Case cases[] = {
        {"default", [](calc::CoverInputs&) {}, 10},
        {"given", [](calc::CoverInputs& in) { in.deltaCdevText = "8"; }, 8},
        {"quality assurance", [](calc::CoverInputs& in) { in.qualityControl = true; }, 5},
        {"quality assurance keeps a smaller value",
         [](calc::CoverInputs& in) {
             in.qualityControl = true;
             in.deltaCdevText = "3";
         },
         3},
        {"blinding", [](calc::CoverInputs& in) { in.castOnBlinding = true; }, 40},
        {"soil", [](calc::CoverInputs& in) { in.castOnSoil = true; }, 75},
        {"uneven surface", [](calc::CoverInputs& in) { in.unevenSurface = true; }, 15},
        {"soil and uneven",
         [](calc::CoverInputs& in) {
             in.castOnSoil = true;
             in.unevenSurface = true;
         },
         80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        calc::CoverInputs in = Inputs2023("XC3", "XRC 3");  // c_min 20 mm
        c.set(in);
        TRezultatProracuna r;
        ASSERT_FALSE(calc::CalculateCover(in, r).has_value());
        EXPECT_EQ(r.DeltaCdevUkupno, c.dev);
        EXPECT_EQ(r.Cnom, 20 + c.dev);
    }
}

// The four 2004-only inputs leave CminDur and Cnom as in the plain run. They are named together in
// one trace line, and only when at least one is set.
TEST(Edition2023, InputsOfThe2004EditionAreNamedOnceAndChangeNothing) {
    calc::CoverInputs plain = Inputs2023("XC4", "XRC 3");
    TRezultatProracuna base;
    ASSERT_FALSE(calc::CalculateCover(plain, base).has_value());
    calc::CoverInputs with = plain;
    with.slab = true;
    with.strengthReduction = true;
    with.dcDurGamma = 5;
    with.dcDurSt = 5;
    TRezultatProracuna r;
    ASSERT_FALSE(calc::CalculateCover(with, r).has_value());
    EXPECT_EQ(r.Cnom, base.Cnom);
    EXPECT_EQ(r.CminDur, base.CminDur);
    const std::string line = text::Utf8ToCp1250(
        "geometrija ploče, smanjenje razreda konstrukcije za razred čvrstoće (tablica 4.3N), "
        "Delta c_dur,gama, Delta c_dur,st: nema učinka u izdanju 2023\r\n");
    const auto at = report::TraceText(r).find(line);
    ASSERT_NE(at, std::string::npos) << report::TraceText(r);
    // Searching again from the end of that line proves the phrase is not printed a second time.
    EXPECT_EQ(report::TraceText(r).find(text::Utf8ToCp1250("nema učinka"), at + line.size()),
              std::string::npos);
    EXPECT_EQ(report::TraceText(base).find(text::Utf8ToCp1250("nema učinka")), std::string::npos);
}

// With both ERC kinds given, XD1 is read from table 6.4 at XRDS 1,5 for 100 years, which is 30.
// The 16 mm bar does not govern, c_nom is 30 + 10 = 40, and the ERC text is stored in normalised
// form.
TEST(Edition2023, TraceCitesTheClausesAndTheTableCell) {
    calc::CoverInputs in = Inputs2023("XD1", "XRC 2, XRDS 1,5", 100);
    in.diameterText = "16";
    TRezultatProracuna r;
    ASSERT_FALSE(calc::CalculateCover(in, r).has_value());
    EXPECT_EQ(report::TraceText(r),
              text::Utf8ToCp1250(
                  "Izdanje EN 1992-1-1:2023 (poglavlje 6.5), uporabni vijek 100 godina, razred "
                  "otpornosti XRC 2, XRDS 1,5\r\n"
                  "c_min,dur (tablica 6.4, XD1, XRDS 1,5, 100 godina) = 30 mm\r\n"
                  "c_min,b (pojedinačna šipka, čl. 6.5.2.3) = promjer = 16 mm\r\n"
                  "c_min = max(c_min,b; c_min,dur + suma Delta c; 10 mm) = 30 mm (čl. 6.5.2.1, "
                  "izraz (6.2))\r\n"
                  "c_nom = c_min + Delta c_dev = 30 + 10 = 40 mm (čl. 6.5.1, izraz (6.1))\r\n"));
    EXPECT_EQ(r.Erc, "XRC 2, XRDS 1,5");
    EXPECT_EQ(r.VijekGodina, 100);
}

// Print then parse must reproduce the set exactly, and the built-in set lists no differences. In
// the changed set, index 6 is XRDS 6, a "-" cell for XS3 that now holds 75. The tendon factor 150
// prints as 1,5, and the new name is not listed as a difference. Differences appear in a fixed
// order, each with its unit.
TEST(Edition2023, SetPrintsAndReadsBackCompleteAndNamesItsDifferences) {
    const calc::DesignParameters& builtIn = *Set2023();
    const auto again = calc::ParseParameters(calc::PrintParameters(builtIn), "skup.json");
    ASSERT_TRUE(again.parameters.has_value()) << again.error;
    EXPECT_EQ(*again.parameters, builtIn);
    EXPECT_TRUE(calc::ParameterDifferences(builtIn).empty());

    calc::DesignParameters changed = builtIn;
    changed.naziv = "NA";
    changed.v2023.tablica64Vijek50["XS3"][6] = 75;
    changed.v2023.dcMinP = 5;
    changed.v2023.kabelGranica = 80;
    changed.v2023.nategaUzeZica = 150;
    changed.dcDev = 5;
    const auto read = calc::ParseParameters(calc::PrintParameters(changed), "na.json");
    ASSERT_TRUE(read.parameters.has_value()) << read.error;
    EXPECT_EQ(*read.parameters, changed);
    const std::vector<std::string> expected = {
        "Delta c,dev = 5 mm",
        text::Utf8ToCp1250("tablica 6.4, 50 godina, XRDS 0,5…10, XS3: 30, 35, 40, 45, 55, 60, 75, "
                           "–, –, – mm"),
        "Delta c_min,p = 5 mm",
        text::Utf8ToCp1250("najveći c_min,b zaštitne cijevi = 80 mm"),
        std::string("c_min,b natege (uže, glatka žica) = 1,5 x promjer"_w),
    };
    EXPECT_EQ(calc::ParameterDifferences(changed), expected);
}

// Each refusal gives no set and an error prefixed with the file name. Table columns must not fall,
// and once a null appears only nulls may follow. Table 6.3 accepts XC codes only. A tendon factor
// must lie between 0,5 and 5 with at most two decimals, and the built-in name cannot be kept on
// changed values.
TEST(Edition2023, SetFilesOfTheWrongEditionOrFormAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"izdanje": 2010})", "ključ „izdanje“: vrijednost mora biti 2004 ili 2023."},
        {R"({"izdanje": 2023, "tablica_4_4N": {}})",
         "ključ „tablica_4_4N“: ključ vrijedi samo za izdanje 2004 (skup ima \"izdanje\": 2023)."},
        {R"({"dc_min_30": -5})",
         "ključ „dc_min_30“: ključ vrijedi samo za izdanje 2023 (dodajte \"izdanje\": 2023)."},
        {R"({"izdanje": 2023, "tablica_6_4_50": {"XD3": [30, 35, 40, 45, 55, 60, null, 70, null, null]}})",
         "ključ „tablica_6_4_50“, razred XD3: vrijednosti ne smiju padati, a iza „null“ (–) "
         "slijedi samo null."},
        {R"({"izdanje": 2023, "tablica_6_3_50": {"XD1": [10, 10, 10, 10, 10, 15, 15, 15]}})",
         "ključ „tablica_6_3_50“, razred XD1: razred nije u tablici 6.3 (XC1 do XC4)."},
        {R"({"izdanje": 2023, "natega_uze_zica": 1.555})",
         "ključ „natega_uze_zica“: vrijednost mora biti broj od 0,5 do 5 s najviše dvije "
         "decimale (npr. 1.5) ili null."},
        {R"({"izdanje": 2023, "natega_profilirana": 0.49})",
         "ključ „natega_profilirana“: vrijednost mora biti broj od 0,5 do 5 s najviše dvije "
         "decimale (npr. 1.5) ili null."},
        {R"({"izdanje": 2023, "natega_uze_zica": 5.01})",
         "ključ „natega_uze_zica“: vrijednost mora biti broj od 0,5 do 5 s najviše dvije "
         "decimale (npr. 1.5) ili null."},
        {R"({"izdanje": 2023, "naziv": "EN 1992-1-1:2023 preporučene vrijednosti", "dc_dev": 5})",
         "ključ „naziv“: skup s vrijednostima različitim od preporučenih treba drugi naziv."},
    };
    for (const auto& [file, message] : cases) {
        const auto reading = calc::ParseParameters(file, "s.json");
        EXPECT_FALSE(reading.parameters.has_value()) << file;
        EXPECT_EQ(reading.error,
                  text::Utf8ToCp1250(std::string("Datoteka parametara „s.json“: ") + message))
            << file;
    }
}

// EditionParameters returns nullptr for an unknown edition. The 2004 set carries its own name yet
// counts as built-in values, and with it c_nom and the trace match a run with no set chosen. The
// ERC text is ignored, so Erc stays empty and Izdanje is 2004.
TEST(Edition2023, The2004SetChosenByEditionGivesTodaysResultsUnderItsOwnName) {
    const auto set2004 = calc::EditionParameters(calc::kEdition2004);
    ASSERT_NE(set2004, nullptr);
    EXPECT_EQ(set2004->naziv, std::string("EN 1992-1-1:2004 preporučene vrijednosti"));
    EXPECT_TRUE(calc::HasBuiltInValues(*set2004));
    EXPECT_EQ(calc::BuiltInParameters().naziv, std::string("EN 1992-1-1 preporučene vrijednosti"));
    EXPECT_EQ(calc::EditionParameters(2010), nullptr);
    for (const char* code : {"XC1", "XC3", "XD3", "XS2"}) {
        calc::CoverInputs today;
        today.classText = code;
        calc::CoverInputs chosen = today;
        chosen.parameters = set2004;
        chosen.ercText = "XRC 7";  // a 2023 input the 2004 steps do not read
        TRezultatProracuna a;
        TRezultatProracuna b;
        ASSERT_FALSE(calc::CalculateCover(today, a).has_value());
        ASSERT_FALSE(calc::CalculateCover(chosen, b).has_value());
        EXPECT_EQ(a.Cnom, b.Cnom);
        EXPECT_EQ(report::TraceText(a), report::TraceText(b));
        EXPECT_EQ(b.Izdanje, 2004);
        EXPECT_TRUE(b.Erc.empty());
    }
}

}  // namespace
