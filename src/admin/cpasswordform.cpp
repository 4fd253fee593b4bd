/*
 * Runs a login attempt from the typed password to the loaded rights, and handles a database that
 * cannot be opened. checkpassword asks checkingprocess for the verdict; on a pass, getaccess
 * decodes the user's rights onto the catalogue cursors, fillarrays moves them on to the
 * application object, and closedialog reverts the cursors. The loader and the form share
 * ldatabasenotfound, and goApp holds the failure count that outlives a single dialog.
 */
#include "admin/cpasswordform.h"

#include "admin/adminholders.h"
#include "admin/catalogueviewcursor.h"
#include "admin/rightsstrings.h"
#include "core/app/ccollection.h"
#include "core/app/happlication.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/cdeloader.h"
#include "core/settings/csetup.h"
#include "forms/ctoolbar.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "core/app/doform.h"
#include "core/strings/stringtables.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>

namespace {

const rt::ClassRegistration registration("admin", "cpasswordform", "cModalForm", [] {
    return new cpasswordform(rt::ui::MainWindow::instance());
});

// The password box: its keys go to the form first.
class PasswordBox : public ctextbox {
public:
    PasswordBox(cpasswordform* form, QWidget* parent) : ctextbox(parent), m_form(form) {
        setEchoMode(QLineEdit::Password);
    }
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override {
        return m_form->passwordkeypress(nKeyCode, nShiftAltCtrl);
    }

private:
    cpasswordform* m_form;
};

// The login's loader: a database that is not found is asked about, and the user may set the
// data folders and have the data loaded again.
class PasswordLoader : public CDELoader {
public:
    explicit PasswordLoader(cpasswordform& form) : m_form(form) {}
    bool Init() override {
        // Only a successful load or giving up leaves this loop. After the fifth failed load the
        // test is 5 + 1 > 5, so there is no sixth.
        for (int round = 1;; ++round) {
            if (CDELoader::Init()) {
                m_form.ldatabasenotfound = false;
                return true;
            }
            const int answer = rt::ui::messageBox(QStringLiteral("Do you want to change Database Path?"),
                                                  36, appName());
            if (answer != rt::ui::answer::Yes) {
                giveup();
                if (goApp) goApp->Destroy();
                return false;
            }
            DoForm(QStringLiteral("UserPreferenceForm"));
            if (round + 1 > 5) {
                giveup();
                return false;
            }
        }
    }

private:
    void giveup() {
        // This flag makes the form's Init answer false and keeps closedialog from reverting the
        // catalogues.
        m_form.ldatabasenotfound = true;
        if (goSetup) goSetup->lPromptOnExit = false;
        if (goApp) goApp->lpasswordfail = false;
    }
    cpasswordform& m_form;
};

// A missing cursor, row or column gives an empty string, so a user table lacking one of the rights
// columns reads like one where it is blank.
QString fieldText(const rt::Cursor* c, const QString& field) {
    return c && c->hasCurrentRow() && c->fieldIndex(field) >= 0 ? c->value(field).toString() : QString();
}

} // namespace

const QStringList& cpasswordform::catalogues() {
    static const QStringList names = {QStringLiteral("v_Pad"), QStringLiteral("v_Bar"),
                                      QStringLiteral("v_FormMast"), QStringLiteral("v_FormDetail")};
    return names;
}

cpasswordform::cpasswordform(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lreleaseonesc = false;
    lsaveposition = false;
    grid = new QGridLayout(this);
    lblUserId = new cLabel(this);
    lblUserId->setObjectName(QStringLiteral("lblUserId"));
    lblUserId->setText(QStringLiteral("User Id"));
    txtUserId = new ctextbox(this);
    txtUserId->setObjectName(QStringLiteral("txtUserId"));
    lblPassword = new cLabel(this);
    lblPassword->setObjectName(QStringLiteral("lblPassword"));
    lblPassword->setText(QStringLiteral("Password"));
    txtPassword = new PasswordBox(this, this);
    txtPassword->setObjectName(QStringLiteral("txtPassword"));
    grid->addWidget(lblUserId, 0, 0);
    grid->addWidget(txtUserId, 0, 1);
    grid->addWidget(lblPassword, 1, 0);
    grid->addWidget(txtPassword, 1, 1);
}

std::unique_ptr<CDELoader> cpasswordform::createloader() {
    return std::make_unique<PasswordLoader>(*this);
}

bool cpasswordform::Init(const std::optional<QVariant>& parameter) {
    // Refused before the base Init, so nothing is set up for a login whose data could not be
    // loaded.
    if (ldatabasenotfound) return false;
    if (goApp) {
        nchecked = goApp->nfailedlogins;
        cmasterpassword = goApp->getsetting(QStringLiteral("Security"), QStringLiteral("Master Password"));
    }
    if (!cModalForm::Init(parameter)) return false;
    centre();
    return true;
}

