/*
 * Edits one user at a time and keeps the user's rights row in step with the user row. beforesave
 * checks the input, stores the password hash and prepares a pending rights row; beforedelete marks
 * the rights rows deleted, afterdelete commits that, and delete_ takes it back when the delete
 * fails. The users and rights cursors live in the form's data session, so code that works by alias
 * or selected area first activates that session and afterwards selects the former area again. What
 * the form shows depends on whether a user is being added and on the supervisor box.
 */
#include "admin/userentryform.h"

#include "admin/adminholders.h"
#include "admin/storedpassword.h"
#include "admin/useraccess.h"
#include "admin/catalogueviewcursor.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"
#include "core/app/doform.h"
#include "core/data/recordprocs.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QGridLayout>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("admin", "UserEntryForm", "cEntryForm",
                                         [] { return new UserEntryForm(rt::ui::MainWindow::instance()); });

const QString kUsers = QStringLiteral("v_UserMast");
const QString kRights = QStringLiteral("v_UserAcc");

// Without a source the box is bound to no field, and its text stays in the control.
ctextbox* box(QWidget* parent, const char* name, const QString& source = QString()) {
    auto* b = new ctextbox(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (!source.isEmpty()) b->setControlSource(source);
    return b;
}

// Gives an empty string for a missing cursor or one without a current row, so callers need no
// check of their own.
QString trimmed(const rt::Cursor* c, const char* field) {
    return c && c->hasCurrentRow() ? c->value(QString::fromLatin1(field)).toString().trimmed() : QString();
}

// The check box whose InteractiveChange is the form's.
class SupervisorBox : public cCheckBox {
public:
    SupervisorBox(UserEntryForm* form, QWidget* parent) : cCheckBox(parent), m_form(form) {}
    void InteractiveChange() override { m_form->supervisorchanged(); }

private:
    UserEntryForm* m_form;
};

} // namespace

UserEntryForm::UserEntryForm(QWidget* parent) : ModalEntryForm(parent) {
    setcaption(QStringLiteral("User Entry"));
    cdataenvironment = QStringLiteral("UserEnvironment");
    ctoolbar = QStringLiteral("SecurityToolbar");
    csetfocusobject = QStringLiteral("txtUserId");
    cdeletetriggermsg =
        QStringLiteral("Cannot Delete. This Personnel/Work Group is being used in some data entry form.");
    lallownew = lallowdelete = true;
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* text) {
        auto* l = new cLabel(this);
        l->setText(QString::fromLatin1(text));
        return l;
    };
    txtUserId = box(this, "txtUserId", kUsers + QStringLiteral(".cuserid"));
    txtName = box(this, "txtName", kUsers + QStringLiteral(".cusername"));
    // Both password boxes are unbound: what is typed reaches cuserpass only as a hash, through
    // beforesave.
    txtPassword = box(this, "txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtConfirm = box(this, "txtConfirm");
    txtConfirm->setEchoMode(QLineEdit::Password);
    chkSupAccess = new SupervisorBox(this, this);
    chkSupAccess->setObjectName(QStringLiteral("chkSupAccess"));
    chkSupAccess->setText(QStringLiteral("Supervisor Access"));
    chkSupAccess->ControlSource = kUsers + QStringLiteral(".lsupaccess");
    lblBasedOn = label("Based On ");
    lblBasedOn->setObjectName(QStringLiteral("lblBasedOn"));
    cboBasedOn = new ccombobox(this);
    cboBasedOn->setObjectName(QStringLiteral("cboBasedOn"));
    // The second column is the value handed on as the base user in makerightsrow; fillbasedon must
    // therefore keep the order of its two columns.
    cboBasedOn->BoundColumn = 2;
    grid->addWidget(label("User Identity "), 0, 0);
    grid->addWidget(txtUserId, 0, 1);
    grid->addWidget(label("Name "), 1, 0);
    grid->addWidget(txtName, 1, 1);
    grid->addWidget(label("Password "), 2, 0);
    grid->addWidget(txtPassword, 2, 1);
    grid->addWidget(label("Confirm Password "), 3, 0);
    grid->addWidget(txtConfirm, 3, 1);
    grid->addWidget(chkSupAccess, 4, 1);
    grid->addWidget(lblBasedOn, 5, 0);
    grid->addWidget(cboBasedOn, 5, 1);
}

