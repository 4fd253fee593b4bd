#pragma once
// The status codes of the record operations: what every record operation of a form (and of the
// data behaviours) answers, and what the toolbars act on. A positive answer is the data layer's
// number of an error that no handler knew.
namespace recordstatus {

constexpr int Done = 0;           // done; for a move: moved, neither end reached
constexpr int AtFirst = -1;       // the current row is the first
constexpr int AtLast = -2;        // the current row is the last; from first(): no rows
constexpr int NothingDone = -3;   // not moved, refused, changes kept, or the save failed
constexpr int LastDeleted = -4;   // the last remaining row was deleted
constexpr int ErrorReported = -6; // an error occurred and the user has been told

} // namespace recordstatus
