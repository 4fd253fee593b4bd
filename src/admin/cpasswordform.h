#pragma once
// cpasswordform: the base of the login dialogs: a modal "Login" without a close box, on which
// the user types a user id and a password. One attempt (checkpassword) asks checkingprocess(),
// the concrete login's test; a pass loads the rights (fillarray, while security is on) and
// closes the dialog; a refusal empties the password box and counts the attempt.
//
// A refusal that is the installation's fault rather than the user's (no password set anywhere,
// user tables of the wrong structure, a rights catalogue that cannot be read) is said in a
// message that names the fault and does not count as an attempt (luncounted).
//
// The attempts count over every opening of a login in the run (goApp->nfailedlogins), so that
// closing and opening the dialog again does not start the count afresh; a pass sets it back to
// 0. At nmaximumchecks (3; -1: no limit) the dialog says "Please, contact your administrator"
// (the main toolbar with its Exit button is up) or "Terminating Application.", closes, takes the
// exit question off and leaves goApp->lloginlimitreached set, on which the Login bar ends the
// program through File > Exit.
//
// Loading the data: when the form's environment finds no database, "Do you want to change
// Database Path?": Yes opens the Source Data Preferences form and loads again (five loads at
// most), No gives up at once and shuts the application down; either way a login given up is not
// created (ldatabasenotfound), and the menu's Login bar ends the program.
//
//   PasswordForm login;  user types "analyst" / "secret", presses OK
//   -> checkingprocess() true, fillarray() loads the rights, the dialog closes
//
// The base refuses every attempt, loads the rights with the line reader from its own user row
// (RightsStrings::decodelines), and submits an attempt on Enter in the password box; the
// concrete logins replace what they need.
#include "forms/cmodalform.h"
#include "platform/ui/controleventhandler.h"

class cLabel;
class QGridLayout;
class ctextbox;

class cpasswordform : public cModalForm {
    Q_OBJECT
    Q_PROPERTY(int nmaximumchecks MEMBER nmaximumchecks)
    Q_PROPERTY(int nchecked MEMBER nchecked)
    Q_PROPERTY(bool ldatabasenotfound MEMBER ldatabasenotfound)
public:
    explicit cpasswordform(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    // One attempt; answers whether it passed.
    Q_INVOKABLE bool checkpassword();
    virtual bool checkingprocess() { return false; }
    // Loads the rights of the form's user into the application object (nothing while security
    // is off).
    virtual void fillarray();
    // Decodes the rights strings of the form's current user row onto the catalogues.
    virtual void getaccess();
    // Closes the dialog: the catalogues' flags are dropped, then the form goes.
    Q_INVOKABLE void closedialog();
    // What Enter and the other keys do in the password box; the base submits on Enter.
    virtual rt::ui::ControlEventHandler::KeyHandling passwordkeypress(int nKeyCode, int nShiftAltCtrl);

    int nmaximumchecks = 3;
    int nchecked = 0;
    // The stored form of the installation's master password ([Security] Master Password);
    // empty: the installation has none, and no master login is possible.
    QString cmasterpassword;
    bool ldatabasenotfound = false;
    // Set by checkingprocess() for a refusal that is no failed attempt of the user's.
    bool luncounted = false;

    cLabel* lblUserId = nullptr;
    ctextbox* txtUserId = nullptr;
    cLabel* lblPassword = nullptr;
    ctextbox* txtPassword = nullptr;

    // The catalogues whose working column holds one user's flags while a login works on them.
    static const QStringList& catalogues();
    // The typed password: read for one check, then the box is emptied.
    QString takepassword();

protected:
    std::unique_ptr<CDELoader> createloader() override;
    // The notice of a refused attempt: it stays until the user presses a key or clicks.
    void notice(const QString& text);
    // The message of a refusal for a fault of the installation; the attempt does not count.
    void installationfault(const QString& text);
    // Fills the four rights arrays from the catalogues' flags, and the report flags from text.
    void fillarrays(const QString& reports, bool haveReports);
    // Drops the decoded flags of the catalogues.
    void revertcatalogues();
    // The alias of the form's user view.
    QString useralias() { return getalias(); }
    void centre();
    // The form's grid: the user id and password rows, then what a concrete login adds.
    QGridLayout* grid = nullptr;

private:
    void limitreached();
};
