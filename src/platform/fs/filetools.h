#pragma once
// The run time's path-and-file tools: operations on file and folder names written the Windows
// way, and the function library that offers them to the program by name.
//
// The name operations work on the text alone (the disk is not asked) and take both "\" and "/"
// as separators:
//   justFileName("C:\\QV\\DATA\\jex.dbf") == "jex.dbf"     justStem(...)  == "jex"
//   justPath("C:\\QV\\DATA\\jex.dbf")     == "C:\\QV\\DATA\\" justDrive(...) == "C:"
//   justPathNoDrive(...)                 == "\\QV\\DATA\\"
//   addBackslash("DATA") == "DATA\\";  addBackslash("DATA\\") == "DATA\\";  addBackslash("") == ""
//   windowsNotation("c:/qv/./data/../progs") == "c:\\qv\\progs"
//
// The function library (file fileToolsLibrary(), module "filetools") is what the program loads
// to reach these operations through rt::ProcedureRegistry: justfname, juststem, justpath,
// justdrive, justpathnodrive, addbs, isdir, cleandir, drivetype, and cut, copy and paste of the
// selection of the window that has the focus. Each takes its arguments as text and answers
// rt::Error DataTypeMismatch for an argument that is missing or not text.
#include <QString>

namespace rt::fs {

// The file name of the function library, as it lies in the run time's folder.
QString fileToolsLibrary();

QString justFileName(const QString& path);
QString justStem(const QString& path);
// The drive and folders, ending in a backslash; empty for a bare file name.
QString justPath(const QString& path);
// The drive letter and colon, without a backslash; empty when the path has no drive.
QString justDrive(const QString& path);
QString justPathNoDrive(const QString& path);
// The text with a backslash at its end unless it ends in a separator already. An empty text stays
// empty (a backslash alone would name the root); a bare drive "C:" becomes its root "C:\".
QString addBackslash(const QString& path);
// The path with backslashes, without "." components and with ".." taken out where it can be.
QString windowsNotation(const QString& path);
// 3 (a fixed disk) for a drive text such as "C", "C:" or "C:\", which all name the one file
// system; 1 (no such drive) for any other text.
int driveType(const QString& drive);

} // namespace rt::fs
