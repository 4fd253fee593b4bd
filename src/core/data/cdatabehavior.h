#pragma once
// cdatabehavior: one record operation at a time on the cursor selected in the current data
// session, answered with the record operations' status codes: 0 done, -1 on the first row, -2 on
// the last row (or no rows, from first()), -3 nothing done, -4 the last remaining row deleted,
// a positive number the data layer's error number. No operation raises an error to its caller.
//
//   cdatabehavior b;
//   b.first();   // -1 on a cursor with rows, -3 on one without
//   b.next();    // 0, or -2 when it reached the last row
#include "core/app/ccustom.h"

namespace rt { class Cursor; }

class cdatabehavior : public ccustom {
    Q_OBJECT
public:
    using ccustom::ccustom;

    Q_INVOKABLE int first();
    Q_INVOKABLE int prior();
    Q_INVOKABLE int next();
    Q_INVOKABLE int last();
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false);
    Q_INVOKABLE int cancel(bool tlallrows = false);
    Q_INVOKABLE int delete_();
    Q_INVOKABLE int new_();
    Q_INVOKABLE int requery();

protected:
    // The selected cursor of the current data session.
    static rt::Cursor& selected();
};
