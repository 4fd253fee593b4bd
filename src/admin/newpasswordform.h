#pragma once
// newpasswordform: a login variant on the login base that finds the user by the user name
// (cusername, trimmed, in capitals, equal to the typed id) and tells letter cases apart in the
// password: the typed password, trimmed only, must match the stored form. Nothing in the program
// opens it; it keeps the base's Enter in the password box, its three tries and its rights
// loading from the user row (the line reader).
//
//   stored for "SECRET" (every stored password is kept in capitals):
//   "SECRET" passes, "secret" gives "Incorrect Password! Try Again."
//
// Its hint names no login of its own: the program ships no default supervisor password.
#include "admin/cpasswordform.h"

class newpasswordform : public cpasswordform {
    Q_OBJECT
public:
    explicit newpasswordform(QWidget* parent = nullptr);
    bool checkingprocess() override;
    int requery() override;

    cLabel* lblHint = nullptr;
};
