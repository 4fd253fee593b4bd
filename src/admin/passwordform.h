#pragma once
// PasswordForm: the program's login, "Login Entry", opened by File > Login. It checks the typed
// user id and password against the users of the housing database (PasswordEnvironment) and loads
// the user's rights for the program's module into the application object.
//
// An attempt with a user id takes every right away first (goApp->revokerights()): until it
// passes, the session has no rights at all, neither the previous user's nor the master's. It
// passes when the id matches a user exactly (trimmed, in capitals), the typed password matches
// the user's stored password (StoredPassword; a user without one cannot log in), the user table
// has the structure the login needs, and the user is a supervisor (who logs in as the master
// user, with no rights array filled) or has a rights row for the module. An attempt without a
// user id is the master login: the installation's master password, when it has one, makes the
// session the master user's, with no user's rights loaded.
//
//   refusals: "User Id not found", "Incorrect Password! Try Again.", "Contact Supervisor.",
//             "User Id cannot be empty." (notices that wait for a key), each counted
//   not counted, in a message naming the fault: no password set in the installation at all
//             (neither a master password nor any user's: it says how one is set), user tables
//             of the wrong structure, a rights catalogue of the module that is empty or cannot
//             be read (a catalogue that lists nothing would refuse nothing: no rights then)
//
// Enter in the password box moves on as in any box; "\<OK" submits, "\<Cancel" closes. Opening it
// checks the database's version against the program's, and reads whether the housing layer keeps
// the change log (KEEP_LOG_TRACK).
#include "admin/cpasswordform.h"

#include <QPointer>

class aInformation;
namespace rt { class Cursor; }
class cCommandButton;

class PasswordForm : public cpasswordform {
    Q_OBJECT
    Q_PROPERTY(bool lcontactsupe MEMBER lcontactsupe)
public:
    explicit PasswordForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    int requery() override;
    bool checkingprocess() override;
    void fillarray() override;
    void getaccess() override;
    rt::ui::ControlEventHandler::KeyHandling passwordkeypress(int, int) override {
        return rt::ui::ControlEventHandler::KeyHandling::Default;
    }

    QPointer<aInformation> oInformation;
    bool lcontactsupe = false;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancle = nullptr;
    cLabel* lblAgency = nullptr;

    // What the user tables lack that the login needs (a field, or a password field too narrow
    // for the stored form), said for the user; empty when they have it all.
    static QString structurefault(rt::DataSession& session);
    // True when the user tables lack what the login needs: the login is then refused.
    static bool checktablestructure(rt::DataSession& session);

private:
    // What makes one of the module's rights catalogues unusable (missing, unreadable or empty),
    // said for the user; empty when every one lists its entries. The catalogues are read again.
    QString cataloguefault();
    // The rights row of the current user for the program's module; null when it has none.
    rt::Cursor* accessrow();
    void passed();
};
