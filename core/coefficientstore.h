// Reading and writing "rf3.dat" in the working directory.
#pragma once

#include "core/coefficients.h"

#include <QString>

// A valid file is under 100 bytes; anything longer than this is not one, and is never read whole.
inline constexpr qint64 CoefficientFileMaxSize = qint64{64} * 1024;

// The working directory exists and name is an existing file (links followed), not a directory.
bool fileExistsEx(const QString &name);

// The coefficients in force after reading the file: the factory values when it is
// missing, unreadable, larger than CoefficientFileMaxSize, not a regular file or unusable.
// Leaves the program's own regular file read-only for everyone; a symbolic link is read
// through, and neither it nor what it points to has its permissions changed.
Coefficients readCoefficientFile(const QString &name);

// Why a save failed, in the terms the user is told.
enum class SaveFailure {
    None,
    PermissionDenied,
    ReadOnlyFileSystem,
    NoSpace,
    IsDirectory,
    NoSuchDirectory,
    NotRegularFile,
    Other,
};

struct SaveResult {
    SaveFailure failure = SaveFailure::None;
    QString systemReason; // the system's own words for the failure, empty on success
    explicit operator bool() const { return failure == SaveFailure::None; }
};

SaveFailure saveFailureOf(int error);

// Writes the file and leaves it read-only for everyone. The file is replaced whole where the
// folder allows a new file beside it, otherwise rewritten in place. A symbolic link is written
// through in place, keeping the link and its target's owner and permissions. A directory or
// other non-regular entry is never written and never has its permissions changed.
SaveResult writeCoefficientFile(const QString &name, const Coefficients &values);
