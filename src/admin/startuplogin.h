#pragma once
// The login the program asks for at its start, before the main menu, once the installation has
// turned the login on: a master password in the settings ([Security] Master Password) or a
// password for any user of the housing database. An installation without any password starts as
// the master user, as every run did before its first login, and File > Login then says that no
// password is set.
//
// The start-up login is the login dialog itself (PasswordForm), with its attempt limit. Until it
// passes nobody is logged in: cancelling it, reaching the limit, or a login that cannot be made
// (its data not found, a database of another version) ends the program, with a line on stderr
// for whoever started it.
//
//   no password anywhere             -> StartupLogin() true at once, the run is the master's
//   ANALYST has one; he logs in       -> true, the run has ANALYST's rights
//   the same; Cancel                 -> false, "The login was cancelled: ..." on stderr
//
// The application's login step calls it by its procedure name, "StartupLogin", as the
// application layer includes nothing of the administration.
#include <QString>

// True when the installation asks for a login: a master password is set, or a user of the
// housing database has a password. A housing database that cannot be read tells nothing.
bool loginturnedon();
// Runs the start-up login when the login is on; true when the program goes on to its menu.
bool StartupLogin();
