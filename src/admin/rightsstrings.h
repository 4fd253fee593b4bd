#pragma once
// RightsStrings: a user's rights in one module, kept as strings of "1" (allowed) and "0"
// (denied), one character per row of a rights catalogue in the order the catalogue's view
// delivers its rows; no names, no keys, no separators. The n-th character is the flag of the
// n-th row.
//
// The decoders write one user's flags into the catalogue's working column laccess; the encoder
// reads that column back. The catalogue views send no updates, so the flags never reach the
// catalogue tables: they live in the form's memory only.
//
// Readers fail closed: a position the string does not cover, or covers with a character that
// is not a flag, gives no right. Line breaks and the blanks around the string do not count.
//
//   encode over flags T F F T T                 -> "10011"
//   decodeflat("101", 5 rows)                    -> T F T F F   (rows 4 and 5 not covered)
//   decodeflat("1 0 1", 5 rows)                  -> T F F F T   (a blank is no flag)
//   decodelines("1 0 1", 5 rows)                 -> T F T F F   (blanks between flags skipped)
//   decodereport("1x01")                         -> T F F T     (x is no flag: no right)
//
// The flat reader is the login's and the rights set-up's; the line reader, which reads the memo
// line by line and passes over the blanks inside a line, is the login base's; the report reader
// makes the list of report flags by report position.
#include "core/app/capplication.h"

#include <QList>
#include <QString>
#include <functional>

namespace rt { class Cursor; }

class RightsStrings {
public:
    // The string of the cursor's visible rows, first to last, read from the logical field.
    static QString encode(rt::Cursor& catalogue, const QString& field);
    // Row n of the visible rows takes the n-th flag. The pointer is back on the first row.
    static void decodeflat(const QString& text, rt::Cursor& catalogue, const QString& field);
    // As decodeflat, line by line, blanks inside a line passed over. A text without any line
    // answers false (every row then has no right).
    static bool decodelines(const QString& text, rt::Cursor& catalogue, const QString& field);
    // The report flags, one per flag character; characters other than blanks that are no flag
    // give a denied report in their place.
    static QList<bool> decodereport(const QString& text);
    // The rights array of the catalogue's visible rows: [key of the row, flag of the field].
    static RightsArray fill(rt::Cursor& catalogue, const QString& field,
                            const std::function<QString(const rt::Cursor&)>& key);
    // The string a new user gets for a catalogue of that many rows: every row allowed.
    static QString allowall(int rows) { return QString(rows, QLatin1Char('1')); }

private:
    // The flags of the text in reading order; skipBlanks passes over blanks between flags.
    static QList<bool> flags(const QString& text, bool skipBlanks);
    static void apply(const QList<bool>& flags, rt::Cursor& catalogue, const QString& field);
};
