#pragma once
// rt::SessionSettings: the settings a data session keeps for its cursors and the code that runs
// in it (the run time's SET DELETED, SET EXACT, SET DATE, SET CENTURY and SET CENTURY TO ...
// ROLLOVER), with the run time's defaults: deleted rows shown, inexact comparison, American dates
// with a two-digit year, two-digit years completed into 19 with rollover 5.
//
//   session.settings().hideDeleted = true;   // every cursor of the session skips deleted rows
//
// dates() gives the date settings the session's code reads and writes dates with: the program's
// current ones (rt::currentDateSettings) with the session's own format, century, century-to and
// rollover, so that a date text read in one session never follows another session's rollover:
//
//   session.settings().rollover = 50;
//   rt::parseDate("01/02/30", session.settings().dates())  -> 2030-01-02 (1930 with rollover 5)
#include "platform/value/datesettings.h"

#include <QString>

namespace rt {

struct SessionSettings {
    bool hideDeleted = false;
    bool exact = false;
    QString dateFormat = QStringLiteral("AMERICAN");
    bool century = false;
    int centuryTo = 19;
    int rollover = 5;

    DateSettings dates() const;
};

} // namespace rt
