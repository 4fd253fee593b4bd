#pragma once
// What the navigation buttons share, on a record toolbar and on a form: the moves they make on
// the active form and the at-start / at-end test they enable themselves by.
//
// A move calls the form's operation and then refreshes its buttons as the answer asks:
//
//   first()            -1: refresh with "BOF"
//   prior()            -1: "BOF"    0: no condition
//   next()             -2: "EOF"    0: no condition
//   bottom(), last()   -2: "EOF"
//
// Any other answer (-3 nothing moved, -2 from first() on an empty cursor) refreshes nothing and
// leaves the buttons as the form's own redraw set them. A form without the operation answers -3.
//
// At the start: the cursor stands before its first row, the condition is "BOF" or "ONERECORD",
// or the active form has an lBOF that is true. At the end: the cursor stands past its last row
// (so does an empty one), the condition is "EOF" or "ONERECORD", or the form's lEOF is true.
// A condition that is not text counts as none; standing on the first row is told by the
// condition or lBOF, not by the cursor.
//
//   runmove(form, navigationmoves::next, [&](const QString& c) { bar.Refresh(c, alias); });
//   recordends(cursor, "ONERECORD", form)   // {atstart true, atend true}
#include <QString>
#include <QVariant>
#include <functional>

class QObject;
namespace rt {
class Cursor;
}

struct NavigationMove {
    const char* operation;
    int end;               // the answer that means the move reached its end
    const char* condition; // the condition that end is refreshed with
    bool refreshondone;    // a plain move (0) refreshes too, without a condition
};

namespace navigationmoves {
extern const NavigationMove first;
extern const NavigationMove prior;
extern const NavigationMove next;
extern const NavigationMove bottom;
extern const NavigationMove last;
} // namespace navigationmoves

// Makes the move on `form` and runs `refresh` with the condition its answer asks for; returns
// the answer.
int runmove(QObject* form, const NavigationMove& move,
            const std::function<void(const QString& condition)>& refresh);

struct RecordEnds {
    bool atstart = false;
    bool atend = false;
};

RecordEnds recordends(const rt::Cursor* cursor, const QVariant& tcCondition,
                      const QObject* activeform);
