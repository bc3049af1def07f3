// A line's profile in the command line's three forms, under the fixed field names scripts rely on.
#pragma once

#include "cli/commandline.h"
#include "core/line.h"

#include <QByteArray>

QByteArray profileOutput(const Line &line, const LineProfile &profile, OutputFormat format);
