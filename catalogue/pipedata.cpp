// The catalogue's working state; the tables themselves are compile-time data (catalogue/tables.h).
#include "catalogue/pipedata.h"

TMaterialColumns MaterialColumnsPo{-1, -1, -1, -1, -1};
