#pragma once

// Several exposure classes for one member (EN 1992-1-1 Table 4.1: a member is usually exposed
// to more than one action, e.g. "XC4, XF1"). The governing values are the most onerous ones:
// the largest c_min,dur, the highest indicative strength class (Table E.1N), and the
// one-structural-class reduction of Table 4.3N only when every class allows it and the concrete
// meets the highest of their reduction classes.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/cover_calculation.h"
#include "calc/failure.h"
#include "calc/rezultat.h"

namespace calc {

// The fifteen exposure classes a member may be given, in the window's order.
inline constexpr std::array<std::string_view, 15> kExposureClasses = {
    "X0",  "XC1", "XC2", "XC3", "XC4", "XD1", "XD2", "XD3",
    "XS1", "XS2", "XS3", "XF1", "XF2", "XF3", "XF4"};

// The items of a class list text (Windows-1250): separated by commas, "+", "/" and blanks (any
// byte of code 32 or less), empty items dropped, each item as typed. "XC4, XF1" -> {"XC4", "XF1"};
// "XC4/XF1" -> {"XC4", "XF1"}.
std::vector<std::string> SplitClassList(std::string_view text);

// The classes a list may add to the fifteen: chemical attack (no cover value of its own, counts
// for the minimum strength class) and abrasion (4.4.1.2(13), an addition k to c_min).
inline constexpr std::array<std::string_view, 3> kChemicalClasses = {"XA1", "XA2", "XA3"};
inline constexpr std::array<std::string_view, 3> kAbrasionClasses = {"XM1", "XM2", "XM3"};

// The place of a code among kExposureClasses, kChemicalClasses and kAbrasionClasses taken in that
// order (0..20), as trace steps carry a class; -1 for another code.
int ClassCodeIndex(std::string_view code);
// The code at that place; empty outside 0..20.
std::string_view ClassCodeAt(int index);

// Whether a code (as it is, not upper-cased) is one of kExposureClasses, of kChemicalClasses.
bool IsExposureClass(std::string_view code);
bool IsChemicalClass(std::string_view code);

// Reads a class list: every item, upper-cased (a-z only), must be one of kExposureClasses,
// kChemicalClasses or kAbrasionClasses, and at least one of kExposureClasses. Gives the codes
// in their order with repeats dropped, or the failure (input Class) of the first bad item, an
// empty list, or a list of XA/XM items only (a single XA item fails as outside the c_min,dur
// table).
struct ClassListReading {
    std::vector<std::string> codes;
    std::optional<Failure> error;
};
ClassListReading ReadClassList(std::string_view text);

// The cylinder strength f_ck in MPa of a strength class text "C30/37" (30); -1 for a text that
// is not of that form ("?", "").
int CylinderStrength(std::string_view strengthClass);

// The governing calculation of a member with one or more classes.
struct GoverningCover {
    std::vector<std::string> classes;  // the codes read, in order, without repeats (XA/XM too)
    std::string governing;             // the code whose c_min,dur governs
    TRezultatProracuna record;         // the governing record (see CalculateGoverningCover)
};

// Calculates the cover for the class list in in.classText with the set of in.parameters. The
// numbers are checked first, as in CalculateCover, then the list (ReadClassList). One class (also a
// list that repeats one class) gives exactly CalculateCover's record. Several classes give the
// record of the class with the largest final c_min,dur (ties: the larger base value, then the first
// listed), with RazredCvrstoce the highest reduction class of the list (empty when any class allows
// none), MinRazredBetona the highest indicative strength class, Opis every class's description, and
// a trace that first compares the classes. XA items add their description and strength class;
// XM items their addition (the largest when several). Gives nullopt on success, else the failure
// (FailureText words it); out must then not be read.
std::optional<Failure> CalculateGoverningCover(const CoverInputs& in, GoverningCover& out);

}  // namespace calc
