#pragma once
// The record pointer's moves of the record operations, with their status codes (0 moved, -1 now
// on the first row, -2 now on the last row, -3 not moved, -4 no row left). The data behaviours
// and the record forms move the same way; where they answer differently the caller says so.
//
// A move looks one row beyond where it lands, so that the answer tells whether the new row is
// at an end; the pointer stays on the row it landed on. With rows 1, 2, 3: next() from 1 gives 0
// (on 2), next() again gives -2 (on 3), and once more -2 (still on 3); prior() from 3 gives 0,
// then -1 (on 1), then -3.
namespace rt { class Cursor; }

namespace recordmoves {

// Where the data behaviours and the record forms answer differently: first() on a cursor without
// rows, where the pointer did not move (the behaviours: nothing done, -3; the forms: the end
// wins, -2), and prior() on the first row (the behaviours: on the first row, -1; the forms:
// nothing done, -3).
struct Answers {
    bool endWinsOverUnmoved = true;
    int priorOnFirst = -3;
};
constexpr Answers behaviourAnswers{false, -1};
constexpr Answers formAnswers{true, -3};

int first(rt::Cursor& c, const Answers& answers);
int bottom(rt::Cursor& c);
int next(rt::Cursor& c);
int prior(rt::Cursor& c, const Answers& answers);
// After the current row was deleted: on to the next remaining row, else back to the previous
// one; -4 when none is left, else 0.
int afterDelete(rt::Cursor& c);

// Whether the current row is the first and the last visible row, found without leaving it.
struct Ends {
    bool first = false;
    bool last = false;
};
Ends lookAround(rt::Cursor& c);

} // namespace recordmoves
