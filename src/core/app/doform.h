#pragma once
// Opening forms by class name, and the rights check.
//
// DoForm checks the form right (FormAllowed), creates the form through the class registry, hands
// it the optional argument, shows it (a modal form returns when it has closed) and answers the
// form's return value, or true. A form that did not run answers false: one the rights refused
// (after "Security restriction !") and one whose Init refused. A caller that must tell the two
// apart asks FormAllowed first. A class name that names no class is a run-time error
// (ClassNotFound) for the error handler.
//
//   DoForm("ExitForm");              // true once the dialog has closed
//   DoForm("UserEntryForm");         // false for a user who is not the master user
//   DoForm("SomeForm", QVariant::fromValue(&rows));  // an array by reference: the form's Init
//                                    // reads and may change the caller's QVariantList rows
//   AllowedAccess("VELKARFORM", 1);  // true before any login
//
// The rights check compares names exactly (trimmed, in capitals): a name the rights arrays do
// not list is allowed, a listed one has its row's flag, the master user has every right. The
// user administration (goApp->csecurityformclass and goApp->asecurityforms) opens for the
// master user alone, listed or not. After a failed named login (goApp->lnorights) nothing is
// allowed but the forms of goApp->anorightsforms.
//   GetName("0102", "Velkar")        // ten full stops, then "Velkar", 50 characters in all
//
// Display-only hand-over: goApp->setdisplayonly(class) asks for the next form of that class to
// open for display only; while it is set that class, and no other, passes the form check. The
// next DoForm spends it: the form of that class reads displayOnlyHandOver() in its Init, a form of
// any other class opens as usual, and no later form is opened for display.
//
//   goApp->setdisplayonly("TenantEntryForm");
//   DoForm("TenantEntryForm");       // opens for display only, whatever the user's form rights
#include <QString>
#include <QVariant>
#include <optional>

QVariant DoForm(const QString& tcClassName, const std::optional<QVariant>& tuParm1 = std::nullopt);
// Whether DoForm's rights check lets the form class through: AllowedAccess(class, 1), asked
// unless goApp->lallowsecurity is off.
bool FormAllowed(const QString& tcClassName);
// Whether DoForm's answer says the form ran: anything but false.
bool FormRan(const QVariant& tuAnswer);
bool AllowedAccess(const QString& tcName, int tnType);
QString GetName(const QString& tcLevel, const QString& tcName);
void MainToolBarDisabled();
void MainToolBarEnabled();

// True while the form DoForm is creating was asked for display only.
bool displayOnlyHandOver();
