#include "admin/passwordform.h"

#include "admin/rightsstrings.h"
#include "admin/storedpassword.h"
#include "admin/useraccess.h"
#include "admin/ainformation.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/ctextbox.h"
#include "core/procs/outsideprocs.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/security/passwordhash.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "core/app/doform.h"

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

QPointer<cCustProfile> goCustProfile;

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
    if (!goQV) {
        goQV = new aInformation(goApp);
        goQV->setObjectName(QStringLiteral("goqv"));
    }
    oInformation = goQV;
    oInformation->getdefaults(datasession());
    if (!cpasswordform::Init(parameter)) return false;
    rt::DataSession::Activation current(datasession());
    // The housing procedure file's version check, loaded with the program's procedure files.
    if (!rt::ProcedureRegistry::instance().call(QStringLiteral("DBVerCheckProcess"), {rt::Value(true)}).toBool()) {
        if (goApp) goApp->lpasswordfail = false;
        return false;
    }
    if (auto* app = qobject_cast<happlication*>(goApp))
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
    const auto again = [&](const char* alias) {
        rt::Cursor* c = s.cursor(QString::fromLatin1(alias));
        if (!c) return 0;
        c->revert(rt::Scope::AllRows);
        c->requery();
        return 1;
    };
    again("v_Menu");
    for (const char* alias : {"v_Bar", "v_Pad", "v_FormDetail", "v_FormMast", "v_UserAcc"}) again(alias);
    result = again("v_Agency");
    return result;
}

bool PasswordForm::checktablestructure(rt::DataSession& session) {
    const rt::Cursor* users = session.cursor(QStringLiteral("v_UserMast"));
    const rt::Cursor* rights = session.cursor(QStringLiteral("v_UserAcc"));
    if (!users || !rights) return true;
    for (const char* f : {"cid", "cuserid", "cusername", "lsupaccess"})
        if (users->fieldIndex(QString::fromLatin1(f)) < 0) return true;
    const int pass = users->fieldIndex(QStringLiteral("cuserpass"));
    if (pass < 0) return true;
    const rt::FieldInfo& f = users->fields()[pass];
    if (f.type == rt::Type::Character && f.width < rt::PasswordHash::encodedWidth()) return true;
    for (const char* f : {"cuserid", "cmodule", "mbarint", "mpadint", "mformint", "mbtnint", "mrepint"})
        if (rights->fieldIndex(QString::fromLatin1(f)) < 0) return true;
    return false;
}

bool PasswordForm::checkingprocess() {
    rt::DataSession& s = datasession();
    rt::DataSession::Activation current(s);
    const QString id = txtUserId->text().trimmed().toUpper();
    const QString typed = takepassword();
    lcontactsupe = false;
    auto* app = qobject_cast<happlication*>(goApp);
    if (!goApp) return false;
    if (!id.isEmpty()) {
        goApp->revokerights();
        rt::Cursor* users = s.cursor(QStringLiteral("v_UserMast"));
        const bool found = users && users->fieldIndex(QStringLiteral("cuserid")) >= 0 &&
                           users->locate([&](const rt::RowView& r) {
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
        if (checktablestructure(s)) return false;
        if (users->value(QStringLiteral("lsupaccess")).toBool()) {
            goApp->lmasteruser = true;
        } else if (goApp->lallowsecurity) {
            fillarray();
            if (lcontactsupe) {
                goApp->revokerights();
                notice(QStringLiteral("Contact Supervisor."));
                return false;
            }
        }
        goApp->cuserid = id;
        if (app) app->cuserkeyid = trimmedField(users, "cid");
    } else {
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
    delete goCustProfile.data();
    goCustProfile = new cCustProfile(trimmedField(datasession().cursor(QStringLiteral("v_Agency")), "cphanumber"),
                                     goApp);
}

rt::Cursor* PasswordForm::accessrow() {
    const rt::Cursor* users = datasession().cursor(QStringLiteral("v_UserMast"));
    return useraccessrow(datasession(), trimmedField(users, "cid"));
}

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
    const QString reports = row->value(QStringLiteral("mrepint")).toString();
    getaccess();
    fillarrays(reports, true);
    revertcatalogues();
}
