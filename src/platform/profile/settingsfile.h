#pragma once
// Reading and replacing a settings file safely.
//
// A change never edits a settings file in place: updateSettingsFile reads the file, lets the caller
// change its bytes and stores them with rt::fs::writeFileAtomically, which checks every write and
// the flush before it replaces the original: a full disk leaves the old file. A crash therefore
// leaves either the old file or the new one, never a half-written one, and a reader sees one or
// the other. Writers of this program take a lock file (the file's
// name with ".lock") around the read and the rename, so that two users changing different entries
// of a shared file at the same time both keep their change; a lock left by a crashed process is
// taken over after a while.
//
//   bool ok = rt::profile::updateSettingsFile("/opt/qv/QV.ini", [](QByteArray& bytes) {
//       bytes += "[Window Sizes]\n";
//       return true;
//   });
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace rt::profile {

// The file's bytes; nullopt when it is missing or cannot be read.
std::optional<QByteArray> readSettingsFile(const QString& path);

// Runs change on the file's bytes (empty for a missing file) and stores the result. change runs
// first on the file as it is, without the lock: when its result equals what is there, nothing is
// written, no lock is taken and the answer is true (a missing file stays missing). Otherwise it
// runs again under the lock on the bytes read then, so it must depend on the bytes alone. Returns
// true when the result is stored; false, leaving the file as it was, when change returns false
// (it refuses), when the lock cannot be taken, when the file exists but cannot be read, or when
// the new file cannot be written.
bool updateSettingsFile(const QString& path, const std::function<bool(QByteArray&)>& change);

// Why the last updateSettingsFile of this thread did not store its change, as a sentence that
// names the file ("The settings file QV.ini could not be written: No space left on device.");
// empty after a change that was stored, or refused by the change itself. clearWriteFailure
// empties it, for writers that refuse a change before they reach the file.
QString lastWriteFailure();
void clearWriteFailure();

} // namespace rt::profile
