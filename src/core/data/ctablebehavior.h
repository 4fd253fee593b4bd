#pragma once
// ctablebehavior: the data behaviours of a table, with its maintenance: rebuild its indexes,
// remove its deleted rows for good, give back the unused space of its file. The maintenance
// needs the selected table opened exclusively (error 110 otherwise, raised to the caller, which
// opens the table so and reports a table that is in use before it calls them).
//
//   ctablebehavior b;   // the data maintenance form's oTableBehavior
//   b.pack();           // the selected, exclusively opened table loses its deleted rows
#include "core/data/cdatabehavior.h"

class ctablebehavior : public cdatabehavior {
    Q_OBJECT
public:
    using cdatabehavior::cdatabehavior;

    Q_INVOKABLE void reindex();
    Q_INVOKABLE void pack();
    Q_INVOKABLE void packmemo();
};
