#pragma once
// The 50058 processing's queries over the stored family reports, each under a fixed name
// beginning with COH500, run in the current data session and leaving its result under a fixed
// cursor or array name. They read the housing database TARVO of the session (the h58 tables and
// the history view v_HIS58BAS), the include folder's empty templates of the same tables, and
// cursors the caller has open.
//
// Four kinds:
//   template  the template's fields, no rows: UseIncludeFile(template, "cTempCursor"), which stays
//             open, then an empty cursor of its fields
//   table     the table's fields, no rows
//   copy      every row of a cursor the caller has open (c_h58vou, c_h58mod)
//   array     every row of such a cursor as an array: one row per record, one value per field; a
//             cursor without rows leaves the array as it was
// and COH500Purpbles10(key): the rows of the history view whose cid is the key (compared exactly,
// without trailing blanks), as the cursor cCurBasicRec.
//
// A cursor result is left selected. Cursor names are matched without regard to case, so the
// template holders' results, whose names would be the table holders' in other capitals, carry
// "_tpl": COH500Purpbles7 gives c_H58VOU1_tpl, COH500UseAbles1 gives c_h58vou1.
//
//   COH500Holders::run("COH500Purpbles1");      // c_H58BAS1_tpl: H58BAS's fields, no rows
//   COH500Holders::run("COH500UseAbles6");      // c_h58bas1: h58bas's fields, no rows
//   COH500Holders::array("COH500PRIN00581", larrayassets);
//   COH500Purpbles10("000004");                 // cCurBasicRec
//
// By name: ProcedureRegistry::call("COH500UseAbles6"); an array holder is called with the object
// that keeps the array, which gets it in its property of the array's name (a QVariantList of
// rows, each a QVariantList).
#include "platform/value/value.h"

#include <QList>
#include <QString>
#include <QStringList>

using H58Array = QList<QList<rt::Value>>;

class COH500Holders {
public:
    // Every holder's name, in the file's order.
    static QStringList names();
    // The name a holder leaves its result under (a cursor alias or an array name).
    static QString resultOf(const QString& holder);
    // Runs a cursor holder; error 1 for a name that is none.
    static void run(const QString& holder);
    // Runs an array holder into the caller's array.
    static void array(const QString& holder, H58Array& into);
};

void COH500Purpbles10(const QString& tcBasicKey);
