#pragma once
// happlication: the housing layer's application class. Its exit asks through ExitForm (when the
// exit prompt preference is on and CloseAllForms succeeded) before the framework's clean-up, and
// its login step sets the module code and the housing transaction codes, then asks for the
// start-up login of an installation that has turned its login on (StartupLogin): one that does
// not pass ends the run (rt::ui::ProgramCancelled, a failure status).
//
//   goSetup->lPromptOnExit = true;
//   goApp->cleanup();   // ExitForm; Cancel: false and the flag is true again, OK: the run ends
//
// fillfieldarray fills aDataFields with the merge fields of the current letter type (mcaptions of
// v_LettType in the given data session, line ends dropped, split at commas, trimmed) unless it
// holds more than one field already:
//   mcaptions "tenantname, unitaddress,\r\nunitcity"  ->  {"tenantname", "unitaddress", "unitcity"}
//   mcaptions ""                                      ->  {""}  (one empty field: none to offer)
#include "core/app/capplication.h"

namespace rt {
class DataSession;
}

class happlication : public CApplication {
    Q_OBJECT
public:
    using CApplication::CApplication;

    bool cleanup() override;
    void dologin() override;
    // As the base; the user's key and the report count go too.
    void revokerights() override;
    // The current session when none is given; no v_LettType there is error 13.
    void fillfieldarray(rt::DataSession* tnDataSession = nullptr);

    QString cmodule;
    QString cexeversion = QStringLiteral("1.00");
    QString cdbcversion = QStringLiteral("1.00");
    QDate dbuilddate = QDate::currentDate();
    QString cuserkeyid;
    bool lisfrommenu = true;
    // Hand-over of the housing lists' related-record navigation to the form they open: the
    // data environment and view parameter of a record check, and where the jump came from.
    // The receiving form takes each once and empties it.
    QString cListEnvironment, cvpname;
    rt::Value uvpvalue;
    bool lisownerfromtenant = false, lisfromunit = false, lsecondlevel = false;
    // The letter setup wizard's process: a new letter is being made, an existing one edited.
    bool lnewletter = false;
    bool leditletter = false;
    bool lkeeplogtrack = false;
    bool lcheckversion = true;
    int nareportlen = 0;
    QString ctenantlastname, crepofilter;

    // Housing transaction codes; the class defaults hold each code inside quotes, the login step
    // turns the first eight into the bare code.
    QString cRentPCode = QStringLiteral("'01'"), cRentNCode = QStringLiteral("'10'");
    QString cRetroPCode = QStringLiteral("'01'"), cRetroNCode = QStringLiteral("'10'");
    QString cSDReqCode = QStringLiteral("'04'"), cSDRefCode = QStringLiteral("'31'");
    QString cSDTOAR = QStringLiteral("'44'"), cInstCode = QStringLiteral("'37'");
    QString csdchgstr = QStringLiteral("'04'"), csdpaystr = QStringLiteral("'14'");
    QString clrtentcrcash = QStringLiteral("'42'"), clrarcash = QStringLiteral("'43'");
    QString chapcode = QStringLiteral("XX"), chappcode = QStringLiteral("YY");
    int napplyremain = 1;
    bool lproratemovein = true, lproratemoveout = true, lproratetransfer = true, laccharge = true;
    bool l50059on = false, lretroadjustment = false, ltransfertran = true;
};

// The running application as the housing one; null while none runs or it is another kind.
inline happlication* housingApp() { return qobject_cast<happlication*>(goApp); }
