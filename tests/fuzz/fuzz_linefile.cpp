// Fuzz target: any bytes as a line file are refused with a reason and a place inside the file, or
// give a line that, written again, reads back the same and is written the same; a small line's
// steady profile then comes out or is refused, never crashes.
#include "catalogue/entries.h"
#include "core/hydraulicprefs.h"
#include "core/linefile.h"
#include "core/materials.h"
#include "tests/fuzz/fuzzcheck.h"
#include "texts/cs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Few enough nodes that the profile stays quick.
constexpr std::size_t ProfiledNodes = 8;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool texts = (initTexts(), true);
    (void)texts;
    static const std::vector<CatalogueEntry> catalogue = catalogueEntries();
    static const LineDefaults defaults = lineDefaults(DefaultRoughnessCoefficients, HydraulicPrefs{});

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const SizingFormula formula = size % 2 ? SizingFormula::DarcyWeisbach : SizingFormula::HazenWilliams;
    const LineFile file = readLineFile(bytes, defaults, catalogue, formula);
    if (file.fault) {
        FUZZ_CHECK(!file.fault->reason.isEmpty());
        FUZZ_CHECK(file.fault->line >= 0 && file.fault->line <= bytes.count('\n') + 1);
        return 0;
    }
    const Line &line = file.line;
    FUZZ_CHECK(line.nodes.size() >= 2 && line.segments.size() + 1 == line.nodes.size());
    FUZZ_CHECK(file.nodeLines.size() == line.nodes.size());
    double offtakes = 0;
    for (std::size_t i = 0; i < line.nodes.size(); ++i) {
        const LineNode &n = line.nodes[i];
        FUZZ_CHECK(std::isfinite(n.chainage) && std::isfinite(n.elevation) && n.offtake >= 0);
        FUZZ_CHECK(i == 0 || (n.chainage > line.nodes[i - 1].chainage && file.nodeLines[i] > file.nodeLines[i - 1]));
        offtakes += n.offtake;
    }
    FUZZ_CHECK(line.nodes.front().offtake == 0 && line.nodes.back().offtake == 0);
    for (const LineSegment &s : line.segments) {
        FUZZ_CHECK(s.innerDiameter > 0 && std::isfinite(s.innerDiameter));
        FUZZ_CHECK(formula == SizingFormula::DarcyWeisbach ? s.roughness.has_value() : s.coefficient.has_value());
        FUZZ_CHECK(!s.roughness || *s.roughness < s.innerDiameter);
    }

    const QByteArray written = writeLineFile(line);
    const LineFile again = readLineFile(written, defaults, catalogue, formula);
    FUZZ_CHECK(!again.fault);
    FUZZ_CHECK(writeLineFile(again.line) == written);

    if (line.nodes.size() <= ProfiledNodes && std::isfinite(offtakes)) {
        LineConditions conditions;
        conditions.formula = formula;
        conditions.upstream.level = line.nodes.front().elevation + 10;
        conditions.downstream.flow = offtakes + 1;
        const LineOutcome outcome = profileLine(line, conditions);
        if (!outcome.profile)
            FUZZ_CHECK(!lineFileFault(file, outcome.fault).reason.isEmpty());
        else
            FUZZ_CHECK(outcome.profile->nodes.size() == line.nodes.size());
    }
    return 0;
}
