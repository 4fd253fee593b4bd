/*
 * Gives the logged-in user's row in v_UserMast a new password. Init puts the cursor on that row,
 * or past the last one when there is no such user, and user() turns the second case into null for
 * the later steps. beforesave checks the typed text and sets the new stored form in the row; save
 * then compares the row's source value with it before reporting success. m_newstored carries the
 * stored form between the two.
 */
#include "admin/changepasswordentryform.h"

#include "admin/storedpassword.h"
#include "core/app/capplication.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/services.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QGridLayout>

using namespace recordstatus;

namespace {

const rt::ClassRegistration registration("admin", "ChangePasswordEntryForm", "cEntryForm", [] {
    return new ChangePasswordEntryForm(rt::ui::MainWindow::instance());
});

const QString kUsers = QStringLiteral("v_UserMast");

ctextbox* passwordBox(QWidget* parent, const char* name) {
    auto* box = new ctextbox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEchoMode(QLineEdit::Password);
    box->setSelectOnEntry(true);
    return box;
}

} // namespace

ChangePasswordEntryForm::ChangePasswordEntryForm(QWidget* parent) : ModalEntryForm(parent) {
    setcaption(QStringLiteral("Change Password"));
    cdataenvironment = QStringLiteral("PasswordEnvironment");
    ctoolbar = QStringLiteral("cTarvoNavToolbar");
    // The form works on one row only, so moving, adding and deleting are all switched off.
    lallowdelete = lallownew = lallowtop = lallowprior = lallownext = lallowbottom = false;
    csetfocusobject = QStringLiteral("txtNewPassword");
    auto* grid = new QGridLayout(this);
    const auto label = [this](const char* text) {
        auto* l = new cLabel(this);
        l->setText(QString::fromLatin1(text));
        return l;
    };
    txtUserId = new ctextbox(this);
    txtUserId->setObjectName(QStringLiteral("txtUserId"));
    txtUserId->setControlSource(kUsers + QStringLiteral(".cuserid"));
    // Shown for information only: the row is chosen by Init, not by typing an id.
    txtUserId->setEnabled(false);
    txtNewPassword = passwordBox(this, "txtNewPassword");
    txtRepeatPassword = passwordBox(this, "txtRepeatPassword");
    grid->addWidget(label("User Id "), 0, 0);
    grid->addWidget(txtUserId, 0, 1);
    grid->addWidget(label("New Password "), 1, 0);
    grid->addWidget(txtNewPassword, 1, 1);
    grid->addWidget(label("Confirm Password "), 2, 0);
    grid->addWidget(txtRepeatPassword, 2, 1);
}

bool ChangePasswordEntryForm::Init(const std::optional<QVariant>& parameter) {
    if (!ModalEntryForm::Init(parameter)) return false;
    rt::DataSession& s = datasession();
    const int kept = s.selectedArea();
    if (rt::Cursor* users = s.cursor(kUsers)) {
        const QString id = goApp ? goApp->cuserid.trimmed().toUpper() : QString();
        // An empty id is never searched for, since it would match a row whose user id is blank.
        const bool found = !id.isEmpty() && users->locate([&](const rt::RowView& r) {
            return r.value(QStringLiteral("cuserid")).toString().trimmed().toUpper() == id;
        });
        // Without the logged-in user's row the form stands on none.
        if (!found && users->recCount() > 0) {
            // One step past the last row leaves no current row. Otherwise the cursor would stay on
            // some other user's row, and beforesave would write the password there.
            users->goBottom();
            users->skip(1);
        }
    }
    // The search must not change which work area is selected, so the one found on entry is put
    // back.
    s.select(kept);
    refreshform(QStringLiteral("ONERECORD"));
    txtNewPassword->setFocus();
    return true;
}

void ChangePasswordEntryForm::initializearrays() {
    cEntryForm::initializearrays();
    arequery = {QStringLiteral("usermast")};
}

// Answers null both when the view is not open and when it stands on no row, so callers need a
// single test.
rt::Cursor* ChangePasswordEntryForm::user() {
    rt::Cursor* c = datasession().cursor(kUsers);
    return c && c->hasCurrentRow() ? c : nullptr;
}

void ChangePasswordEntryForm::emptyboxes() {
    txtNewPassword->clear();
    txtRepeatPassword->clear();
}

bool ChangePasswordEntryForm::beforesave() {
    // Cleared before the checks, so a refused attempt leaves no stored form from an earlier one.
    m_newstored.clear();
    const QString typed = txtNewPassword->text().trimmed();
    const QString repeated = txtRepeatPassword->text().trimmed();
    // The text has been copied by now, so emptying here covers the refusals below as well as the
    // successful path.
    emptyboxes();
    if (typed != repeated) {
        rt::ui::messageBox(QStringLiteral("The New and Confirmed password do not match. Please type again."), 16,
                           appName());
        return false;
    }
    if (typed.isEmpty()) {
        // An empty password would let anyone in under this user id.
        rt::ui::messageBox(QStringLiteral("The password cannot be empty. Please type a password."), 16, appName());
        return false;
    }
    rt::Cursor* row = user();
    if (!row) {
        rt::ui::messageBox(QStringLiteral("No user is logged in by name: the password was not changed."), 16,
                           appName());
        return false;
    }
    m_newstored = StoredPassword::make(typed);
    // The row gets the same string that m_newstored keeps, so save can compare the two directly
    // without making the stored form a second time.
    row->setValue(QStringLiteral("cuserpass"), rt::Value(m_newstored));
    return true;
}

int ChangePasswordEntryForm::save(bool tlallrows, bool tlforce) {
    const int result = cEntryForm::save(tlallrows, tlforce);
    const QString written = m_newstored;
    // Cleared before the first return, so that no outcome of the save leaves the stored form in
    // the member.
    m_newstored.clear();
    if (result != Done) return result;
    rt::DataSession::Activation current(datasession());
    const rt::Cursor* row = user();
    // An empty m_newstored counts as nothing written; without that test, a row with a blank
    // password column would compare equal and be reported as changed.
    if (!row || written.isEmpty() ||
        row->sourceValue(QStringLiteral("cuserpass")).toString().trimmed() != written) {
        rt::ui::messageBox(QStringLiteral("The password was not changed: nothing was written."), 16, appName());
        return NothingDone;
    }
    rt::ui::waitWindow(QStringLiteral("Now Password changed ...!"));
    return result;
}

int ChangePasswordEntryForm::discard(bool tlallrows) {
    emptyboxes();
    return cEntryForm::discard(tlallrows);
}
