#pragma once
// CRelation: a relation of a data environment: once the environment's cursors are open, the
// cursor ChildAlias follows the record pointer of ParentAlias, seeking in its current order the
// value of RelationalExpr on the parent's row (rt::DataSession::setRelation). A relation that
// cannot be made (an alias not open, a child without order, an expression the parent's fields do
// not fit) fails the opening as a cursor that cannot open does. CRelation itself is abstract.
//
//   class PersonLetters : public CRelation { ... ParentAlias = "v_Person"; ChildAlias =
//   "v_Letters";
//                                             RelationalExpr = "CID"; };
#include <QObject>

class CDataEnvironment;
namespace rt {
class DataSession;
}

class CRelation : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ParentAlias MEMBER ParentAlias)
    Q_PROPERTY(QString ChildAlias MEMBER ChildAlias)
    Q_PROPERTY(QString RelationalExpr MEMBER RelationalExpr)
    Q_PROPERTY(bool OneToMany MEMBER OneToMany)
public:
    explicit CRelation(QObject* parent = nullptr) : QObject(parent) {}

    // The abstract test only; false refuses creation.
    virtual bool Init(CDataEnvironment* env);
    Q_INVOKABLE void Release() { delete this; }
    // Makes the relation in the session (rt::Error when it cannot be made).
    void open(rt::DataSession& session) const;

    QString ParentAlias;
    QString ChildAlias;
    QString RelationalExpr;
    bool OneToMany = false;
};
