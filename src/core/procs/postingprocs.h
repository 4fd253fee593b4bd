#pragma once
// Posting procedures of the shared procedure library: the rows a ledger entry posts into a
// posting view, replaced or removed as one.
//
// A posting view has the parameters vp_ledgerid and vp_ledgertype and the fields coriginid and
// corigintype, the origin its rows come from. The values given are the rows to post, each in the
// view's field order; the origin is the first two values of the first row. DoPosting requeries
// the view for that origin, deletes its rows of that origin, appends the rows given and commits;
// DoUnPosting does the same without appending. Both work in the current data session, keep its
// selected work area, and run everything inside one transaction: a failure writes nothing and
// the view keeps its changes pending, as they were before the commit. Other users' changes are
// never written over: a row another user changed or deleted meanwhile makes the commit fail with
// the update conflict (1585).
//
//   DoPosting({{"000042", "INV", 125.0}}, "v_Posting", true) == 0     // the old rows replaced
//   DoUnPosting({"000042", "INV"}, "v_Posting") == 0                  // and gone again
//   DoPosting({{"000042", "INV", 1.0}}, "notopen", true) == 13        // after CSELECTBADALIAS_LOC
#include "platform/value/value.h"

#include <QList>
#include <QString>

// Posts the rows; commits every changed row of the view with tlAllRows, else its current row (the
// last row appended). Answers 0, or the number of the error that stopped it.
int DoPosting(const QList<QList<rt::Value>>& tFromCursor, const QString& tPostToView,
              bool tlAllRows);

// Removes the posted rows of the origin (taFromArray's first two values), committing every row.
int DoUnPosting(const QList<rt::Value>& taFromArray, const QString& tPostToView);
