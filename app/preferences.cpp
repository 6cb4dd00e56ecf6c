#include "app/preferences.h"

#include "files/userfiles.h"
#include "designfile/designformat.h"

#include <QDebug>
#include <QFile>

#include <cerrno>

namespace preferences {

namespace {

// A path, however long a system lets it be, with room to spare.
constexpr qint64 kMaxFileBytes = 64 * 1024;

} // namespace

QString readLastDesignPath(const QString &preferencesFile)
{
    // A setting of convenience: a file that cannot hold one is passed over, and the window
    // starts as if there were none.
    const userfiles::ReadFile prefs = userfiles::readWhole(preferencesFile, kMaxFileBytes);
    if (!prefs.ok()) {
        if (QFile::exists(preferencesFile))
            qDebug().noquote() << preferencesFile << "was passed over:" << prefs.why;
        return QString();
    }
    QString path = QString::fromUtf8(prefs.bytes);
    // An editor may have ended the line.
    while (path.endsWith(QLatin1Char('\n')) || path.endsWith(QLatin1Char('\r')))
        path.chop(1);
    if (path.isEmpty()) return QString();
    // Looked at, not opened: a pipe's open waits for a writer.
    if (!userfiles::cannotRead(path, designfile::kMaxFileBytes).isEmpty()) return QString();
    return path;
}

QString writeLastDesignPath(const QString &path, const QString &preferencesFile)
{
    // A pipe would hold the close until something read it, and a device is no place for it.
    const QString special = userfiles::notAFile(preferencesFile);
    if (!special.isEmpty()) return special;
    QFile prefs(preferencesFile);
    errno = 0;
    if (!prefs.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return userfiles::failureReason(prefs, errno);
    const QByteArray bytes = path.toUtf8();
    errno = 0;
    if (prefs.write(bytes) != bytes.size() || !prefs.flush())
        return userfiles::failureReason(prefs, errno);
    return QString();
}

} // namespace preferences
