// Fuzz target: any bytes as the coefficient file give seven usable values or the factory ones.
#include "core/coefficientfile.h"
#include "tests/fuzz/fuzzcheck.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const Coefficients values = coefficientsFromFile(bytes);
    if (values == DefaultRoughnessCoefficients)
        return 0;
    for (const std::int32_t c : values)
        FUZZ_CHECK(c > 0);
    // Line ends and whatever follows an end-of-file byte never change what is read.
    FUZZ_CHECK(coefficientsFromFile(joinLines(bytes)) == values);
    // What the program would write back reads as the same values.
    FUZZ_CHECK(coefficientsFromFile(coefficientFileText(values)) == values);
    return 0;
}
