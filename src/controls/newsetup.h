#pragma once
// newsetup: the "Data Entry Options" dialog over the preferences of the settings section
// "Default Setup": three pages of preference check boxes and the date-format list, each with a
// help text shown in edtComment while it has the focus.
//
// OK stores every preference, changed or not, page by page in the pages' order, applies those
// that name an environment setting (century, date format, confirm, bell, clock, status bar),
// makes goSetup re-read the section and closes; a settings file that cannot be written is
// reported and the form stays open. Cancel (or Esc) closes and stores nothing.
//
// A box is ticked exactly when goSetup reads its entry as on: "YES" or "ON" in any case; a
// missing entry shows unticked, as the program treats it.
//
//   on a settings file without [Default Setup]:
//   DoForm("newsetup");  user presses OK
//   -> glNewOnSave=NO, glBeepOnSave=NO, ..., gcSetDate=GERMAN, ..., glListForm=NO
//
// "New record on Save" and "Exit on Save" exclude each other: when one of them loses the focus
// while ticked, the other is unticked.
#include "forms/cmodalform.h"

#include <QList>

class ceditbox;
class cCommandButton;
class cgetdirfile;
class clistpreference;
class conoff;
class cpageframe;

class newsetup : public cModalForm {
    Q_OBJECT
public:
    explicit newsetup(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;

    // The OK and Cancel buttons.
    void ok();
    void cancel();

    cpageframe* pgfSetup = nullptr;
    ceditbox* edtComment = nullptr;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancel = nullptr;

    conoff* oSetNewOnSave = nullptr;
    conoff* oSetBeepOnSave = nullptr;
    conoff* oSetMsgOnSave = nullptr;
    conoff* oSetExitOnSave = nullptr;
    conoff* oSetPromptOnExit = nullptr;
    conoff* oSetAllowForceUpdates = nullptr;
    conoff* oSetNewOnEntry = nullptr;
    conoff* oSetMsgOnDelete = nullptr;
    conoff* oSetBeepOnDelete = nullptr;
    conoff* oSetCentury = nullptr;
    clistpreference* oDateList = nullptr;
    conoff* oSetConfirm = nullptr;
    conoff* oSetBeep = nullptr;
    conoff* oSetClock = nullptr;
    conoff* oSetStatusBar = nullptr;
    conoff* oSetListForm = nullptr;

private:
    void buildpages();
    // The preference controls of a page, in the page's order.
    QList<cgetdirfile*> preferences(int page) const;
    void showhelp(cgetdirfile* control, const QString& text);
    // When `left` loses the focus while ticked, `other` is unticked.
    void exclude(conoff* left, conoff* other);

    QList<cgetdirfile*> m_preferences[3];
};