void cpasswordform::centre() {
    // The size must be settled before width() and height() are used. A 300 by 120 dialog on the
    // fallback screen of 1024 by 768 goes to (362, 324).
    adjustSize();
    const QScreen* s = QGuiApplication::primaryScreen();
    const QSize screen = s ? s->geometry().size() : QSize(1024, 768);
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

QString cpasswordform::takepassword() {
    const QString typed = txtPassword->text();
    txtPassword->clear();
    return typed;
}

void cpasswordform::notice(const QString& text) { rt::ui::waitWindow(text); }

void cpasswordform::installationfault(const QString& text) {
    // checkpassword reads this after checkingprocess returns, so the call has to be made from
    // within that check to have an effect.
    luncounted = true;
    rt::ui::messageBox(text, 48, appName());
}

rt::ui::ControlEventHandler::KeyHandling cpasswordform::passwordkeypress(int nKeyCode, int nShiftAltCtrl) {
    if (nKeyCode == 13 && nShiftAltCtrl == 0) {
        checkpassword();
        // The key is used up by the attempt, so the text box does not handle Enter as well.
        return rt::ui::ControlEventHandler::KeyHandling::NoDefault;
    }
    return rt::ui::ControlEventHandler::KeyHandling::Default;
}

bool cpasswordform::checkpassword() {
    // Reset for each attempt; otherwise one installation fault would keep later wrong passwords
    // from being counted.
    luncounted = false;
    if (checkingprocess()) {
        if (goApp) {
            goApp->nfailedlogins = 0;
            // The master user (a supervisor, the master login) has no rights arrays to fill.
            if (goApp->lallowsecurity && !goApp->lmasteruser) fillarray();
        }
        closedialog();
        return true;
    }
    txtPassword->clear();
    if (luncounted) {
        txtPassword->setFocus();
        return false;
    }
    // The count is raised before the comparison: with two earlier failures and a maximum of 3 it
    // becomes 3, and this attempt reaches the limit. Without goApp the form counts for itself,
    // starting at 0 for each dialog.
    nchecked = goApp ? ++goApp->nfailedlogins : nchecked + 1;
    if (nmaximumchecks != -1 && nchecked >= nmaximumchecks) {
        limitreached();
        return false;
    }
    txtPassword->setFocus();
    return false;
}

void cpasswordform::limitreached() {
    // The message depends on whether the main toolbar offers an Exit button. The qualified name
    // picks the toolbar class, not a member of the form.
    const auto* bar = goApp ? qobject_cast<::ctoolbar*>(goApp->oMainToolbar.data()) : nullptr;
    ErrorMsg(bar && bar->hasmember(QStringLiteral("cmdExit")) ? QStringLiteral("Please, contact your administrator")
                                                               : QStringLiteral("Terminating Application."));
    closedialog();
    if (goSetup) goSetup->lPromptOnExit = false;
    if (goApp) {
        goApp->lpasswordfail = false;
        // The Login bar ends the run once the dialog has gone.
        goApp->lloginlimitreached = true;
    }
}

void cpasswordform::revertcatalogues() {
    rt::DataSession& s = datasession();
    // The decoded flags are only working values in the cursors. Reverting all rows removes them,
    // so they are neither saved nor left for the next user.
    for (const QString& alias : catalogues())
        if (rt::Cursor* c = s.cursor(alias)) c->revert(rt::Scope::AllRows);
}

void cpasswordform::closedialog() {
    if (goApp && goApp->lallowsecurity && !ldatabasenotfound) revertcatalogues();
    hide();
    release();
}

void cpasswordform::getaccess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    const rt::Cursor* user = s.cursor(useralias());
    // Pairs each rights column of the user's row with the catalogue it is decoded onto.
    const struct {
        const char* memo;
        const char* catalogue;
    } strings[] = {{"mbarint", "v_Bar"}, {"mpadint", "v_Pad"}, {"mbtnint", "v_FormDetail"},
                   {"mformint", "v_FormMast"}};
    // The catalogues' rows now, so that every listed entry gets the user's flag; a catalogue
    // left unread would list nothing and so refuse nothing.
    hs8commfpasswreque1(CatalogueViewCursor::modulecode());
    bool noted = false;
    for (const auto& row : strings) {
        rt::Cursor* catalogue = s.cursor(QString::fromLatin1(row.catalogue));
        if (!catalogue) continue;
        const QString text = fieldText(user, QString::fromLatin1(row.memo));
        // decodelines stands first in the condition so that it runs for every open catalogue, even
        // after the notice has been given. A failure does not end the loop, and the user sees at
        // most one notice.
        if (!RightsStrings::decodelines(text, *catalogue, QStringLiteral("laccess")) && !noted) {
            rt::ui::waitWindow(QStringLiteral("There is no encoded string in user master"), {.noWait = true});
            noted = true;
        }
    }
}

void cpasswordform::fillarray() {
    // Tested here as well as in checkpassword, because this method can also be called directly.
    if (!goApp || !goApp->lallowsecurity) return;
    getaccess();
    // No report string is passed, so aReport keeps its present content.
    fillarrays(QString(), false);
}

void cpasswordform::fillarrays(const QString& reports, bool haveReports) {
    rt::DataSession::Activation current(datasession());
    hs8commfpasswfilla1();
    hs8commfpasswfilla2();
    hs8commfpasswfilla3();
    hs8commfpasswfilla4();
    if (haveReports) {
        // goApp is used without a test here, so a caller passing haveReports must make sure it
        // exists. nareportlen has to follow the size of aReport whenever the array is replaced.
        goApp->aReport = RightsStrings::decodereport(reports);
        if (auto* app = housingApp()) app->nareportlen = int(goApp->aReport.size());
    }
}