bool UserEntryForm::Init(const std::optional<QVariant>& parameter) {
    // The user administration is the master user's, whoever opens it and however.
    if (!AllowedAccess(rt::className(this), 1)) return false;
    if (!ModalEntryForm::Init(parameter)) return false;
    refreshform();
    return true;
}

rt::Cursor* UserEntryForm::users() { return datasession().cursor(kUsers); }
rt::Cursor* UserEntryForm::rights() { return datasession().cursor(kRights); }

// IsAdding is given an alias alone, so the form's session has to be the current one while it runs.
bool UserEntryForm::adding() {
    rt::DataSession::Activation current(datasession());
    return IsAdding(kUsers);
}

void UserEntryForm::initializearrays() {
    ModalEntryForm::initializearrays();
    arequery = {QStringLiteral("Usermast")};
}

// Pending edits in these cursors are dropped before they are read again, rights rows not yet saved
// included. An alias the session does not have is passed over, and the answer is that of the base
// class.
int UserEntryForm::requery() {
    const int result = ModalEntryForm::requery();
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    for (const char* alias : {"v_Menu", "v_Pad", "v_Bar", "v_FormMast", "v_FormDetail", "v_UserAcc"})
        if (rt::Cursor* c = s.cursor(QString::fromLatin1(alias))) {
            c->revert(rt::Scope::AllRows);
            c->requery();
        }
    return result;
}

// Empties both boxes so that a password typed for one user cannot be saved for the next one shown.
void UserEntryForm::requery1tomany() {
    ModalEntryForm::requery1tomany();
    txtPassword->clear();
    txtConfirm->clear();
}

void UserEntryForm::fillbasedon() {
    cboBasedOn->clear();
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    // The holder call may leave another work area selected, so the present one is noted and
    // selected again.
    const int kept = s.selectedArea();
    hs8commfcbobausereinit1();
    s.select(kept);
    // The rows are read without moving the pointer of the users: the holder copied them.
    const rt::Cursor& users = *s.cursor(QStringLiteral("cBasedOn"));
    for (int recNo : users.visibleRecNos())
        cboBasedOn->addRow({users.valueAt(recNo, 0).toString().trimmed(), users.valueAt(recNo, 1).toString().trimmed()});
    // Nothing is preselected: an index of -1 makes makerightsrow use the default strings unless a
    // user is chosen.
    cboBasedOn->setCurrentIndex(-1);
}

void UserEntryForm::showsecuritybutton(bool visible) {
    if (!otoolbar) return;
    if (QAction* a = otoolbar->memberaction(QStringLiteral("cmdSecurity"))) a->setVisible(visible);
}

void UserEntryForm::refreshform(const QString& tcEofBof) {
    ModalEntryForm::refreshform(tcEofBof);
    if (!lblBasedOn) return;
    const bool isAdding = adding();
    const bool supervisor = chkSupAccess->isChecked();
    lblBasedOn->setVisible(isAdding && !supervisor);
    cboBasedOn->setVisible(isAdding && !supervisor);
    // The supervisor flag can be set only while the user is being added; for a stored user the box
    // just shows it.
    chkSupAccess->setEnabled(isAdding);
    // Filling the list also clears the choice, so each refresh during adding starts again without
    // a base user.
    if (isAdding) fillbasedon();
    showsecuritybutton(true);
    if (otoolbar)
        if (ctoolbarbutton* b = otoolbar->button(QStringLiteral("cmdSecurity")))
            b->setenabled(users() && users()->hasCurrentRow() &&
                          !users()->value(QStringLiteral("lsupaccess")).toBool());
}

