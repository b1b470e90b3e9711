#include "window_icon.h"

#include <QDir>
#include <QSize>

QIcon WindowIcon()
{
    // One folder per rendered size, named by the size in pixels.
    const QDir sizes(QStringLiteral(":/icons"));
    QIcon icon;
    for (const QString& size : sizes.entryList(QDir::Dirs)) {
        const int pixels = size.toInt();
        icon.addFile(sizes.filePath(size + QStringLiteral("/vivorazuv.png")), QSize(pixels, pixels));
    }
    return icon;
}

QString DesktopEntryName()
{
    return QStringLiteral(VIVO_APP_ID);
}
