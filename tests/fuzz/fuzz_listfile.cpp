// Fuzz target: any bytes as a list file are refused with a reason or give a list that, written
// again, reads back the same and is written the same.
#include "core/hazenwilliams.h"
#include "core/listfile.h"
#include "core/numbertext.h"
#include "tests/fuzz/fuzzcheck.h"
#include "texts/cs.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The reasons are told from the text table.
    static const bool texts = (initTexts(), true);
    (void)texts;

    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ListFileResult read = parseListFile(bytes);
    FUZZ_CHECK(!listFileErrorText(read).isEmpty());
    if (!read) {
        // A refused file gives no rows, and only a wrong value says where.
        FUZZ_CHECK(read.document.list.isEmpty() && read.document.line.isEmpty());
        FUZZ_CHECK(read.where.isEmpty() != listFileErrorHasPlace(read.error));
        FUZZ_CHECK(read.error != ListFileError::NewerVersion || read.version > ListFileVersion);
        return 0;
    }
    const ListDocument &document = read.document;
    double sum = 0;
    for (const PipeRow &row : document.list.rows()) {
        FUZZ_CHECK(row.selection.family >= 0 && row.selection.family < FamilyCount);
        FUZZ_CHECK(row.selection.positions.size() == std::size_t(row.selection.items.size()));
        FUZZ_CHECK(std::isfinite(row.innerDiameter) && std::isfinite(row.flow) && std::isfinite(row.length));
        // Only numbers the window calculates with, and the cells it shows for them.
        FUZZ_CHECK(row.innerDiameter > 0 && row.flow > 0 && row.length >= 0 && row.coefficient >= 1);
        const ResultTexts results = rowResultTexts(row);
        FUZZ_CHECK(row.cells[ColumnVelocity] == results.velocity && row.cells[ColumnGradient] == results.headLoss &&
                   row.cells[ColumnHeadLoss] == results.totalHeadLoss);
        FUZZ_CHECK(parseDecimal(row.cells[ColumnLength]) == row.length &&
                   parseDecimal(row.cells[ColumnFlow]) == row.flow);
        sum += *parseDecimal(row.cells[ColumnHeadLoss]);
    }
    FUZZ_CHECK(document.list.sum() == sum);

    const QByteArray written = listFileBytes(document);
    const ListFileResult again = parseListFile(written);
    FUZZ_CHECK(again);
    FUZZ_CHECK(again.document.title == document.title);
    FUZZ_CHECK(again.document.list.rows() == document.list.rows());
    FUZZ_CHECK(again.document.list.sumCells() == document.list.sumCells());
    // The line comes back exactly as typed, and only a file with one says version 2.
    FUZZ_CHECK(again.document.line == document.line);
    for (const LineDocumentRow &row : document.line.rows)
        for (const LineFitting &fitting : row.fittings)
            FUZZ_CHECK(fitting.count >= 1 && !fitting.id.trimmed().isEmpty());
    FUZZ_CHECK(written.contains("\"version\": 2,") != document.line.isEmpty());
    FUZZ_CHECK(listFileBytes(again.document) == written);
    return 0;
}
