/*
 * Registers and implements a login form that looks the user up by cusername. The constructor adds
 * a separating line and a hint below the base form's rows; requery refreshes the base's data and
 * then the selected view; checkingprocess compares the typed id and password with the user cursor
 * and returns whether the login passes.
 */
#include "admin/newpasswordform.h"

#include "admin/storedpassword.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "core/app/capplication.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"

#include <QFrame>
#include <QGridLayout>

namespace {
const rt::ClassRegistration registration("admin", "newpasswordform", "cpasswordform",
                                         [] { return new newpasswordform(rt::ui::MainWindow::instance()); });
} // namespace

newpasswordform::newpasswordform(QWidget* parent) : cpasswordform(parent) {
    setcaption(QStringLiteral("Login Entry"));
    cdataenvironment = QStringLiteral("PasswordEnvironment");
    lblUserId->setText(QStringLiteral("User Identity"));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("shpFrame"));
    frame->setFrameShape(QFrame::HLine);
    grid->addWidget(frame, 2, 0, 1, 2);
    lblHint = new cLabel(this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    lblHint->setText(QStringLiteral("Type your user name and your password; your supervisor gives you both."));
    lblHint->setWordWrap(true);
    grid->addWidget(lblHint, 3, 0, 1, 2);
}

// The result is 1 only when the selected area holds a view and its re-query succeeds; an empty
// area, another kind of cursor or an rt::Error gives 0, whatever the base's requery returned.
int newpasswordform::requery() {
    cpasswordform::requery();
    rt::DataSession& s = datasession();
    rt::Cursor* selected = s.cursor(s.selectedArea());
    if (!selected || selected->kind() != rt::Cursor::Kind::View) return 0;
    try {
        selected->requery();
        return 1;
    } catch (const rt::Error&) {
        return 0;
    }
}

bool newpasswordform::checkingprocess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    const QString id = txtUserId->text().trimmed().toUpper();
    const QString typed = takepassword();
    if (id.isEmpty()) {
        notice(QStringLiteral("User Id cannot be empty."));
        return false;
    }
    // An empty id has returned above and leaves the present rights alone; from here on a refusal
    // leaves them revoked.
    if (goApp) goApp->revokerights();
    rt::Cursor* users = s.cursor(useralias());
    // A cursor without the cusername field counts as "not found". The password check below reads
    // the row that locate stopped on.
    const bool found = users && users->fieldIndex(QStringLiteral("cusername")) >= 0 &&
                       users->locate([&](const rt::RowView& r) {
                           return r.value(QStringLiteral("cusername")).toString().trimmed().toUpper() == id;
                       });
    if (!found) {
        notice(QStringLiteral("User Id not found"));
        return false;
    }
    if (!StoredPassword::matchesexact(typed, users->value(QStringLiteral("cuserpass")).toString())) {
        notice(QStringLiteral("Incorrect Password! Try Again."));
        return false;
    }
    if (goApp) goApp->lnorights = false;
    return true;
}
