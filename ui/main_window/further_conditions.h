#pragma once

// The further inputs of clause 4.4.1 that the main window keeps beside its nine controls:
// further exposure classes of the same member and the conditions of the "Dodatni uvjeti"
// dialog. Each default means "not used".

#include <QFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "calc/cover_calculation.h"

namespace mainwin {

struct FurtherConditions {
    std::string drugiRazred;     // further classes ("XF1", "XC4, XD3, XF4"), or empty
    std::string kemijskiRazred;  // "XA1".."XA3", or empty
    std::string habanje;         // "XM1".."XM3", or empty
    bool ploca = false;          // slab geometry
    bool kontrola = false;       // special quality control
    bool neravnaPovrsina = false;
    std::optional<std::int32_t> snop;     // bars in a bundle, 2..4
    std::optional<std::int32_t> agregat;  // nominal maximum aggregate size, mm
    std::string kabel;                    // duct "60" or "60x40", or empty
    calc::Tendon natega = calc::Tendon::None;
    std::optional<std::int32_t> dcDurGama;  // Delta c_dur terms, mm (else the set's)
    std::optional<std::int32_t> dcDurSt;
    std::optional<std::int32_t> dcDurAdd;
    std::optional<std::int32_t> spona;  // link diameter, mm
    // EN 1992-1-1:2023 (clause 6.5): exposure resistance classes, design service life (30, 50
    // or 100 years), improved execution (Delta c_min,exc) and special measures (Delta c_dur,red1).
    std::string erc;  // "XRC 3, XRDS 1,5" as typed (trimmed, Windows-1250), or empty
    std::optional<std::int32_t> vijek;
    bool poboljsanaIzvedba = false;
    bool posebneMjere = false;
    bool usporedbaIzdanja = false;  // show c_nom under both editions beside the result

    bool operator==(const FurtherConditions&) const = default;
};

// True when any further input is set.
bool AnySet(const FurtherConditions& f);

// The class list of the calculation: mainClass (Windows-1250, as the class list shows it)
// followed by the further classes, joined by ", ".
std::string ClassListText(const std::string& mainClass, const FurtherConditions& f);

// Copies the further inputs into in (the class text aside). The service life is given only
// where the 2023 inputs apply (uses2023: a 2023 set in force or both editions compared); the
// 2004 edition keeps the window's 100-year box.
void ApplyTo(const FurtherConditions& f, calc::CoverInputs& in, bool uses2023 = false);

// True when the inputs of the 2023 edition apply: the set's edition is 2023 or both editions
// are compared.
bool Uses2023Inputs(const FurtherConditions& f, std::int32_t izdanje);

// The one line naming every further input set, e.g. "Dodatno: XF1, geometrija ploče, snop
// 3 × φ20, spone φ8"; diameterText is the bar diameter as typed. Empty when none is set.
// A QString because φ, × and Δ lie outside Windows-1250.
QString SummaryLine(const FurtherConditions& f, const QString& diameterText);

}  // namespace mainwin

class QLabel;

namespace mainwin {

// A long text (the descriptions of several classes, many further inputs) may not fit a label's
// box at the layout's size: the letters shrink from font, a point at a time down to 8 pt, until
// the wrapped text fits; the tooltip holds the whole text whatever happens.
void FitTextIntoBox(QLabel* label, const QFont& font);

}  // namespace mainwin
