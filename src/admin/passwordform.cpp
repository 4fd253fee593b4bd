/*
 * Implements the login form, from building its controls to loading the user's rights. Init
 * prepares the shared information object, checks the database version and reads the log setting;
 * checkingprocess then judges each attempt. For an ordinary user under security it tests the
 * rights catalogues, finds the rights row, decodes its strings into the catalogues' laccess fields
 * and has the arrays filled, before passed() completes the login. These steps share the session's
 * cursors and the current row of v_UserMast, so their order matters.
 */
#include "admin/passwordform.h"

#include "admin/adminholders.h"
#include "admin/ainformation.h"
#include "admin/catalogueviewcursor.h"
#include "admin/rightsstrings.h"
#include "admin/storedpassword.h"
#include "admin/useraccess.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "core/procs/outsideprocs.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/security/passwordhash.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace {

const rt::ClassRegistration registration("admin", "PasswordForm", "cpasswordform",
                                         [] { return new PasswordForm(rt::ui::MainWindow::instance()); });

// The session's customer profile: the agency's PHA number, made anew at every login.
class cCustProfile : public ccustom {
public:
    explicit cCustProfile(const QString& number, QObject* parent) : ccustom(parent), cphanumber(number) {
        setObjectName(QStringLiteral("goCustProfile"));
    }
    QString cphanumber;
};

// The pointer turns null by itself when goApp, the profile's parent, destroys the object, so
// passed() can delete through it whether or not a profile exists.
QPointer<cCustProfile> goCustProfile;

// A null cursor, a cursor without a current row and a missing field each give an empty string, so
// callers need no checks of their own.
QString trimmedField(const rt::Cursor* c, const char* field) {
    const QString name = QString::fromLatin1(field);
    return c && c->hasCurrentRow() && c->fieldIndex(name) >= 0 ? c->value(name).toString().trimmed()
                                                               : QString();
}

} // namespace

PasswordForm::PasswordForm(QWidget* parent) : cpasswordform(parent) {
    setcaption(QStringLiteral("Login Entry"));
    cdataenvironment = QStringLiteral("PasswordEnvironment");
    lblUserId->setText(QStringLiteral("User Identity"));
    lblAgency = new cLabel(this);
    lblAgency->setObjectName(QStringLiteral("lblAgency"));
    grid->addWidget(lblAgency, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    cmdOk = new cCommandButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<OK")));
    cmdCancle = new cCommandButton(this);
    cmdCancle->setObjectName(QStringLiteral("cmdCancle"));
    cmdCancle->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")));
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancle);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, [this] { checkpassword(); });
    connect(cmdCancle, &QPushButton::clicked, this, [this] {
        closedialog();
        if (goApp) goApp->lpasswordfail = false;
    });
}

bool PasswordForm::Init(const std::optional<QVariant>& parameter) {
    if (ldatabasenotfound) return false;
    // The information object is made once, as a child of goApp, and is found again through goQV by
    // later logins; oInformation only refers to it.
    if (!goQV) {
        goQV = new aInformation(goApp);
        goQV->setObjectName(QStringLiteral("goqv"));
    }
    oInformation = goQV;
    oInformation->getdefaults(datasession());
    if (!cpasswordform::Init(parameter)) return false;
    // The calls below name no data session, so the form's own one is made current until the method
    // returns.
    rt::DataSession::Activation current(datasession());
    // The housing procedure file's version check, loaded with the program's procedure files.
    if (!rt::ProcedureRegistry::instance().call(QStringLiteral("DBVerCheckProcess"), {rt::Value(true)}).toBool()) {
        if (goApp) goApp->lpasswordfail = false;
        return false;
    }
    // Only the first letter counts, in either case: "Y" and "yes" turn the log on, "N" and an
    // empty value turn it off.
    if (auto* app = housingApp())
        app->lkeeplogtrack = GetTarvoSysValue(QStringLiteral("KEEP_LOG_TRACK"), QStringLiteral("N"))
                                 .startsWith(QLatin1Char('Y'), Qt::CaseInsensitive);
    lblAgency->setText(trimmedField(datasession().cursor(QStringLiteral("v_Agency")), "cname"));
    txtUserId->setFocus();
    return true;
}

int PasswordForm::requery() {
    if (ldatabasenotfound) return 0;
    cpasswordform::requery();
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    int result = 0;
    // Changes held in the rows are given up before the re-query. An alias that is not open is
    // skipped and gives 0.
    const auto again = [&](const char* alias) {
        rt::Cursor* c = s.cursor(QString::fromLatin1(alias));
        if (!c) return 0;
        c->revert(rt::Scope::AllRows);
        c->requery();
        return 1;
    };
    again("v_Menu");
    again("v_UserAcc");
    hs8commfpasswreque1(CatalogueViewCursor::modulecode());
    // Only v_Agency decides the return value; whether v_Menu and v_UserAcc were open is not
    // reported.
    result = again("v_Agency");
    return result;
}

