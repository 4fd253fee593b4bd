#pragma once
// What the user forms share about a user's rights row: the module's report list, the default
// strings a new user gets, the user's row for the module, and the reports the session's user
// may see and run.
//
// A new user gets no right at all in the catalogues' listed entries (every flag "0"): a
// supervisor gives the rights in the security set-up. Entries a catalogue does not list stay
// open to everybody, as the rights check has it.
//
//   getaccessstr(session, "v_FormMast")   // "0000000000" over the ten forms of the module
//   modulereports()                       // {"User List", "Form Catalogue"}
//   AllowedReport(1)                      // ANALYST with mrepint "10": false
//
// The report rights follow the report string of the last login (goApp->aReport), by the
// report's place in the module's report list, failing closed: a place the string does not
// cover gives no right, and a report of another module has no place in the list. The master
// user (and a program without rights checks) has every report; after a failed login there is
// none.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace rt {
class Cursor;
class DataSession;
} // namespace rt

// The six rights memos of a user's row, each with its catalogue ("v_Repolist": the reports).
struct RightsMemo {
    const char* memo;
    const char* catalogue;
};
extern const RightsMemo kRightsMemos[6];

// The default string of a catalogue of the session for a new user.
QString getaccessstr(rt::DataSession& session, const QString& catalogue);
// The reports of the program's module in the report catalogue METADATA\REPOLIST, by their
// display name (cfullname, trimmed), in the catalogue's order: the order of the report string.
QStringList modulereports();
// The rows of a report catalogue cursor that make the module's report list, in its order
// (rows marked deleted and other modules' rows left out). The pointer is back on the first row.
QList<int> modulereportrows(rt::Cursor& catalogue);
// Whether the session's user may have the report at that place (0 first) of the list.
bool AllowedReport(int position);
// The rows of a report catalogue cursor the session's user may see and run.
QSet<int> allowedreportrows(rt::Cursor& catalogue);
// The row of v_UserAcc for that user key and the program's module, made current; null when the
// user has none.
rt::Cursor* useraccessrow(rt::DataSession& session, const QString& userkey);
