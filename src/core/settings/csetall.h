#pragma once
// csetall: sets a property, or calls a method, on every member of a container, nested containers
// included, or only on the members whose base class a list names.
//
//   csetall all;
//   all.send(form, "Enabled", false);                    // every member and theirs
//   all.send(form, "Refresh()", {});                     // calls Refresh on each
//   all.send(form, "Caption", "(THIS.PARENT.Caption)");  // each member's value of the expression
//   all.send(form, "Enabled", false, "commandbutton");   // only command buttons
//
// A property text ending in ")" calls that method; a value text in parentheses is an expression,
// evaluated once per member after "THIS.PARENT." is rewritten to the container and "THIS." to the
// member (the rewrite is in capitals, cevalexpr). Errors are skipped while lerrorwait is false;
// with it on, the first error is shown ("SetAll Class Error Mode") and the walk stops.
#include "core/app/ccustom.h"

#include <QString>
#include <QVariant>

class csetall : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString cobjectname MEMBER cobjectname)
    Q_PROPERTY(QString cproperty MEMBER cproperty)
    Q_PROPERTY(QString cevalexpr MEMBER cevalexpr)
    Q_PROPERTY(bool lerrorwait MEMBER lerrorwait)
    Q_PROPERTY(bool lerrorflag MEMBER lerrorflag)
public:
    using ccustom::ccustom;

    bool send(QObject* parent, const QString& property, const QVariant& value,
              const QString& baseClasses = QString(), bool noContainer = false, bool errorWait = false);
    // Does the work of send on the container given; false when nothing was done.
    bool Init(QObject* parent, const QString& property, const QVariant& value,
              const QString& baseClasses = QString(), bool noContainer = false, bool errorWait = false) {
        return send(parent, property, value, baseClasses, noContainer, errorWait);
    }
    void Error(const QString& message);

    QString cobjectname;
    QString cproperty;
    QVariant cexpr;
    QString cevalexpr;
    bool lerrorwait = false;
    bool lerrorflag = false;

private:
    void handle(QObject* parent, QObject* member, bool methodMode, bool evaluateMode);
};
