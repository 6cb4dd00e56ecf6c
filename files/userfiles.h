#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// The user's files (designs, waveforms, preferences, exports) are read and written as regular
// files only: reading a pipe waits for a writer that may never come, a device may never end
// (/dev/zero), and a file saved over a device or a pipe would replace it, or, where it is
// written in place, leave nothing anyone can open again. Every file the program reads goes
// through readWhole, so that none of them can hold the window or fill its memory.
namespace userfiles {

// Why path cannot hold a user's file, as a sentence for a message ("It is a folder, not a
// file."); empty when it names a regular file (a symbolic link is followed) or nothing at all.
QString notAFile(const QString &path);

// Why path cannot be read as a file of at most maxBytes, asked without opening it (a pipe's
// open waits for a writer): one line, a sentence or the system's words ("No such file or
// directory"), empty when it is a regular file of that size that the user may read.
QString cannotRead(const QString &path, qint64 maxBytes);

struct ReadFile
{
    QByteArray bytes;
    // Why nothing was read, as cannotRead words it; empty when bytes hold the whole file.
    QString why;
    bool tooLarge = false; // the file holds more than maxBytes (why says so too)
    bool ok() const { return why.isEmpty(); }
};

// The whole of path, a regular file of at most maxBytes, opened once and read once up to one
// byte past the bound, so a file that grows, or a device put in its place, costs no more than
// that. Compiled-in resources (":/...") are read alike.
ReadFile readWhole(const QString &path, qint64 maxBytes);

// path with the file type's suffix (".kwd") where its name does not end in it, whatever the
// case: a name of other dots ("amp v1.2", "trial.") is no file of the type to Open's filter.
// Dots that end the name are dropped before the suffix ("trial." becomes "trial.kwd").
QString withSuffix(const QString &path, const QString &suffix);

// The cause of a failed write, as a sentence, from the system's error code read right after the
// call: the causes a user can act on (a full disk, a used-up quota, a file size limit) in plain
// words, others in the system's; empty for 0.
QString writeFailure(int systemError);

// Why file's last call failed: the cause named by writeFailure where the system gave one, else
// the file's own reason. Qt records neither a short write nor the flush of a closing file.
QString failureReason(const QFileDevice &file, int systemError);

// Writes bytes to path through a file beside it, moved over path only once complete: a failed
// write leaves the previous file, or none, never part of one; a device, a pipe or a folder in
// path's place is left as it is. False with the reason in *why.
bool writeWhole(const QString &path, const QByteArray &bytes, QString *why);

} // namespace userfiles
