#pragma once

#include <QString>

// The user's files (designs, exports) are read and written as regular files only: reading a
// pipe waits for a writer that may never come, a device may never end (/dev/zero), and a file
// saved over a device or a pipe would replace it, or, where it is written in place, leave
// nothing anyone can open again.
namespace userfiles {

// Why path cannot hold a user's file, as a sentence for a message ("It is a folder, not a
// file."); empty when it names a regular file (a symbolic link is followed) or nothing at all.
QString notAFile(const QString &path);

} // namespace userfiles
