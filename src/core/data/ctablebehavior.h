#pragma once
// ctablebehavior: the data behaviours of a table, with its maintenance: rebuild its indexes,
// remove its deleted rows for good, give back the unused space of its file. The maintenance
// needs the selected table opened exclusively (error 110 otherwise, raised to the caller, which
// opens the table so and reports a table that is in use before it calls them).
//
// While one of them works, a status message of the class GetMessageClass() names says what it
// does to which table (the strings REINDEXMSG_LOC, PACKMSG_LOC, PACKMEMOMSG_LOC followed by the
// alias); with the status-line class CMessage a wait window left on screen is cleared first. The
// message goes when the work ends, the status line showing again what it showed before.
//
//   ctablebehavior b;   // the data maintenance form's oTableBehavior
//   b.pack();           // "Packing PERSON" while the selected, exclusively opened table loses
//                       // its deleted rows
#include "core/data/cdatabehavior.h"

#include <functional>

class ctablebehavior : public cdatabehavior {
    Q_OBJECT
public:
    using cdatabehavior::cdatabehavior;

    Q_INVOKABLE void reindex();
    Q_INVOKABLE void pack();
    Q_INVOKABLE void packmemo();

private:
    static void maintain(const char* messageKey, const std::function<void(rt::Cursor&)>& work);
};
