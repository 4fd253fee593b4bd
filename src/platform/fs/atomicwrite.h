#pragma once
// Writing a file whole: the one way this program replaces a file of the user's (settings,
// selections, reports sent to a file, tables written as text).
//
// The bytes go to a temporary file in the target's folder; every write is checked, the file is
// flushed to the disk (fsync) and closed, each step checked too, and only then renamed over the
// target, after which the folder itself is synced so that the rename survives a power cut. A
// reader therefore sees the old file or the new one, never a part of either, and any failure (a
// full disk, a folder that cannot be written, a write or flush the system refuses) removes the
// temporary file, leaves the old file exactly as it was and throws rt::Error:
//
//   FileAccessDenied (1705)  the temporary file could not be made (no such folder, no right to
//                            write there, a folder where the file should go)
//   FileWriteError (1104)    a write, the flush, the close or the rename failed (a full disk)
//
// The message is the system's reason and the parameter the file, for the caller's own sentence:
//
//   try {
//       rt::fs::writeFileAtomically("/opt/qv/QV.ini", bytes);
//   } catch (const rt::Error& e) {
//       e.message() == "No space left on device.";  e.parameter() == "/opt/qv/QV.ini"
//   }
//
// A replaced file keeps its permission bits; a new one gets those the umask allows.
#include "platform/error.h"

#include <QByteArray>
#include <QString>

namespace rt::errc {
constexpr int FileWriteError = 1104; // "Error writing to file"
} // namespace rt::errc

namespace rt::fs {

void writeFileAtomically(const QString& path, const QByteArray& bytes);

} // namespace rt::fs
