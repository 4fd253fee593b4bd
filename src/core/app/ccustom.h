#pragma once
// The framework's non-visual base objects. Every service object of the program derives from
// ccustom; the collections, environments and settings stores from ccontainer. Both carry the
// framework's version property and a release() that ends the object at once.
//
// ccontainer stays windowless, so that the collections and environments need no widget. The
// composite controls that the program places on forms (pick lists, calendars, grid containers,
// wizard pages) derive from ccontainerwidget, its visual twin, and register with "ccontainer"
// as their parent class, so that they are ccontainers by name as well.
//
// Init() is the object's own set-up after construction: a class refuses creation by returning
// false from it, and whoever creates the object by name then discards it.
#include <QObject>

class ccustom : public QObject {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
public:
    explicit ccustom(QObject* parent = nullptr) : QObject(parent) {}
    virtual bool Init() { return true; }
    // Ends the object at once; it leaves its container.
    Q_INVOKABLE void release() { delete this; }

    double cversion = 1.01;
};

class ccontainer : public ccustom {
    Q_OBJECT
public:
    using ccustom::ccustom;
};
