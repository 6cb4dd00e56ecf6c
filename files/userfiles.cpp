#include "files/userfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace userfiles {

namespace {

const char *const kSpecial = "It is a device, a pipe or a socket, not a file.";

// A reason as the end of a sentence: Qt's and the system's come without the full stop.
QString sentence(QString text)
{
    if (text.isEmpty()) return text;
    text[0] = text.at(0).toUpper();
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 kKiB = 1024;
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (kKiB * kKiB));
    if (bytes >= kKiB && bytes % kKiB == 0) return QStringLiteral("%1 KB").arg(bytes / kKiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString tooLarge(qint64 maxBytes)
{
    return QStringLiteral("It is larger than %1, the most such a file may hold.")
        .arg(sizeText(maxBytes));
}

// Qt reads a path that begins with a colon from the compiled-in resources.
bool isResource(const QString &path)
{
    return path.startsWith(QLatin1Char(':'));
}

// Why a path could not be reached or opened, from the system's error code: a loop of symbolic
// links in plain words (the system's "too many levels" says nothing to most users), other causes
// in the system's words.
QString unreached(int systemError)
{
    if (systemError == ELOOP)
        return QStringLiteral("The path runs through a loop of symbolic links, or too many of "
                              "them.");
    return QString::fromLocal8Bit(std::strerror(systemError));
}

// Opens a file of the disk without waiting: a pipe put in the place of the file after it was
// looked at would otherwise hold the open until something writes into it. What was opened is
// asked again, through the open file, and refused unless it is a regular file.
QString openOnDisk(const QString &path, qint64 maxBytes, QFile &file, bool *large)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return unreached(errno);
    struct stat st = {};
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = QString::fromLatin1(kSpecial);
    } else if (st.st_size > maxBytes) {
        why = tooLarge(maxBytes);
        *large = true;
    } else if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        why = file.errorString();
    } else {
        return QString();
    }
    ::close(fd);
    return why;
}

// cannotRead, telling a file too large apart.
QString checked(const QString &path, qint64 maxBytes, bool *large)
{
    const QFileInfo info(path);
    // As a failed open would give them: the system says why it found nothing there.
    if (path.isEmpty()) return unreached(ENOENT);
    if (!info.exists()) {
        struct stat st = {};
        const bool found = ::stat(QFile::encodeName(path).constData(), &st) == 0;
        return unreached(found ? ENOENT : errno);
    }
    const QString special = notAFile(path);
    if (!special.isEmpty()) return special;
    if (info.size() > maxBytes) {
        *large = true;
        return tooLarge(maxBytes);
    }
    if (!info.isReadable()) return QString::fromLocal8Bit(std::strerror(EACCES));
    return QString();
}

// The causes of a failed write that a user can act on, which Qt words by the system's message
// alone, or not at all where a write was cut short.
bool namedCause(int systemError)
{
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

} // namespace

QString notAFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isFile()) return QString();
    if (info.isDir()) return QStringLiteral("It is a folder, not a file.");
    return QString::fromLatin1(kSpecial);
}

QString cannotRead(const QString &path, qint64 maxBytes)
{
    bool large = false;
    return checked(path, maxBytes, &large);
}

ReadFile readWhole(const QString &path, qint64 maxBytes)
{
    ReadFile read;
    read.why = checked(path, maxBytes, &read.tooLarge);
    if (!read.ok()) return read;

    QFile file(path);
    if (!isResource(path)) {
        read.why = openOnDisk(path, maxBytes, file, &read.tooLarge);
    } else if (!file.open(QIODevice::ReadOnly)) {
        read.why = file.errorString();
    }
    if (!read.ok()) return read;

    // In pieces, to one byte past the bound: memory follows what the file holds, not the bound.
    constexpr qint64 kPiece = 1 << 16;
    for (;;) {
        const qint64 wanted = qMin(kPiece, maxBytes + 1 - read.bytes.size());
        if (wanted <= 0) break;
        const int at = read.bytes.size();
        read.bytes.resize(at + int(wanted));
        const qint64 got = file.read(read.bytes.data() + at, wanted);
        read.bytes.resize(at + int(qMax<qint64>(got, 0)));
        if (got < 0) {
            read.bytes.clear();
            read.why = QStringLiteral("It could not be read: %1").arg(sentence(file.errorString()));
            return read;
        }
        if (got == 0) break;
    }
    if (read.bytes.size() > maxBytes) {
        read.bytes.clear();
        read.why = tooLarge(maxBytes);
        read.tooLarge = true;
    }
    return read;
}

QString withSuffix(const QString &path, const QString &suffix)
{
    if (path.endsWith(suffix, Qt::CaseInsensitive)) return path;
    QString stem = path;
    const int nameStart = stem.lastIndexOf(QLatin1Char('/')) + 1;
    while (stem.size() > nameStart + 1 && stem.endsWith(QLatin1Char('.')))
        stem.chop(1);
    return stem + suffix;
}

QString writeFailure(int systemError)
{
    switch (systemError) {
    case 0:
        return QString();
    case ENOSPC:
        return QStringLiteral("There is no room left on the disk.");
    case EDQUOT:
        return QStringLiteral("The disk quota of this user is used up.");
    case EFBIG:
        return QStringLiteral("The file would be larger than the system lets this program "
                              "write.");
    default:
        return sentence(QString::fromLocal8Bit(std::strerror(systemError)));
    }
}

QString failureReason(const QFileDevice &file, int systemError)
{
    if (namedCause(systemError)) return writeFailure(systemError);
    if (file.error() != QFileDevice::NoError) return sentence(file.errorString());
    if (systemError != 0) return writeFailure(systemError);
    return QStringLiteral("The data could not be written.");
}

bool writeWhole(const QString &path, const QByteArray &bytes, QString *why)
{
    *why = notAFile(path);
    if (!why->isEmpty()) return false;
    // Unbuffered: a write that fails must fail here, where its cause is known, not in the
    // flush of the commit, which QSaveFile would not report and would move a truncated file
    // over the previous one.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *why = failureReason(file, errno);
        return false;
    }
    errno = 0;
    if (file.write(bytes) != bytes.size()) {
        *why = failureReason(file, errno);
        file.cancelWriting();
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        *why = failureReason(file, errno);
        return false;
    }
    return true;
}

} // namespace userfiles
