#pragma once
// cDefaultSetupForm: the "Data Entry Options" dialog (File > System Setup > Data Entry Setup)
// over the data-entry preferences of the settings section "Default Setup", one preference
// control per entry, each with the description edtComment shows while it has the focus.
//
// Every entry is read with the form's own default for a missing one (every check box off, as
// goSetup reads a missing entry; "AMERICAN"; "Left Top Corner"; 25), and a box is ticked exactly
// when goSetup reads its entry as on ("YES" or "ON" in any case). "Ok" writes every entry,
// changed or not, hidden century included, applies the date format and century to the form's
// session, makes goSetup read the section again and closes; a settings file that cannot be
// written is reported and the form stays open. "Cancel" closes at once while
// nothing was changed, and otherwise asks "Do you want to save your changes first?" (Yes: as
// "Ok"; No: close without writing; Cancel: stay). The close box closes without writing.
//
// "New record on Save" and "Exit on Save" exclude each other: when one loses the focus ticked,
// the other is unticked, which counts as no change of the user's.
//
//   settings without [Default Setup]; DoForm("cDefaultSetupForm"); Ok
//   -> glNewOnSave=NO, glBeepOnSave=NO, ..., gcSetDate=AMERICAN, glCentury=OFF, glListForm=NO,
//      gcFormPosition=1, gnCenturnRollOver=25
#include "forms/cmodalform.h"

#include <QList>

class ceditbox;
class cCommandButton;
class cgetdirfile;
class cintegertextboxpreference;
class clistpreference;
class conoff;
class coptionpreference;

class cDefaultSetupForm : public cModalForm {
    Q_OBJECT
    Q_PROPERTY(bool ldatamodified MEMBER ldatamodified)
    Q_PROPERTY(QString clastobject MEMBER clastobject)
public:
    explicit cDefaultSetupForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;

    void ok();
    void cancel();

    bool ldatamodified = false;
    QString clastobject;

    ceditbox* edtComment = nullptr;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancel = nullptr;
    conoff* oSetNewOnSave = nullptr;
    conoff* oSetBeepOnSave = nullptr;
    conoff* oSetMsgOnSave = nullptr;
    conoff* oSetExitOnSave = nullptr;
    conoff* oSetPromptOnExit = nullptr;
    conoff* oSetNewOnEntry = nullptr;
    conoff* oSetMsgOnDelete = nullptr;
    conoff* oSetBeepOnDelete = nullptr;
    conoff* oSetAllowForceUpdates = nullptr;
    conoff* oSetLargeButtons = nullptr;
    clistpreference* oDateList = nullptr;
    conoff* oSetCentury = nullptr;
    conoff* oSetListForm = nullptr;
    coptionpreference* oSetFormPosition = nullptr;
    cintegertextboxpreference* oCenturyRollOver = nullptr;

    // The preference controls in the form's order.
    const QList<cgetdirfile*>& preferences() const { return m_preferences; }

private:
    void describe(cgetdirfile* control, const QString& text);
    void exclude(conoff* left, conoff* other);
    void closeform();

    QList<cgetdirfile*> m_preferences;
};
