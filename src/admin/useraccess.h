#pragma once
// What the user forms share about a user's rights row: the module's report list, the default
// strings a new user gets, and the user's row for the module.
//
// A new user gets no right at all in the catalogues' listed entries (every flag "0"): a
// supervisor gives the rights in the security set-up. Entries a catalogue does not list stay
// open to everybody, as the rights check has it.
//
//   getaccessstr(session, "v_FormMast")   // "0000000000" over the ten forms of the module
//   modulereports()                       // {"User List", "Form Catalogue"}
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
// The row of v_UserAcc for that user key and the program's module, made current; null when the
// user has none.
rt::Cursor* useraccessrow(rt::DataSession& session, const QString& userkey);
