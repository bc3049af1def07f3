// pipeloss-cli: the catalogue and the head-loss formulas on the command line.
#include "cli/run.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    const QCoreApplication app(argc, argv);
    const CliResult result = runCli(QCoreApplication::arguments(), loadCliEnvironment());
    std::fwrite(result.out.constData(), 1, std::size_t(result.out.size()), stdout);
    std::fwrite(result.err.constData(), 1, std::size_t(result.err.size()), stderr);
    // A full disk or a closed pipe on standard output is a failure too.
    if (std::fflush(stdout) != 0 && result.exitCode == 0)
        return 1;
    return result.exitCode;
}
