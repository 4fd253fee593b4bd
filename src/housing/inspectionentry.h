#pragma once
// The housing list toolbar's Unit Inspection: the inspection entry of the unit that is the
// current row of a unit list cursor, opened by name.
//
// The cursor is looked for in the active form's data session (the list the user clicked on),
// else in the current one. Its current row's key cid is the unit; the form InspectionEntryForm
// opens through DoForm with that key, which its Init reads. Each case that opens nothing says why
// and leaves the list as it was: no such cursor or no current unit, a form class this
// installation does not have ("not available"), a form the user's rights refuse (DoForm's
// "Security restriction !").
//
//   commcallinspectionentry("cUnitLst");   // true once the inspection entry has run
#include <QString>

bool commcallinspectionentry(const QString& tcCursor);
