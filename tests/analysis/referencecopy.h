#pragma once
// ReferenceCopy: a reference database of a test's own, made the way the build makes the
// program's: a copy of the build's reference tables (in the program's dollar year) in a
// temporary folder, changed by the test, then turned into BELTDAT.DBC by the real mkrefdb.
// Tests that need data the shipped tables do not have (a state without rows, figures the
// tables leave empty) use it instead of relying on the shipped data's gaps.
//
//   ReferenceCopy copy;
//   copy.dropState("v_Fats", "Wyoming");           // Wyoming has no fatalities row
//   ASSERT_TRUE(copy.makeDatabase());
//   FormEnvironment form("QVVelkarEnvironment", copy.settings());
//   CsvReferenceViews tables(copy.folder());       // the same rows, from the tables
#include "platform/csv/csvtable.h"

#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <functional>

class ReferenceCopy {
public:
    ReferenceCopy();

    QString folder() const { return m_dir.path(); }
    // Changes one table of the copy (the table <name>.csv).
    void edit(const QString& table, const std::function<void(rt::CsvTable&)>& change);
    // Removes every row of the state (the table's state column, without regard to case).
    void dropState(const QString& table, const QString& state);
    // Makes DATA's BELTDAT.DBC of the copy; false, with mkrefdb's messages, when it fails.
    bool makeDatabase(QString* errors = nullptr);
    // Makes the database and puts it in place of the reference database of a run tree (its
    // DATA folder), for tests of the whole program on the copy's data.
    bool installInto(const QString& runTree, QString* errors = nullptr);
    // The setting that makes a form's loader open the copy's database.
    QMap<QString, QString> settings() const;

private:
    QTemporaryDir m_dir;
};