// Tests run from the general to the particular and the first fault ends them: both cursors open,
// the fields of UserMast, the width of its password field, the fields of UserAcc. The caller
// therefore sees one fault at a time, and a second one only after the first is mended.
QString PasswordForm::structurefault(rt::DataSession& session) {
    const rt::Cursor* users = session.cursor(QStringLiteral("v_UserMast"));
    const rt::Cursor* rights = session.cursor(QStringLiteral("v_UserAcc"));
    const QString lead = QStringLiteral("The login cannot work with this housing database: ");
    const QString tail = QStringLiteral(" Contact Supervisor.");
    if (!users || !rights)
        return lead + QStringLiteral("its user tables could not be opened.") + tail;
    const auto missing = [&](const rt::Cursor& c, const char* table,
                             std::initializer_list<const char*> fields) {
        for (const char* f : fields)
            if (c.fieldIndex(QString::fromLatin1(f)) < 0)
                return lead +
                       QStringLiteral("the table %1 has no field %2.")
                           .arg(QString::fromLatin1(table), QString::fromLatin1(f)) +
                       tail;
        return QString();
    };
    if (QString fault =
            missing(*users, "UserMast", {"cid", "cuserid", "cusername", "cuserpass", "lsupaccess"});
        !fault.isEmpty())
        return fault;
    // The index is valid here because the field test above has already returned if cuserpass is
    // missing.
    const rt::FieldInfo& f = users->fields()[users->fieldIndex(QStringLiteral("cuserpass"))];
    // A password field of a type other than Character skips the width test.
    if (f.type == rt::Type::Character && f.width < rt::PasswordHash::encodedWidth())
        return lead +
               QStringLiteral(
                   "the password field UserMast.cuserpass holds %1 characters, and a stored "
                   "password needs %2.")
                   .arg(f.width)
                   .arg(rt::PasswordHash::encodedWidth()) +
               tail;
    return missing(*rights, "UserAcc",
                   {"cuserid", "cmodule", "mbarint", "mpadint", "mformint", "mbtnint", "mrepint"});
}

bool PasswordForm::checktablestructure(rt::DataSession& session) {
    return !structurefault(session).isEmpty();
}

// Stops at the first catalogue that fails and names it by its description in the table, so the
// order of the entries decides which one is reported when several are unusable.
QString PasswordForm::cataloguefault() {
    rt::DataSession& s = datasession();
    const struct {
        const char* alias;
        const char* what;
    } catalogues[] = {{"v_Bar", "menu bars"},
                      {"v_Pad", "menu pads"},
                      {"v_FormMast", "forms"},
                      {"v_FormDetail", "form buttons"}};
    for (const auto& c : catalogues) {
        rt::Cursor* catalogue = s.cursor(QString::fromLatin1(c.alias));
        bool readable = catalogue != nullptr;
        if (catalogue) {
            try {
                // Flags that an earlier decoding left in the rows must go before the rows are read
                // again. An error in either step makes the catalogue unreadable instead of leaving
                // the method.
                catalogue->revert(rt::Scope::AllRows);
                catalogue->requery();
            } catch (const rt::Error&) {
                readable = false;
            }
        }
        // A catalogue that lists nothing would refuse nothing: no rights can be given from it.
        if (!readable || catalogue->recCount() == 0)
            return QStringLiteral("The rights catalogue of the %1 of this program is empty or "
                                  "cannot be read, so "
                                  "no rights can be given. Contact Supervisor.")
                .arg(QString::fromLatin1(c.what));
    }
    return QString();
}

