#pragma once
// rt::SessionSettings: the settings a data session keeps for its cursors and the code that runs
// in it (the run time's SET DELETED, SET EXACT, SET DATE and SET CENTURY), with the run time's
// defaults: deleted rows shown, inexact comparison, American dates with a two-digit year.
//
//   session.settings().hideDeleted = true;   // every cursor of the session skips deleted rows
#include <QString>

namespace rt {

struct SessionSettings {
    bool hideDeleted = false;
    bool exact = false;
    QString dateFormat = QStringLiteral("AMERICAN");
    bool century = false;
};

} // namespace rt
