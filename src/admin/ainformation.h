#pragma once
// aInformation: the session's information object, the public goQV the login creates once and
// keeps for the rest of the run: who is logged in and for which agency. getdefaults reads them
// from the login's data session: the user id and name of the current row of v_UserMast and the
// agency's name from v_Agency. A view without a current row leaves what the object held.
//
//   goQV->cusername   // "Supervisor" until a login says who it is
//   goQV->getdefaults(loginform->datasession());   // "ANALYST", "Traffic Safety Analyst", ...
#include "core/app/ccustom.h"

#include <QPointer>
#include <QString>

namespace rt { class DataSession; }

class aInformation : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString cuserid MEMBER cuserid)
    Q_PROPERTY(QString cusername MEMBER cusername)
    Q_PROPERTY(QString cagencyname MEMBER cagencyname)
public:
    using ccustom::ccustom;
    void getdefaults(rt::DataSession& session);

    QString cuserid;
    QString cusername = QStringLiteral("Supervisor");
    QString cagencyname;
};

// The public information object, "go" followed by the application object's class name; null
// until the first login dialog opens. The application object owns it.
extern QPointer<aInformation> goQV;
