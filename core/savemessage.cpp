// The save-failure message.
#include "core/savemessage.h"

#include "texts/cs.h"
#include "texts/slotnames.h"

#include <QDir>
#include <QFile>

namespace {

int reasonSlot(SaveFailure failure)
{
    switch (failure) {
    case SaveFailure::PermissionDenied:
        return slot::ReasonPermissionDenied;
    case SaveFailure::ReadOnlyFileSystem:
        return slot::ReasonReadOnlyFileSystem;
    case SaveFailure::NoSpace:
        return slot::ReasonNoSpace;
    case SaveFailure::IsDirectory:
        return slot::ReasonIsDirectory;
    case SaveFailure::NoSuchDirectory:
        return slot::ReasonNoSuchDirectory;
    case SaveFailure::NotRegularFile:
        return slot::ReasonNotRegularFile;
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    return slot::ReasonOther;
}

} // namespace

QString saveFailureTitle()
{
    return textSlot(slot::SaveFailureTitle);
}

QString saveFailureReasonText(SaveFailure failure, const QString &systemReason)
{
    QString reason = textSlot(reasonSlot(failure));
    if (reasonSlot(failure) == slot::ReasonOther && !systemReason.isEmpty())
        reason += QStringLiteral(" (") + systemReason + QStringLiteral(")");
    return reason;
}

QString saveFailureMessage(SaveFailure failure, const QString &path, const QString &systemReason)
{
    const QString reason = saveFailureReasonText(failure, systemReason);
    return textSlot(slot::SaveFailureHeadline) + QStringLiteral("\n\n") + textSlot(slot::SaveFailureFile) +
           QStringLiteral(" ") + path + QStringLiteral("\n") + textSlot(slot::SaveFailureReason) + QStringLiteral(" ") +
           reason + QStringLiteral("\n\n") + textSlot(slot::SaveFailureStayInForce);
}

QString coefficientFilePath(const QString &name)
{
    const QString current = QDir::currentPath();
    if (!current.isEmpty())
        return QDir(current).absoluteFilePath(name);
    // A removed working directory has no path of its own any more; the kernel still knows where it was.
    QString removed = QFile::symLinkTarget(QStringLiteral("/proc/self/cwd"));
    const QString mark = QStringLiteral(" (deleted)");
    if (removed.endsWith(mark))
        removed.chop(mark.size());
    return removed.isEmpty() ? name : removed + QLatin1Char('/') + name;
}
