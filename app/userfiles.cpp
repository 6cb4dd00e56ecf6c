/*
 * Names why a path cannot hold a user's file, judging only what QFileInfo finds there without
 * opening it.
 */
#include "app/userfiles.h"

#include <QFileInfo>

namespace userfiles {

QString notAFile(const QString &path)
{
    const QFileInfo info(path);
    // Nothing at the path passes as well as a regular file; QFileInfo follows a symbolic link to
    // its target.
    if (!info.exists() || info.isFile()) return QString();
    if (info.isDir()) return QStringLiteral("It is a folder, not a file.");
    return QStringLiteral("It is a device, a pipe or a socket, not a file.");
}

} // namespace userfiles
