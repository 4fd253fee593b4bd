#pragma once
// CDataEnvironment: the cursors a form works on, opened together in the form's data session.
//
// A concrete environment names its database (cdefaultdatabasename, such as "BUGS") and fills
// aCursors with cursor class names in LoadCursors, and aUpdateCursors with its save list. Init
// finds the database file through the settings, creates one member per cursor class named "o" +
// the class name, and opens them all, retrying for a while when an open fails; the member in
// row ninitialselectedalias gives InitialSelectedAlias, the cursor the form works on first.
// States: refused (abstract class, or no database file: Init answers false), created with its
// cursors open, or created with a failed open (the creator's failure flag is set). Destroying
// the environment closes its cursors.
//
//   class BugsEnvironment : public CDataEnvironment {   // cdefaultdatabasename = "BUGS"
//       void LoadCursors() override { aCursors = {"v_Bugs"}; aUpdateCursors = {{"v_Bugs", false}}; }
//   };
//   bool failed = false;
//   env.Init(&failed);   // true; env.InitialSelectedAlias == "v_Bugs", the session has v_Bugs open
#include "platform/error.h"

#include <QObject>
#include <QStringList>
#include <optional>

class CCursor;
namespace rt { class DataSession; }

class CDataEnvironment : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString InitialSelectedAlias MEMBER InitialSelectedAlias)
    Q_PROPERTY(QString cdefaultdatabase MEMBER cdefaultdatabase)
public:
    // A row of the save list: the alias a form's save commits, and whether all rows.
    struct SaveListRow {
        QString alias;
        bool allRows = false;
        bool operator==(const SaveListRow&) const = default;
    };

    // The environment opens its cursors in the data session current when it is made.
    explicit CDataEnvironment(QObject* parent = nullptr);
    ~CDataEnvironment() override;

    // Builds and opens the environment; false refuses creation. The result of OpenTables (true:
    // the cursors failed to open) goes to *plErrorOccured when the creator gives one.
    virtual bool Init(bool* plErrorOccured = nullptr);
    virtual void LoadCursors() {}
    virtual void LoadRelations() {}
    virtual QString GetDefaultDatabase();
    bool OpenTables();
    // Closes every cursor member; a cursor already closed is passed over, any other error raised.
    void CloseTables();
    Q_INVOKABLE void Release() { delete this; }

    // A member by name ("ov_Bugs"), without regard to case; nullptr when there is none.
    QObject* member(const QString& name) const;
    CCursor* cursorMember(const QString& className) const;
    rt::DataSession& session() const { return *m_session; }
    // The error of the last failed open, for the creator's report; nullopt when none failed.
    const std::optional<rt::Error>& lastError() const { return m_lastError; }

    int ninitialselectedalias = 1;
    QString cdefaultdatabasename;
    QString cdefaultdatabase;
    bool luselocaldata = true;
    QStringList aCursors;
    QStringList aRelations;
    QList<SaveListRow> aUpdateCursors;
    QString InitialSelectedAlias;

protected:
    // The file of the database cdefaultdatabasename in the folder that the settings give it in
    // the local or the remote section, made a full path.
    QString databaseInSection(bool local) const;
    // Seconds since midnight, as the open retries measure their time.
    virtual double secondsSinceMidnight() const;

private:
    bool openMembers();
    void addMembers(const QStringList& classes, bool cursors);

    rt::DataSession* m_session;
    std::optional<rt::Error> m_lastError;
};
