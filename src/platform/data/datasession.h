#pragma once
// rt::DataSession: a data session: the databases it opened, its work areas, and its settings.
//
// Work areas are numbered from 1; each holds one cursor under an alias (matched without regard
// to case, unique in the session). One area is selected; at the start it is area 1, empty.
// open() puts a cursor in the lowest free area unless an area is named, and selects nothing by
// itself. The program has one default session; each form makes a private one, so that its
// cursors, selection, settings and transactions are its own.
//
// The current session is the one the running code works in: the default session, unless a form
// made its private one current for as long as its code runs (DataSession::Activation).
//
// Transactions cover every database the session has open: beginTransaction() starts one on
// each, endTransaction() writes them, rollback() undoes what was committed inside and gives the
// cursors back the changes they had pending before, so nothing is lost and nothing half written.
// They cover too the remote connections the databases' remote views have run on: those are
// written first, and when a server refuses its commit, endTransaction() rolls the whole
// transaction back as rollback() does and throws that server's error. A local database that
// refuses its commit is rolled back with the ones after it and the error thrown; the ones before
// it have committed (the databases are separate files), and the transaction has ended.
//
//   rt::DataSession s;
//   rt::Database& db = s.openDatabase(dir + "/BUGS.DBC");
//   s.open(rt::Cursor::view(db, "lv_Person", params));  // alias lv_Person, area 1
//   s.select("LV_PERSON");
//   s.beginTransaction(); s.selected().commit(rt::Scope::AllRows); s.endTransaction();
#include "platform/data/cursor.h"
#include "platform/data/cursorrelation.h"
#include "platform/data/database.h"

#include <map>

namespace rt {

class DataSession {
public:
    DataSession() = default;
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    static DataSession& defaultSession();
    static DataSession& current();

    // Makes a session current for its lifetime and puts the previous one back afterwards.
    class Activation {
    public:
        explicit Activation(DataSession& s);
        ~Activation();
        Activation(const Activation&) = delete;
        Activation& operator=(const Activation&) = delete;

    private:
        DataSession* m_previous;
    };

    SessionSettings& settings() { return m_settings; }
    const SessionSettings& settings() const { return m_settings; }

    // Databases. Opening one already open in this session gives the open one.
    Database& openDatabase(const QString& file, Database::Mode mode = Database::Shared);
    Database* database(const QString& name) const;   // by name ("BUGS") or file; nullptr if not open
    Database* currentDatabase() const { return m_current; }
    void setCurrentDatabase(const QString& name);
    // Closes a database and every cursor on it.
    void closeDatabase(const QString& name);
    void closeAll();

    // Work areas. The alias defaults to the cursor's source; error 24 when it is taken.
    int open(std::unique_ptr<Cursor> cursor, const QString& alias = QString(), int area = 0);
    Cursor* cursor(const QString& alias) const;      // nullptr when no such alias
    Cursor* cursor(int area) const;
    int areaOf(const QString& alias) const;          // 0 when no such alias
    void select(int area);
    void select(const QString& alias);               // error 13 when no such alias
    int selectedArea() const { return m_selected; }
    Cursor& selected() const;                        // error 52 when the selected area is empty
    void close(const QString& alias);
    void close(int area);
    QStringList aliases() const;

    // Relations (rt::CursorRelation): the child alias follows the parent's pointer from now on;
    // the child moves at once. Error 13 for an alias not open, 26 when the child has no order,
    // the expression's errors. Closing either cursor ends the relation.
    void setRelation(const QString& parent, const QString& child, const QString& expression);
    void clearRelation(const QString& parent, const QString& child);

    void beginTransaction();
    void endTransaction();
    void rollback();
    int transactionLevel() const { return m_level; }

private:
    std::vector<std::unique_ptr<Database>> m_databases;
    Database* m_current = nullptr;
    std::map<int, std::unique_ptr<Cursor>> m_areas;
    std::vector<CursorRelation> m_relations;
    int m_selected = 1;
    int m_level = 0;
    SessionSettings m_settings;
    // Per transaction level, the remote connections (handles) it began on.
    std::vector<QList<int>> m_remoteLevels;

    QList<int> remoteHandles() const;
    // Ends the relations of a cursor that goes; the parents' pointers then move it no more.
    void dropRelations(const Cursor* c);
    void followRelations(const Cursor& parent) const;
    void rollbackLevel();
    void endAfterFailedCommit(std::size_t failed);
    // A remote connection first used inside a transaction takes part in it from here on.
    void joinRemoteConnections();
};

} // namespace rt
