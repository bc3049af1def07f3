// The message shown when the coefficients cannot be saved, joined from text slots.
#pragma once

#include "core/coefficientstore.h"

#include <QString>

QString saveFailureTitle();

// What failed, where (path) and why, and that the new values stay in force for this run.
// The system's own words (systemReason) are shown only for a failure of no named kind.
QString saveFailureMessage(SaveFailure failure, const QString &path, const QString &systemReason);
// The reason alone, as the message above gives it.
QString saveFailureReasonText(SaveFailure failure, const QString &systemReason);

// The full path of name in the working directory, also when that directory has been removed.
QString coefficientFilePath(const QString &name);
