#pragma once
// Opening forms by class name, and the rights check.
//
// DoForm checks the form right (while goApp->lallowsecurity), creates the form through the class
// registry, hands it the optional argument, shows it (a modal form returns when it has closed) and
// answers the form's return value, or true. A refused form shows "Security restriction !" and
// answers true, as if it had been opened and closed; a form whose Init refuses answers false. A
// class name that names no class is a run-time error (ClassNotFound) for the error handler.
//
//   DoForm("ExitForm");              // true once the dialog has closed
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
// Display-only hand-over: while goApp->lDisplayOnly is set every form class passes the check.
// DoForm takes the flag over for the form it opens and clears it on goApp, so that it opens that
// one form once, for display (the form reads displayOnlyHandOver() in its Init), and never stays
// set for a later form.
#include <QString>
#include <QVariant>
#include <optional>

QVariant DoForm(const QString& tcClassName, const std::optional<QVariant>& tuParm1 = std::nullopt);
bool AllowedAccess(const QString& tcName, int tnType);
QString GetName(const QString& tcLevel, const QString& tcName);
void MainToolBarDisabled();
void MainToolBarEnabled();

// True while the form DoForm is creating was asked for display only.
bool displayOnlyHandOver();
