#pragma once
// CCursor: the base of the cursors a data environment opens: which source (a view or a table of
// the environment's database), under which alias, buffered optimistically one row at a time.
//
// States: created (Init has taken the environment's database; a cursor whose environment has no
// database refuses creation), then open (its cursor is in the environment's data session under
// its alias) or not. CCursor itself is abstract: only its subclasses are created.
//
//   class v_Bugs : public CDynamicViewCursor { ... ccursorsource = "v_Bugs"; };
//   env.member("ov_Bugs")->Alias == "v_Bugs"; ->CursorSource == "lv_Bugs" with local data
#include "platform/data/datatypes.h"

#include <QObject>
#include <QStringList>
#include <typeinfo>

class CDataEnvironment;
namespace rt { class DataSession; }

class CCursor : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Alias MEMBER Alias)
    Q_PROPERTY(QString CursorSource MEMBER CursorSource)
    Q_PROPERTY(QString Database MEMBER Database)
public:
    explicit CCursor(QObject* parent = nullptr) : QObject(parent) {}

    // Takes the database from the environment; false refuses creation.
    virtual bool Init(CDataEnvironment* env);
    QString GetDefaultDatabase() const;
    Q_INVOKABLE void Release() { delete this; }

    // The run time's opening and closing of the cursor in the session.
    virtual void open(rt::DataSession& session);
    void close(rt::DataSession& session);
    bool isOpen(const rt::DataSession& session) const;

    QString Alias;
    QString CursorSource;
    QString Database;
    rt::Buffering BufferModeOverride = rt::Buffering::OptimisticRow;
    bool NoDataOnLoad = false;
    bool ReadOnly = false;
    rt::Parameters parameters; // of a view opened with its data
    // Fields that hold secrets (a stored password): the change log notes that they changed and
    // never what they held or hold.
    QStringList SecretFields;

protected:
    // The abstract test: true, after the abstract-class beep and notice, when the object is
    // exactly of class `base` (a subclass is never refused, whatever its name).
    bool isAbstract(const std::type_info& base) const;
    virtual bool opensTable() const { return false; }

    CDataEnvironment* m_env = nullptr;
};
