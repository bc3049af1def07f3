// The pipe last evaluated on a family tab (mm, bar), shared by the calculation and the pipe list.
#pragma once

extern double OuterDiameter;
extern double InnerDiameter;
extern double WallThickness;
extern double LiningThickness;
extern double OperatingPressure;

// The steel lining thickness in its field is not acceptable.
extern bool CoatingThicknessInvalid;
