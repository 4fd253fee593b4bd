#pragma once
// The framework's collections: groups of objects found by position, class, name, any property's
// value or the object itself, from the front or from the back.
//
// cchildcollection owns its members as contained child objects, created from the table its
// loadchildren() fills; CReferenceCollection only refers to objects that live elsewhere, in rows
// [class, name, object]; CToolbarCollection adds a use count per toolbar class.
//
//   CReferenceCollection forms;
//   forms.add(form1); forms.add(form2);          // two forms of class "cEntryForm"
//   forms.getfromback("CENTRYFORM")              // form2: the last of that class
//   forms.scan("form1")                          // 1: found by name; 0 when nothing matches
//
// Positions count from 1. Keys that are text compare in upper case with the member's class first,
// then its name; with a property named, the member's value of that property.
#include "core/app/ccustom.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class CCollection : public ccontainer {
    Q_OBJECT
public:
    using ccontainer::ccontainer;

    // A member is found by position (a number), by class or name (text), by property value, or
    // by an object with the same properties.
    QObject* get(const QVariant& key, const QString& property = QString(), int direction = 1) const;
    QObject* getfromback(const QVariant& key, const QString& property = QString()) const {
        return get(key, property, -1);
    }
    int scan(const QVariant& key, const QString& property = QString(), int direction = 1) const;
    bool ispartof(const QVariant& key, const QString& property = QString(),
                  int direction = 1) const {
        return scan(key, property, direction) > 0;
    }
    bool isempty() const { return getobjectcount() == 0; }
    Q_INVOKABLE void setenabled(bool value);

    virtual int getobjectcount() const = 0;
    // The member at a position from 1 to the count, else null.
    virtual QObject* member(int position) const = 0;
    virtual QString memberClass(int position) const;
    virtual QString memberName(int position) const;

    // Creates an object of a registered class; replaceable for tests.
    using Factory = std::function<QObject*(const QString& className)>;
    static void setFactory(Factory factory);
    static QObject* create(const QString& className);
    // As create, for an object that will be a contained child of parent: the factory may give it
    // that parent before the object's own set-up runs, as a contained object has its container
    // from the start.
    static QObject* createIn(const QString& className, QObject* parent);
    // The container createIn is creating for; null otherwise.
    static QObject* creationParent();

private:
    bool matches(int position, const QVariant& key, const QString& property) const;
};

class cchildcollection : public CCollection {
    Q_OBJECT
public:
    using CCollection::CCollection;

    // Runs loadchildren() and creates its rows; false when a child cannot be created, and then
    // the children made so far are gone again.
    bool Init() override;
    // add(class) names the member "o" + class; add(name, class) names it.
    bool add(const QString& memberOrClass, const QString& className = QString());
    bool remove(const QVariant& key, const QString& property = QString());
    bool createchildren();
    virtual int loadchildren() { return 0; }

    int getobjectcount() const override;
    QObject* member(int position) const override;

protected:
    // Rows [class name, member name] of the children to create; a row without a member name
    // gets "o" + the class name.
    QList<std::pair<QString, QString>> aChildren;

private:
    QList<QPointer<QObject>> m_children;
};

class CReferenceCollection : public CCollection {
    Q_OBJECT
public:
    using CCollection::CCollection;
    ~CReferenceCollection() override;

    // An object is referred to as it is; a class is created, named "o" + class or the given name.
    bool add(QObject* object);
    virtual bool add(const QString& nameOrClass, const QString& className = QString());
    virtual bool remove(const QVariant& key, const QString& property = QString());

    int getobjectcount() const override { return m_rows.size(); }
    QObject* member(int position) const override;
    QString memberClass(int position) const override;
    QString memberName(int position) const override;

protected:
    struct Row {
        QString className;
        QString name;
        QPointer<QObject> object;
        bool owned = false; // the collection created the object and ends it with the row
        int useCount = 1;
    };
    QList<Row> m_rows;
};

class CToolbarCollection : public CReferenceCollection {
    Q_OBJECT
public:
    using CReferenceCollection::CReferenceCollection;

    // A class already held counts one use more; otherwise the class is created with one use.
    bool add(const QString& nameOrClass, const QString& className = QString()) override;
    bool add(QObject* object);
    // One use less; the row goes at its last use. Nothing happens when no row matches.
    bool remove(const QVariant& key, const QString& property = QString()) override;
    int usecount(const QString& className) const;
};
