// The fittings of one segment (object name FormFittings): a table of common fittings with their
// loss coefficient K and its source, each with a count; the segment's ΣK is their sum.
#pragma once

#include "core/linedocument.h"

#include <QDialog>
#include <vector>

class FittingsDialog : public QDialog {
    Q_OBJECT

public:
    explicit FittingsDialog(std::vector<LineFitting> fittings, QWidget *parent = nullptr);
    ~FittingsDialog() override;

    // The counts as they stand, fittings with none left out, in the table's order; after them, as
    // given, the fittings the table does not know (shown as such, not counted in sumK).
    std::vector<LineFitting> fittings() const;
    double sumK() const;

private:
    struct Parts;
    Parts *parts_;
};
