// Start-up probe: elapsed time and VmHWM on the first turn of the event loop.
#include "bench/startupprobe.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

long peakResidentKib()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            kib = std::strtol(line + 6, nullptr, 10);
    std::fclose(status);
    return kib;
}

// Where the resident memory lies, mapping by mapping, to compare with the floor's.
void copyMemoryMap(const char *target)
{
    std::FILE *in = std::fopen("/proc/self/smaps", "r");
    std::FILE *out = std::fopen(target, "w");
    char buffer[4096];
    for (size_t n; in && out && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        std::fwrite(buffer, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

} // namespace

void reportOnFirstTurn()
{
    QTimer::singleShot(0, [] {
        const long long now = monotonicNs();
        const char *stamp = std::getenv("PIPELOSS_BENCH_T0");
        if (!stamp) {
            std::fputs("PIPELOSS_BENCH_T0 is not set: start this through bench_startup\n", stderr);
            std::_Exit(2);
        }
        if (const char *target = std::getenv("PIPELOSS_BENCH_SMAPS"))
            copyMemoryMap(target);
        std::printf("startup_ns %lld\nhwm_kib %ld\n", now - std::atoll(stamp), peakResidentKib());
        std::fflush(stdout);
        // Tear-down is not part of start-up; leave without it.
        std::_Exit(0);
    });
}
