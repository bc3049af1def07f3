// The pipe last evaluated on a family tab (mm, bar), shared by the calculation and the pipe list.
#pragma once

#include "catalogue/lookup.h"

extern double OuterDiameter;
extern double InnerDiameter;
extern double WallThickness;
extern double LiningThickness;
extern double OperatingPressure;

// The steel lining thickness in its field is not acceptable.
extern bool CoatingThicknessInvalid;

// Po: the series column of each material class for the selected pressure and coefficient.
extern TMaterialColumns MaterialColumnsPo;
