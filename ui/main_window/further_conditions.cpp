/*
 * Reads a FurtherConditions without changing it, in three ways: as the class list text and the
 * copied fields that the cover calculation takes, and as the one "Dodatno" line of the window.
 * That line's items follow a fixed order: classes, geometry and execution, bar and duct inputs,
 * durability terms and the 2023 inputs last. FitTextIntoBox then shrinks the label that shows such
 * a line until the wrapped text fits.
 */
#include "ui/main_window/further_conditions.h"

#include <QLabel>
#include <QStringList>

#include "calc/parameters.h"
#include "ui/shared/hr_text.h"

namespace mainwin {
namespace {

QString Mm(std::int32_t value) {
    return QString::number(value) + QStringLiteral(" mm");
}

// Tendon::None gives an empty string; SummaryLine calls this only for the other three.
QString TendonName(calc::Tendon tendon) {
    switch (tendon) {
        case calc::Tendon::Strand:
            return QString::fromUtf8("natega: uže");
        case calc::Tendon::Wire:
            return QString::fromUtf8("natega: glatka žica");
        case calc::Tendon::Indented:
            return QString::fromUtf8("natega: profilirana žica");
        case calc::Tendon::None:
            break;
    }
    return {};
}

// The three Delta c_dur terms given, "Δc_dur,γ 5 mm, Δc_dur,st 0 mm".
void AddDurabilityTerms(const FurtherConditions& f, QStringList& items) {
    const std::pair<const char*, const std::optional<std::int32_t>&> terms[] = {
        {"Δc_dur,γ ", f.dcDurGama}, {"Δc_dur,st ", f.dcDurSt}, {"Δc_dur,add ", f.dcDurAdd}};
    for (const auto& [name, value] : terms) {
        if (value) {
            // Only the terms given are named, always in the order γ, st, add: with dcDurGama 5
            // alone the item is "Δc_dur,γ 5 mm".
            items << QString::fromUtf8(name) + Mm(*value);
        }
    }
}

// The inputs of the 2023 edition given: "XRC 3, XRDS 1,5, vijek 30 godina, Δc_min,exc".
void AddEdition2023Terms(const FurtherConditions& f, QStringList& items) {
    if (!f.erc.empty()) {
        // The ERC text is stored in Windows-1250, so it is converted before joining the Unicode
        // items.
        items << ui::Hr(f.erc);
    }
    if (f.vijek) {
        items << QString::fromUtf8("vijek %1 godina").arg(*f.vijek);
    }
    if (f.poboljsanaIzvedba) {
        items << QString::fromUtf8("poboljšana izvedba (Δc_min,exc)");
    }
    if (f.posebneMjere) {
        items << QString::fromUtf8("posebne mjere (Δc_dur,red1)");
    }
    if (f.usporedbaIzdanja) {
        items << QString::fromUtf8("usporedba izdanja");
    }
}

}  // namespace

bool AnySet(const FurtherConditions& f) {
    // The defaulted == compares every member, so a single member changed from its default makes
    // this true.
    return !(f == FurtherConditions{});
}

std::string ClassListText(const std::string& mainClass, const FurtherConditions& f) {
    std::string list = mainClass;
    // Empty codes are skipped: main class "XC3" with drugiRazred "XF1" and habanje "XM2" gives
    // "XC3, XF1, XM2"; a drugiRazred already holding several classes is appended whole.
    for (const std::string* code : {&f.drugiRazred, &f.kemijskiRazred, &f.habanje}) {
        if (!code->empty()) {
            list += ", " + *code;
        }
    }
    return list;
}

bool Uses2023Inputs(const FurtherConditions& f, std::int32_t izdanje) {
    // Comparing the editions brings in the 2023 inputs even while a 2004 set is in force.
    return izdanje == calc::kEdition2023 || f.usporedbaIzdanja;
}

void ApplyTo(const FurtherConditions& f, calc::CoverInputs& in, bool uses2023) {
    in.slab = f.ploca;
    in.qualityControl = f.kontrola;
    in.unevenSurface = f.neravnaPovrsina;
    in.bundle = f.snop;
    in.aggregate = f.agregat;
    in.ductText = f.kabel;
    in.tendon = f.natega;
    in.dcDurGamma = f.dcDurGama;
    in.dcDurSt = f.dcDurSt;
    in.dcDurAdd = f.dcDurAdd;
    in.link = f.spona;
    in.ercText = f.erc;
    in.improvedExecution = f.poboljsanaIzvedba;
    in.dcDurRed1 = f.posebneMjere;
    // Without the 2023 inputs in.serviceLife is left as the caller set it.
    if (uses2023) {
        in.serviceLife = f.vijek;
    }
}

QString SummaryLine(const FurtherConditions& f, const QString& diameterText) {
    QStringList items;
    for (const std::string* code : {&f.drugiRazred, &f.kemijskiRazred, &f.habanje}) {
        if (!code->empty()) {
            items << QString::fromStdString(*code);
        }
    }
    if (f.ploca) {
        items << QString::fromUtf8("geometrija ploče");
    }
    if (f.kontrola) {
        items << QString::fromUtf8("posebna kontrola kvalitete");
    }
    if (f.snop) {
        // The diameter is trimmed as typed: snop 3 with " 20 " gives "snop 3 × φ20".
        items << QString::fromUtf8("snop %1 × φ%2").arg(*f.snop).arg(diameterText.trimmed());
    }
    if (f.agregat) {
        items << QString::fromUtf8("zrno agregata ") + Mm(*f.agregat);
    }
    if (!f.kabel.empty()) {
        items << QString::fromUtf8("cijev natege ") + ui::Hr(f.kabel) + QStringLiteral(" mm");
    }
    if (f.natega != calc::Tendon::None) {
        items << TendonName(f.natega);
    }
    AddDurabilityTerms(f, items);
    if (f.neravnaPovrsina) {
        items << QString::fromUtf8("neravna površina");
    }
    if (f.spona) {
        items << QString::fromUtf8("spone φ%1").arg(*f.spona);
    }
    AddEdition2023Terms(f, items);
    // With nothing set the line is empty, so the label shows nothing.
    return items.isEmpty() ? QString()
                           : QStringLiteral("Dodatno: ") + items.join(QStringLiteral(", "));
}

void FitTextIntoBox(QLabel* label, const QFont& font) {
    QFont fitted = font;
    // Starting from the full font undoes an earlier shrink, so a shorter text gets its full size
    // back.
    label->setFont(fitted);
    // Each pass lowers one point and measures the wrapped height at the label's fixed width; 8 pt
    // is the floor even when the text still overflows. A font set in pixels reports pointSize -1,
    // so it is never shrunk.
    while (fitted.pointSize() > 8 && label->heightForWidth(label->width()) > label->height()) {
        fitted.setPointSize(fitted.pointSize() - 1);
        label->setFont(fitted);
    }
    label->setToolTip(label->text());
}

}  // namespace mainwin
