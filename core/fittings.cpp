// Looking fittings up in their table and summing their coefficients.
#include "core/fittings.h"

const FittingType *findFitting(QStringView id)
{
    for (const FittingType &type : FittingTable)
        if (id == QLatin1StringView(type.id.data(), static_cast<qsizetype>(type.id.size())))
            return &type;
    return nullptr;
}

FittingsSum sumFittings(const std::vector<LineFitting> &fittings)
{
    FittingsSum sum;
    for (const LineFitting &fitting : fittings) {
        if (const FittingType *type = findFitting(fitting.id)) {
            if (fitting.count > 0)
                sum.sumK += type->k * fitting.count;
        } else if (!sum.unknownIds.contains(fitting.id)) {
            sum.unknownIds << fitting.id;
        }
    }
    return sum;
}
