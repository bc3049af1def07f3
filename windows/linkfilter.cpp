// Hyperlinks of the help and about labels: only web and mail targets are opened.
#include "windows/linkfilter.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

bool isOpenableLink(const QString &target)
{
    return target.contains(QLatin1String("://")) || target.contains(QLatin1String("mailto:"), Qt::CaseInsensitive);
}

void openLink(const QString &target)
{
    if (isOpenableLink(target))
        QDesktopServices::openUrl(QUrl(target));
}

void routeLinks(QLabel *label)
{
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, label, &openLink);
}
