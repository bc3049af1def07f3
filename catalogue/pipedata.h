// The catalogue's working state: the Po material columns of the current selection.
#pragma once

#include "catalogue/lookup.h"

extern TMaterialColumns MaterialColumnsPo;
