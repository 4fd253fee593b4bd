/*
 * Moves a cursor's record pointer and works out the status code by comparing record numbers and by
 * probing one row further, then stepping back.
 */
#include "core/data/recordmoves.h"

#include "platform/data/cursor.h"

namespace recordmoves {

int first(rt::Cursor& c, const Answers& answers) {
    const int before = c.recNo();
    c.goTop();
    if (c.eof() && answers.endWinsOverUnmoved) return -2;
    if (c.recNo() == before) return -3;
    return c.eof() ? -2 : -1;
}

int bottom(rt::Cursor& c) {
    const int before = c.recNo();
    c.goBottom();
    return c.recNo() == before ? -3 : -2;
}

int next(rt::Cursor& c) {
    if (c.eof()) return -2;
    const int before = c.recNo();
    c.skip(1);
    if (c.eof()) {
        c.skip(-1);
        return -2;
    }
    if (c.recNo() == before) return -3;
    c.skip(1); // look ahead
    const int result = c.eof() ? -2 : 0;
    c.skip(-1);
    return result;
}

int prior(rt::Cursor& c, const Answers& answers) {
    if (c.bof()) return -1;
    const int before = c.recNo();
    c.skip(-1);
    if (c.recNo() == before) return c.bof() ? answers.priorOnFirst : -3;
    if (c.bof()) return -1;
    // From row 2 of 3 the first step lands on 1, and this one sets bof() with the pointer still on
    // 1, so nothing has to be undone.
    c.skip(-1); // look behind
    if (c.bof()) return -1;
    c.skip(1);
    return 0;
}

int afterDelete(rt::Cursor& c) {
    if (c.eof()) return 0;
    c.skip(1);
    if (!c.eof()) return 0;
    // With the last of three rows deleted this lands on row 2 and gives 0; with no other row it
    // meets bof() and gives -4.
    c.skip(-1);
    return c.bof() ? -4 : 0;
}

Ends lookAround(rt::Cursor& c) {
    Ends ends;
    if (c.bof()) {
        ends.first = true;
    } else {
        c.skip(-1);
        if (c.bof()) ends.first = true;
        else c.skip(1);
    }
    if (c.eof()) {
        ends.last = true;
    } else {
        c.skip(1);
        if (c.eof()) ends.last = true;
        // Needed in both cases, since a step past the last row does leave it.
        c.skip(-1);
    }
    return ends;
}

} // namespace recordmoves
