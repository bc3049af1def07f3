// Starts each start-up probe RUNS times in turn; prints per program: name, median/min/max ms, median peak KiB, runs.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr int TimeoutMs = 60'000;
constexpr char StampName[] = "PIPELOSS_BENCH_T0=";

struct Sample {
    double ms;
    long kib;
};

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

std::optional<Sample> parse(const std::string &out)
{
    long long ns = -1;
    long kib = -1;
    const char *p = std::strstr(out.c_str(), "startup_ns ");
    if (p)
        ns = std::atoll(p + 11);
    p = std::strstr(out.c_str(), "hwm_kib ");
    if (p)
        kib = std::atol(p + 8);
    if (ns <= 0 || kib <= 0)
        return std::nullopt;
    return Sample{static_cast<double>(ns) / 1e6, kib};
}

std::optional<Sample> runOnce(const char *program)
{
    int pipeFds[2];
    // Close-on-exec, so the child keeps only the copy on its standard output.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);

    std::vector<char *> env;
    for (char **e = environ; *e; ++e)
        if (std::strncmp(*e, StampName, sizeof StampName - 1) != 0)
            env.push_back(*e);
    // The stamp's digits are written in place after the clock is read, right before the spawn.
    char stamp[sizeof StampName + 24];
    env.push_back(stamp);
    env.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    std::snprintf(stamp, sizeof stamp, "%s%lld", StampName, monotonicNs());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program, std::strerror(spawned));
        close(pipeFds[0]);
        return std::nullopt;
    }

    std::string out;
    const long long deadline = monotonicNs() + TimeoutMs * 1'000'000LL;
    for (;;) {
        const long long left = (deadline - monotonicNs()) / 1'000'000;
        pollfd fd{pipeFds[0], POLLIN, 0};
        if (left <= 0 || poll(&fd, 1, static_cast<int>(left)) == 0) {
            std::fprintf(stderr, "bench_startup: %s did not report within %d s\n", program, TimeoutMs / 1000);
            kill(pid, SIGKILL);
            break;
        }
        char buffer[512];
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_startup: %s failed (status %d)\n", program, status);
        return std::nullopt;
    }
    return parse(out);
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM...\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const int programs = argc - 2;
    std::vector<std::vector<Sample>> samples(static_cast<std::size_t>(programs));
    // Round 0 warms the page cache and is not counted; the programs take turns so drift hits all alike.
    for (int round = 0; round <= runs; ++round)
        for (int p = 0; p < programs; ++p) {
            const auto sample = runOnce(argv[p + 2]);
            if (!sample)
                return 1;
            if (round > 0)
                samples[static_cast<std::size_t>(p)].push_back(*sample);
        }

    for (int p = 0; p < programs; ++p) {
        const auto &s = samples[static_cast<std::size_t>(p)];
        std::vector<double> ms;
        std::vector<long> kib;
        for (const Sample &x : s) {
            ms.push_back(x.ms);
            kib.push_back(x.kib);
        }
        const char *name = std::strrchr(argv[p + 2], '/');
        std::printf("%s %.2f %.2f %.2f %ld %zu\n", name ? name + 1 : argv[p + 2], median(ms),
                    *std::min_element(ms.begin(), ms.end()), *std::max_element(ms.begin(), ms.end()), median(kib),
                    s.size());
    }
    return 0;
}
