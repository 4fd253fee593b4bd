/*
 * Holds the cursor and save lists given to the constructor until LoadCursors copies them into the
 * lists inherited from CDataEnvironment.
 */
#include "core/data/sampledataenvironment.h"

SampleDataEnvironment::SampleDataEnvironment(const QString& database, const QStringList& cursors,
                                             const QList<SaveListRow>& saveList)
    : m_cursors(cursors), m_saveList(saveList) {
    cdefaultdatabasename = database;
}

void SampleDataEnvironment::LoadCursors() {
    aCursors = m_cursors;
    aUpdateCursors = m_saveList;
}
