#pragma once

#include "ifc/step_file.h"

namespace ifc {

// Millimetres in one of the model's length units: IfcUnitAssignment's LENGTHUNIT, an IfcSIUnit
// metre with its prefix (MILLI -> 1, none -> 1000) or an IfcConversionBasedUnit (a foot ->
// 304.8). Throws IfcError (Croatian) when the model names no length unit or one of no size.
double MillimetresPerLengthUnit(const StepFile& file);

}  // namespace ifc
