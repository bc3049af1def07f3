// The save-failure message.
#include "settings/savemessage.h"

#include "settings/textslots.h"
#include "texts/cs.h"

#include <QDir>
#include <QFile>

namespace {

int reasonSlot(SaveFailure failure)
{
    switch (failure) {
    case SaveFailure::PermissionDenied:
        return SettingsSlot::ReasonPermissionDenied;
    case SaveFailure::ReadOnlyFileSystem:
        return SettingsSlot::ReasonReadOnlyFileSystem;
    case SaveFailure::NoSpace:
        return SettingsSlot::ReasonNoSpace;
    case SaveFailure::IsDirectory:
        return SettingsSlot::ReasonIsDirectory;
    case SaveFailure::NoSuchDirectory:
        return SettingsSlot::ReasonNoSuchDirectory;
    case SaveFailure::NotRegularFile:
        return SettingsSlot::ReasonNotRegularFile;
    case SaveFailure::None:
    case SaveFailure::Other:
        break;
    }
    return SettingsSlot::ReasonOther;
}

} // namespace

QString saveFailureTitle()
{
    return textSlot(SettingsSlot::SaveFailureTitle);
}

QString saveFailureMessage(SaveFailure failure, const QString &path, const QString &systemReason)
{
    QString reason = textSlot(reasonSlot(failure));
    if (reasonSlot(failure) == SettingsSlot::ReasonOther && !systemReason.isEmpty())
        reason += QStringLiteral(" (") + systemReason + QStringLiteral(")");
    return textSlot(SettingsSlot::SaveFailureHeadline) + QStringLiteral("\n\n") +
           textSlot(SettingsSlot::SaveFailureFile) + QStringLiteral(" ") + path + QStringLiteral("\n") +
           textSlot(SettingsSlot::SaveFailureReason) + QStringLiteral(" ") + reason + QStringLiteral("\n\n") +
           textSlot(SettingsSlot::SaveFailureStayInForce);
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
