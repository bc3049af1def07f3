// The selected-pipe values.
#include "catalogue/selectedpipe.h"

double OuterDiameter = 0;
double InnerDiameter = 0;
double WallThickness = 0;
double LiningThickness = 0;
double OperatingPressure = 0;
bool CoatingThicknessInvalid = true;