// Checks the installation first, then the user or the master password, and calls passed() only
// when nothing has refused. A false result has always been preceded by a message, except when
// there is no application object. lcontactsupe is reset at the start because fillarray only ever
// sets it.
bool PasswordForm::checkingprocess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    const QString id = txtUserId->text().trimmed().toUpper();
    const QString typed = takepassword();
    lcontactsupe = false;
    auto* app = housingApp();
    if (!goApp) return false;
    if (!id.isEmpty()) {
        // Asked only when an id was typed: the master login reads no user row, so faulty user
        // tables do not shut it out.
        if (const QString fault = structurefault(s); !fault.isEmpty()) {
            goApp->revokerights();
            installationfault(fault);
            return false;
        }
    }
    rt::Cursor* users = s.cursor(QStringLiteral("v_UserMast"));
    // With a master password set the user table is not consulted here. Without one, at least one
    // user must have a stored password, and a v_UserMast that is not open counts as having none.
    if (cmasterpassword.trimmed().isEmpty() && !(users && StoredPassword::anyset(*users))) {
        // Nobody can log in yet: the session keeps what it has.
        installationfault(QStringLiteral("No password is set in this installation yet, so nobody "
                                         "can log in. The administrator turns the "
                                         "login on with the program's qvpasswd tool: \"qvpasswd "
                                         "DATA/TARVO.DBC USERID\" gives a user a "
                                         "password, \"qvpasswd\" alone prints a master password "
                                         "for the settings entry [Security] Master "
                                         "Password (see Security in the README)."));
        return false;
    }
    if (!id.isEmpty()) {
        goApp->revokerights();
        // Both sides are trimmed and put in capitals, and the whole id must be equal: " abc "
        // finds "ABC", while "AB" does not. The row found stays current, and the password,
        // lsupaccess, cid and rights row are all read from it.
        const bool found = users && users->locate([&](const rt::RowView& r) {
            return r.value(QStringLiteral("cuserid")).toString().trimmed().toUpper() == id;
        });
        if (!found) {
            notice(QStringLiteral("User Id not found"));
            return false;
        }
        if (!StoredPassword::matches(typed, trimmedField(users, "cuserpass"))) {
            notice(QStringLiteral("Incorrect Password! Try Again."));
            return false;
        }
        // A supervisor becomes the master user, so neither the catalogues nor a rights row are
        // needed. For others the arrays are filled only while lallowsecurity is on.
        if (users->value(QStringLiteral("lsupaccess")).toBool()) {
            goApp->lmasteruser = true;
        } else if (goApp->lallowsecurity) {
            // The catalogues must be proved readable and filled before fillarray, which writes the
            // decoded flags into their rows.
            if (const QString fault = cataloguefault(); !fault.isEmpty()) {
                goApp->revokerights();
                installationfault(fault);
                return false;
            }
            fillarray();
            // fillarray returns nothing; it reports a user without a rights row through this flag,
            // and the attempt is then refused with all rights taken away again.
            if (lcontactsupe) {
                goApp->revokerights();
                notice(QStringLiteral("Contact Supervisor."));
                return false;
            }
        }
        // The user's identity is recorded only after the rights have loaded, so a refused attempt
        // never gets its id written here.
        goApp->cuserid = id;
        if (app) app->cuserkeyid = trimmedField(users, "cid");
    } else {
        // A wrong master password and an installation without one get the same notice, and both
        // leave the present rights as they are, because revokerights comes only after the match.
        if (cmasterpassword.trimmed().isEmpty() || !StoredPassword::matches(typed, cmasterpassword)) {
            notice(QStringLiteral("User Id cannot be empty."));
            return false;
        }
        // The master login: every right, and no user's rights row is read.
        goApp->revokerights();
        goApp->lmasteruser = true;
        goApp->cuserid.clear();
        if (app) app->cuserkeyid.clear();
    }
    passed();
    return true;
}

void PasswordForm::passed() {
    goApp->lnorights = false;
    if (oInformation) oInformation->getdefaults(datasession());
    // The previous login's profile goes first, so that goApp holds one profile at a time, with the
    // PHA number as v_Agency has it now.
    delete goCustProfile.data();
    goCustProfile = new cCustProfile(trimmedField(datasession().cursor(QStringLiteral("v_Agency")), "cphanumber"),
                                     goApp);
}

// Relies on v_UserMast still standing on the row that checkingprocess located; moving that cursor
// in between would fetch another user's rights.
rt::Cursor* PasswordForm::accessrow() {
    const rt::Cursor* users = datasession().cursor(QStringLiteral("v_UserMast"));
    return useraccessrow(datasession(), trimmedField(users, "cid"));
}

// Flags are matched to catalogue rows by position. With no rights row the string is empty and
// every row is denied; the string "101" over four rows gives allowed, denied, allowed, denied,
// because a row beyond the end of the string gets no right.
void PasswordForm::getaccess() {
    rt::DataSession& s = datasession();
    rt::Cursor* row = accessrow();
    const struct {
        const char* memo;
        const char* catalogue;
    } strings[] = {{"mbarint", "v_Bar"}, {"mpadint", "v_Pad"}, {"mbtnint", "v_FormDetail"},
                   {"mformint", "v_FormMast"}};
    for (const auto& r : strings)
        if (rt::Cursor* catalogue = s.cursor(QString::fromLatin1(r.catalogue)))
            RightsStrings::decodeflat(row ? row->value(QString::fromLatin1(r.memo)).toString() : QString(),
                                      *catalogue, QStringLiteral("laccess"));
}

void PasswordForm::fillarray() {
    if (!goApp || !goApp->lallowsecurity) return;
    rt::DataSession::Activation current(datasession());
    rt::Cursor* row = accessrow();
    if (!row) {
        lcontactsupe = true;
        return;
    }
    // getaccess decodes the menu and form strings only, so the report string is read here and
    // handed to fillarrays separately.
    const QString reports = row->value(QStringLiteral("mrepint")).toString();
    getaccess();
    fillarrays(reports, true);
    // Must come last: the decoded flags live in the catalogue rows only until this call, and
    // fillarrays has to run while they are still there.
    revertcatalogues();
}
