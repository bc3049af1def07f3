// The roughness coefficients in force.
#include "settings/coefficients.h"

Coefficients RoughnessCoefficients = DefaultRoughnessCoefficients;
