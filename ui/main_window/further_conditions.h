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

    bool operator==(const FurtherConditions&) const = default;
};

// True when any further input is set.
bool AnySet(const FurtherConditions& f);

// The class list of the calculation: mainClass (Windows-1250, as the class list shows it)
// followed by the further classes, joined by ", ".
std::string ClassListText(const std::string& mainClass, const FurtherConditions& f);

// Copies the further inputs into in (the class text aside).
void ApplyTo(const FurtherConditions& f, calc::CoverInputs& in);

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
