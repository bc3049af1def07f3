// The roughness coefficients in force.
#include "core/coefficients.h"

Coefficients RoughnessCoefficients = DefaultRoughnessCoefficients;
