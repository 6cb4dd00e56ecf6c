#pragma once

#include <QString>

// The last design file's path, kept in "preferences.txt" in the working directory.
namespace preferences {

constexpr const char *kFileName = "preferences.txt";

// The remembered path, or empty when there is none or the file it names is no design file the
// window could open (gone, unreadable, too large, a device or a pipe). A preferences file that
// cannot be read (a device, a pipe, too large) is passed over with a debug line.
QString readLastDesignPath(const QString &preferencesFile = QString::fromLatin1(kFileName));

// Replaces the file's content with the path (no line end); nothing is written where the file
// is a folder, a device or a pipe. Returns why the path was not kept, as a sentence, empty when
// it was: the setting is a convenience, and the close goes on either way.
QString writeLastDesignPath(const QString &path,
                            const QString &preferencesFile = QString::fromLatin1(kFileName));

} // namespace preferences
