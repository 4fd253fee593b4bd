#pragma once
// rt::fs::SearchPath: the run time's search path (SET PATH), a list of folders that files opened
// by name are looked for in after the current folder.
//
// A search path is set from a text of folders separated by ";" or ","; blanks around a folder
// are dropped, and so are empty entries. The text is kept exactly as it was given, so that a saved
// search path put back later reads the same. Relative folders are taken from the current folder
// at the time of the search, as the run time does.
//
//   rt::fs::SearchPath p("PROGS, FORMS;DATA");
//   p.folders() == {"PROGS", "FORMS", "DATA"};  p.text() == "PROGS, FORMS;DATA"
//   rt::fs::findOnPath("strings.dbf", p)  // "<current>/strings.dbf", else "<current>/PROGS/...", ...
//
// The program's own search path is one value held by the run time (searchPath / setSearchPath);
// the environment objects save it and put it back.
#include <QString>
#include <QStringList>

namespace rt::fs {

class SearchPath {
public:
    SearchPath() = default;
    explicit SearchPath(const QString& text);

    const QString& text() const { return m_text; }
    const QStringList& folders() const { return m_folders; }
    bool isEmpty() const { return m_folders.isEmpty(); }

    bool operator==(const SearchPath& other) const { return m_text == other.m_text; }

private:
    QString m_text;
    QStringList m_folders;
};

// The search path now in force for the program.
const SearchPath& searchPath();
void setSearchPath(const SearchPath& path);

// The real path of a file opened by name: the name itself resolved from base (normally the
// current folder) when it exists there, otherwise the name under each folder of the path in
// order; a rooted name is only looked for where it points. Empty when the file is found nowhere.
QString findOnPath(const QString& name, const SearchPath& path, const QString& base);
QString findOnPath(const QString& name, const SearchPath& path);
QString findOnPath(const QString& name);

} // namespace rt::fs