// Keeps the controls in step with the box before anything is saved: a supervisor needs neither a
// base user nor the security button, so ticking hides both and unticking brings them back. For a
// stored user nothing changes.
void UserEntryForm::supervisorchanged() {
    if (!adding()) return;
    const bool supervisor = chkSupAccess->isChecked();
    lblBasedOn->setVisible(!supervisor);
    cboBasedOn->setVisible(!supervisor);
    showsecuritybutton(!supervisor);
}

bool UserEntryForm::beforesave() {
    const QString typed = txtPassword->text().trimmed();
    const QString confirmed = txtConfirm->text().trimmed();
    // The boxes are emptied before the first check, so after any refusal below the password has to
    // be typed again.
    txtPassword->clear();
    txtConfirm->clear();
    if (typed != confirmed) {
        rt::ui::messageBox(QStringLiteral("Password does not match"), 16, appName());
        return false;
    }
    rt::Cursor* c = users();
    if (!c || !c->hasCurrentRow()) return false;
    if (const QString id = trimmed(c, "cuserid").toUpper(); takenid(id)) {
        // The login finds a user id trimmed and in capitals: a second user of the same id could
        // never log in.
        rt::ui::messageBox(
            QStringLiteral("The User Id %1 is already given to another user. Please type another.")
                .arg(id),
            16, appName());
        return false;
    }
    // The hash must be in the row before the base class writes it; an empty entry leaves cuserpass
    // untouched.
    if (!typed.isEmpty()) c->setValue(QStringLiteral("cuserpass"), rt::Value(StoredPassword::make(typed)));
    // adding() is asked here, before the save, while a new user's row still counts as new.
    makerightsrow(adding());
    return true;
}

// Reads by record number, so the user being edited stays current. The user's own row is skipped,
// otherwise every save of a stored user would find its own id. With "MARY" stored in another row,
// "mary " is taken; an empty id never is.
bool UserEntryForm::takenid(const QString& id) {
    rt::Cursor* c = users();
    if (!c || id.isEmpty()) return false;
    const int field = c->fieldIndex(QStringLiteral("cuserid"));
    const int self = c->recNo();
    if (field < 0) return false;
    for (int recNo : c->visibleRecNos()) {
        if (recNo == self) continue;
        if (c->valueAt(recNo, field).toString().trimmed().toUpper() == id) return true;
    }
    return false;
}

// Leaves one pending rights row for a user who has none in this module, and commits nothing
// itself. The row is tied to the user by cid, not by the user id that is typed at login, so a
// changed user id does not lose the rights.
void UserEntryForm::makerightsrow(bool addingUser) {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    rt::Cursor* r = rights();
    rt::Cursor* u = users();
    if (!r || !u) return;
    const int kept = s.selectedArea();
    // Has to come before the search below, or a row left pending by a refused save would be taken
    // for the user's own.
    r->revert(rt::Scope::AllRows);
    const QString key = trimmed(u, "cid");
    const bool supervisor = u->value(QStringLiteral("lsupaccess")).toBool();
    QStringList strings;
    // Starts with the default strings in the order of kRightsMemos; a base user's strings then
    // replace them index by index. If the base user has no row for the module, the defaults stay.
    for (const RightsMemo& m : kRightsMemos) strings << getaccessstr(s, QString::fromLatin1(m.catalogue));
    if (addingUser) {
        const QString basedOn = cboBasedOn->currentIndex() >= 0 ? cboBasedOn->value().toString().trimmed() : QString();
        if (!supervisor && !basedOn.isEmpty()) {
            hs8commfuserebefor3(basedOn, CatalogueViewCursor::modulecode());
            rt::Cursor* base = s.cursor(QStringLiteral("cBaseRec"));
            if (base && base->hasCurrentRow())
                for (int i = 0; i < 6; ++i) strings[i] = base->value(QString::fromLatin1(kRightsMemos[i].memo)).toString();
        }
    } else if (useraccessrow(s, key)) {
        s.select(kept);
        return;
    }
    // GetNewPrimaryKeyValue takes no cursor, so the rights area must be selected and the blank row
    // appended before it is called.
    s.select(kRights);
    r->appendBlank();
    GetNewPrimaryKeyValue();
    r->setValue(QStringLiteral("cuserid"), rt::Value(key));
    r->setValue(QStringLiteral("cmodule"), rt::Value(CatalogueViewCursor::modulecode()));
    for (int i = 0; i < 6; ++i) r->setValue(QString::fromLatin1(kRightsMemos[i].memo), rt::Value::memo(strings[i]));
    s.select(kept);
}

