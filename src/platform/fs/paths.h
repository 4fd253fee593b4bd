#pragma once
// Windows-style paths on the Linux file system, the program folder and the current folder.
//
// The program writes its paths the Windows way: backslashes, drive roots, names in any case.
// rt::fs::resolve turns such a text into a real path:
//   - "\" and "/" both separate components; empty and "." components are dropped, ".." goes up
//     (never above the root);
//   - a drive root ("C:\", "d:/", a bare "C:") and a leading "\" or "/" name the root of the
//     program's file system, which is the root "/" of the Linux file system: every drive letter
//     names it. A full Linux path is therefore already a rooted path and resolves to itself;
//   - any other path (also a drive-relative "C:DATA") is relative to the given base folder,
//     normally the current folder;
//   - each component is taken as written when that name exists; otherwise the first entry of the
//     folder (in name order) that matches it without regard to case is taken; when none matches,
//     the component and everything after it are kept as written (a file about to be created).
//
//   program folder /opt/qv/run holding DATA/Jex.dbf and METADATA/:
//   resolve("data\JEX.DBF", "/opt/qv/run")     == "/opt/qv/run/DATA/Jex.dbf"
//   resolve("..\MASTLETT\", "/opt/qv/run")     == "/opt/qv/MASTLETT" (no trailing separator)
//   resolve("C:\opt\QV\run\metadata")          == "/opt/qv/run/METADATA"
//   resolve("DATA\new.txt", "/opt/qv/run")     == "/opt/qv/run/DATA/new.txt" (new file)
//
// The program folder is where the executable is, unless a test sets another. The current folder
// is the process's working folder, so that every file opened by a relative name agrees with it.
#include <QString>

namespace rt::fs {

// The real path for a Windows-style path, relative paths taken from base (see above). An empty
// path names the base folder itself.
QString resolve(const QString& path, const QString& base);
QString resolve(const QString& path);

// True when the path names the root itself: it begins with a drive root, "\" or "/".
bool isRooted(const QString& path);

// True when the path (resolved from the current folder) names an existing file or folder.
bool exists(const QString& path);
bool isFolder(const QString& path);
bool isFile(const QString& path);

// The folder of the executable, or the folder set by setProgramFolder.
QString programFolder();
// Makes a folder the program folder (for tests and tools); an empty text goes back to the
// executable's folder.
void setProgramFolder(const QString& folder);

// The run time's own folder, where its function libraries lie: the folder of the executable.
QString runtimeHome();

// The current folder as a full real path.
QString currentFolder();
// Changes the current folder to the resolved path; false, and nothing changes, when it is not an
// existing folder.
bool setCurrentFolder(const QString& path);

} // namespace rt::fs
