#pragma once
// rt::SessionSettings: the settings a data session keeps for its cursors and the code that runs
// in it (the run time's SET DELETED, SET EXACT, SET DATE and SET CENTURY), with the run time's
// defaults: deleted rows shown, inexact comparison, American dates with a two-digit year.
//
//   session.settings().hideDeleted = true;   // every cursor of the session skips deleted rows
//
// dates() gives the date settings the session's code reads and writes dates with: the program's
// current ones (rt::currentDateSettings) with the session's own format and century.
#include "platform/value/datesettings.h"

#include <QString>

namespace rt {

struct SessionSettings {
    bool hideDeleted = false;
    bool exact = false;
    QString dateFormat = QStringLiteral("AMERICAN");
    bool century = false;

    DateSettings dates() const;
};

} // namespace rt
