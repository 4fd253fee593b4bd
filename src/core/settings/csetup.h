#pragma once
// CSetup: the user's data-entry preferences of the settings section "Default Setup", held in
// memory as the one goSetup of the run. Forms, toolbars and the exit read its members; a change
// in the settings file reaches them only after refreshsetupvalue().
//
// A logical entry is true when its text is "YES" or "ON" in any case, blanks around it aside
// (settingison, the one reading the Data Entry Options dialogs share); a missing or empty entry,
// and any other text, reads as false. The roll-over is the number its trimmed text begins with
// (0 when it begins with none), 5 when the entry is missing or empty.
//
//   [Default Setup]
//   glMsgOnSave=YES        -> lMsgOnSave true
//   glPromptOnExit=yes     -> lPromptOnExit true
//   glBeepOnSave=YESTERDAY -> lBeepOnSave false
//   gnCenturnRollOver=25   -> ncenturyrollover 25
#include "core/app/ccustom.h"

#include <QString>

class CSetup : public ccustom {
    Q_OBJECT
    Q_PROPERTY(bool lPromptOnExit MEMBER lPromptOnExit)
    Q_PROPERTY(QString csetdate MEMBER csetdate)
    Q_PROPERTY(QString cformposition MEMBER cformposition)
public:
    using ccustom::ccustom;
    bool Init() override;
    bool getlogical(const QString& tcSection, const QString& tcProperty) const;
    void refreshsetupvalue();

    bool lAllowForceUpdates = false;
    bool lNewOnSave = false;
    bool lNewOnEntry = false;
    bool lBeepOnSave = false;
    bool lMsgOnSave = false;
    bool lMsgOnDelete = false;
    bool lBeepOnDelete = false;
    bool lExitOnSave = false;
    bool lPromptOnExit = false;
    bool lListForm = false;
    bool lLargeButton = false;
    bool lcentury = true;
    QString csetdate = QStringLiteral("AMERICAN");
    QString cformposition;
    int ncenturyto = 19;
    int ncenturyrollover = 5;
};

// The user set-up object of the run; null until the application's login step creates it.
extern CSetup* goSetup;

// The whole number a text begins with (after leading blanks), 0 when it begins with none.
int leadingNumber(const QString& text);

// Whether a preference's text means on: "YES" or "ON" in any case, blanks around it aside.
bool settingison(const QString& text);
