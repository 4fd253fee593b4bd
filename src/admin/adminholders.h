#pragma once
// The administration's SQL holders: the data steps of the login, the user form and the rights
// set-up, each run in the caller's current data session on the views its environment opened
// (PasswordEnvironment, UserEnvironment), leaving its result under a fixed name. They are
// registered by name in the procedure file qvproc, and the forms call them. A value handed in
// (a module code, a user key) is only compared or bound as a view parameter, never read as query
// text. A cursor made from a view that is not open is empty; cBaseRec, which takes the fields of
// v_UserAcc, is then not made (one an earlier call made is closed).
//
//   hs8commfpasswreque1("qv")        v_Bar, v_Pad, v_FormMast, v_FormDetail requeried for module
//                                    QV (codes are upper case), every buffered flag dropped
//   hs8commfpasswfilla1() .. 4()     goApp's abar, apad, abuttons, aForms from v_Bar, v_Pad,
//                                    v_FormDetail, v_FormMast: [upper-case name, laccess]
//   hs8commfcsecuputac1(), 2()       cBar, cPad: cid, cname, laccess of each v_Bar / v_Pad row in
//                                    order; a row whose prompt a v_Menu row has takes that row's
//                                    flag
//   hs8commfcbobausereinit1()        cBasedOn: cusername, cid of each stored user of v_UserMast
//   hs8commfusererefre1()            the same, run again after the users changed
//   hs8commfuserebefor1()            the number of supervisors (lsupaccess) of v_UserMast
//   hs8commfuserebefor2()            v_Repolist: creponame, laccess (true) per report of the module
//   hs8commfuserebefor3(key, "QV")   cBaseRec: the v_UserAcc rows of that user and module
//   hs8commfreposload1()             cRepCursor: cfullname per report of the module
#include <QString>

void hs8commfpasswreque1(const QString& tcModule);
void hs8commfpasswfilla1();
void hs8commfpasswfilla2();
void hs8commfpasswfilla3();
void hs8commfpasswfilla4();
void hs8commfcsecuputac1();
void hs8commfcsecuputac2();
void hs8commfcbobausereinit1();
void hs8commfusererefre1();
int hs8commfuserebefor1();
void hs8commfuserebefor2();
void hs8commfuserebefor3(const QString& tcUserKey, const QString& tcModule);
void hs8commfreposload1();
