#include "app/preferences.h"

#include "app/userfiles.h"
#include "designfile/designformat.h"

#include <QDebug>
#include <QFile>
#include <QTextStream>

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

void writeLastDesignPath(const QString &path, const QString &preferencesFile)
{
    // A pipe would hold the close until something read it, and a device is no place for it.
    if (!userfiles::notAFile(preferencesFile).isEmpty()) return;
    QFile prefs(preferencesFile);
    if (!prefs.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return;
    QTextStream out(&prefs);
    out.setCodec("UTF-8");
    out << path;
}

} // namespace preferences
