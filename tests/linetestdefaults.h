// Per-family line defaults off the factory values, so a test sees where each value came from; the
// line file's tests and the typed line's share them, as the window and the file share a reader.
#pragma once

#include "core/line.h"

inline LineDefaults testDefaults()
{
    LineDefaults d{};
    for (int f = 0; f < FamilyCount; ++f)
        d[std::size_t(f)] = {100.0 + f, 0.01 * (f + 1), 10.0 + f, 0.3, std::nullopt};
    d[FamilyDi].surgeAllowance = 1.2;
    return d;
}
