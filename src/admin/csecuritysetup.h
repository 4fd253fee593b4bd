#pragma once
// csecuritysetup: "Security For " + the user's name, where a supervisor sets one user's rights in
// the program's module: the menu tree (lstMenu, a yes or no mark per row), the main toolbar's
// buttons (tiles cntMenu1 to cntMenu5), and for each form its access and its toolbar buttons
// (tiles cntForm1 to cntForm20); the reports through "Reports" (RepoSecu). It opens as
// DoForm("SecuritySetupForm", cid) with the user's key, for the master user alone, and needs the
// user's rights row, which the user form makes with the user's first save.
//
// The flags live in the laccess columns of this form's catalogue views only while it is open:
// opening decodes the user's strings onto them (RightsStrings, failing closed), "Save" encodes
// them back into the user's row (putaccess) and saves it; "Discard" shows the stored strings
// again; "Exit", Esc and the close box drop the edits. The catalogues themselves are never
// written.
//
//   double-click "Velkar" (button 1)  -> the row, the form VelkarForm and tile 1 turn to "no"
//   tick off "Access" of Drumsey       -> the first menu row of Drumsey turns to "no" as well
//   Save                               -> mmenuint, mbarint, mpadint, mformint, mbtnint (every
//                                         button of every form), mrepint when "Reports" was open
#include "admin/modalentryform.h"

#include <QList>

class cbuttoncontainer;
class cCheckBox;
class ccombobox;
class cCommandButton;
class clistbox;
class QGroupBox;

class csecuritysetup : public ModalEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString cyesbitmap MEMBER cyesbitmap)
    Q_PROPERTY(QString cnobitmap MEMBER cnobitmap)
    Q_PROPERTY(QString cuserkey MEMBER cuserkey)
public:
    explicit csecuritysetup(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    int requery() override;
    bool QueryUnload() override;
    void KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    Q_INVOKABLE int discard(bool tlallrows = false) override;

    void refreshobjects();
    void getaccess();
    void putaccess();
    void initializemaintoolbar();
    void refreshmaintoolbar(int tnbtnno, bool tlaccess);
    void refreshformtoolbar();
    void createmenulist();
    void replaceinmenu(int tnrecord, bool tlaccess);
    void replaceinform(const QString& tcformid, bool tlaccess);
    Q_INVOKABLE void showformcaption(const QString& tcformid);
    // The menu list: its row moved, its row double-clicked; the Access box; a form chosen.
    void menumoved();
    void menudblclick();
    void accessclicked();
    void formchosen();
    // "E\<xit": the edits dropped, the form closed.
    void exitsetup();

    int nmenubuttons = 5;
    int nformbuttons = 20;
    QString cyesbitmap = QStringLiteral("..\\graphics\\yes.bmp");
    QString cnobitmap = QStringLiteral("..\\graphics\\no.bmp");
    // The key of the user being edited and of the form shown in the form part.
    QString cuserkey;
    QString ccurrentform;

    clistbox* lstMenu = nullptr;
    QList<cbuttoncontainer*> amenutiles;
    QList<cbuttoncontainer*> aformtiles;
    ccombobox* cboFormCaption = nullptr;
    cCheckBox* chkFormAccess = nullptr;
    QGroupBox* fraButtons = nullptr;
    cCommandButton* cmdSave = nullptr;
    cCommandButton* cmdDiscard = nullptr;
    cCommandButton* cmdExit = nullptr;
    cCommandButton* cmdReports = nullptr;

private:
    rt::Cursor* view(const char* alias);
    rt::Cursor* userrow();
    void filterbuttons(const QString& formid);
    QString markof(bool access) const;
    bool m_refreshing = false;
};
