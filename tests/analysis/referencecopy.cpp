/*
 * Copies the build's csv tables into a temporary folder, rewrites them there on request, and runs
 * mkrefdb over that folder to leave the database beside the tables. Edits have to come before
 * makeDatabase or installInto, because the database holds the rows as they stand when the tool
 * runs. installInto builds first and then replaces the files of a run tree.
 */
#include "referencecopy.h"

#include "csvreferenceviews.h"
#include "support/paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>

ReferenceCopy::ReferenceCopy() {
    const QDir built(CsvReferenceViews::defaultDir());
    for (const QString& name : built.entryList({QStringLiteral("*.csv")}, QDir::Files))
        QFile::copy(built.filePath(name), m_dir.filePath(name));
}

void ReferenceCopy::edit(const QString& table, const std::function<void(rt::CsvTable&)>& change) {
    const QString file = m_dir.filePath(table + QStringLiteral(".csv"));
    rt::CsvTable t = rt::CsvTable::read(file);
    change(t);
    t.write(file);
}

void ReferenceCopy::dropState(const QString& table, const QString& state) {
    edit(table, [&](rt::CsvTable& t) {
        const int column = t.column(QStringLiteral("state"));
        t.rows.removeIf([&](const QStringList& row) {
            // The column test comes first, so a table without a state column keeps all its rows.
            return column >= 0 && row[column].trimmed().compare(state, Qt::CaseInsensitive) == 0;
        });
    });
}

bool ReferenceCopy::makeDatabase(QString* errors) {
    QProcess p;
    p.start(testpaths::binaryDir() + QStringLiteral("/tools/mkrefdb"),
            {m_dir.path(), m_dir.filePath(QStringLiteral("BELTDAT.DBC"))});
    // The wait ends after 60 seconds. The exit code counts only after a normal exit, so a crash
    // also gives false.
    const bool finished = p.waitForFinished(60000);
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool ReferenceCopy::installInto(const QString& runTree, QString* errors) {
    if (!makeDatabase(errors)) return false;
    const QDir data(runTree + QStringLiteral("/DATA"));
    for (const QString& name : QDir(m_dir.path()).entryList({QStringLiteral("BELTDAT.*")}, QDir::Files)) {
        // QFile::copy does not overwrite, so the old file has to go first.
        QFile::remove(data.filePath(name));
        if (!QFile::copy(m_dir.filePath(name), data.filePath(name))) {
            if (errors) *errors = QStringLiteral("cannot copy %1 into %2").arg(name, data.path());
            return false;
        }
    }
    return true;
}

QMap<QString, QString> ReferenceCopy::settings() const {
    return {{QStringLiteral("DBC Locations - Local/BELTDAT"), m_dir.path()}};
}