int UserEntryForm::save(bool tlallrows, bool tlforce) {
    const int result = ModalEntryForm::save(tlallrows, tlforce);
    // After a successful save the user may no longer be new, so the controls that depend on adding
    // are set again.
    if (result == Done) refreshform();
    return result;
}

bool UserEntryForm::beforedelete() {
    rt::DataSession& s = datasession();
    rt::Cursor* u = users();
    rt::Cursor* r = rights();
    if (!u || !u->hasCurrentRow()) return false;
    // A user still being added is not counted among the stored supervisors, so dropping one skips
    // this check. For a stored supervisor a result of 1 refuses the delete, and 2 lets it go on.
    if (u->value(QStringLiteral("lsupaccess")).toBool() && !adding()) {
        rt::DataSession::Activation current(s);
        if (hs8commfuserebefor1() <= 1) {
            rt::ui::messageBox(QStringLiteral("There must be one supervisor in the system"), 16, appName());
            return false;
        }
    }
    if (!r) return true;
    const QString key = trimmed(u, "cid");
    const int kept = s.selectedArea();
    r->revert(rt::Scope::AllRows);
    const int field = r->fieldIndex(QStringLiteral("cuserid"));
    // Compares the user key alone, so the rows of other modules go too. The deletions stay pending
    // until afterdelete commits them or delete_ reverts them.
    for (int recNo : r->visibleRecNos())
        if (r->valueAt(recNo, field).toString().trimmed() == key) {
            r->go(recNo);
            r->deleteRow();
        }
    s.select(kept);
    return true;
}

// beforedelete has already marked the rights rows by the time the result is known. Done and
// LastDeleted both count as success; any other result reverts the marks, so that a later save
// cannot carry them out.
int UserEntryForm::delete_() {
    const int result = ModalEntryForm::delete_();
    // A delete that did not go through keeps the user's rights rows.
    if (result != Done && result != LastDeleted)
        if (rt::Cursor* r = rights()) r->revert(rt::Scope::AllRows);
    return result;
}

void UserEntryForm::afterdelete() {
    // The rights rows go with their user, not at some later save.
    rt::Cursor* r = rights();
    // A user without rights rows leaves nothing pending, and no commit is tried.
    if (!r || !r->hasPendingChanges()) return;
    rt::DataSession::Activation current(datasession());
    try {
        r->commit(rt::Scope::AllRows);
    } catch (const rt::Error& e) {
        // A failed commit must not leave the deletions pending, where the next commit of this
        // cursor would try them again.
        r->revert(rt::Scope::AllRows);
        rt::ui::messageBox(e.message(), 16, appName());
    }
}

bool UserEntryForm::editsecurity() {
    if (txtUserId->text().trimmed().isEmpty() || txtName->text().trimmed().isEmpty()) {
        rt::ui::waitWindow(QStringLiteral("User ID, or User Name cannot be blank ..."));
        return false;
    }
    // Switched off for this one save, and put back at the end whether or not the save went
    // through.
    const bool afterSaveNew = laftersavenew;
    laftersavenew = false;
    // Taken before the save, so the set-up gets the user on screen whichever row the save leaves
    // current.
    const QString key = trimmed(users(), "cid");
    const int result = save();
    // The rights are read again only after a set-up that ran.
    if (result == Done && FormRan(DoForm(QStringLiteral("SecuritySetupForm"), QVariant(key)))) {
        rt::DataSession::Activation current(datasession());
        if (rt::Cursor* r = rights()) {
            r->revert(rt::Scope::AllRows);
            r->requery();
        }
    }
    laftersavenew = afterSaveNew;
    // Reports the save alone: a set-up that did not run still answers true if the user was saved.
    return result == Done;
}
