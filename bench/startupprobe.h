// Start-up probe shared by the timed programs.
#pragma once

// Arms a zero-delay timer: on the event loop's first turn it prints the nanoseconds since
// PIPELOSS_BENCH_T0 (CLOCK_MONOTONIC, set by bench_startup just before the spawn) and the
// peak resident memory, then ends the process at once.
void reportOnFirstTurn();
