#pragma once
// cset: holds a run-time SET setting (rt::env) at a temporary value while the object lives, and
// puts back its values of creation when it goes (unless restoring was switched off).
//
// A setting has a main value and, for some, a target: CENTURY has CENTURYTO (and ROLLOVER as a
// third value), ALTERNATE, CURRENCY, DELIMITERS, DOHISTORY, FIELDS and PRINTER have the setting of
// the same name with TO; for every other setting the target is the setting itself. value2 goes to
// the target; value1 goes to the target when it is a number and to the setting when it is text.
// Null or false means not given; true is an error. Every error is swallowed: Init and set answer
// false and lerror is set.
//
//   cset century;
//   century.Init("CENTURY", "ON", 19);   // four-digit years, century 19, until the object goes
//   cset none;  none.Init() == false     // no setting named
#include "core/app/ccustom.h"

#include <QString>
#include <QVariant>

class cset : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString csetcommand MEMBER csetcommand)
    Q_PROPERTY(bool lerror MEMBER lerror)
    Q_PROPERTY(bool lnorestore MEMBER lnorestore)
public:
    using ccustom::ccustom;
    ~cset() override;

    bool Init() override { return Init(QVariant()); }
    bool Init(const QVariant& setting, const QVariant& value1 = QVariant(),
              const QVariant& value2 = QVariant(), bool norestore = false);
    bool set(const QVariant& value1 = QVariant(), const QVariant& value2 = QVariant(),
             bool norestore = false);
    void disablerestore() { lnorestore = true; }
    QString getsetcommand() const { return csetcommand; }
    // The main value as it is kept to be put back.
    QVariant checkvalue(const QString& value) const { return value; }
    bool restore();
    // The setting's main value now.
    QString get() const;
    void Error() { lerror = true; }

    QString csetcommand;
    QVariant uoldvalue, uoldvalue1, uoldvalue2;
    bool lerror = false;
    bool lnorestore = false;

private:
    QString target() const;
    QString third() const;
    bool m_created = false;
};
