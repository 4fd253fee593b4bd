#pragma once
// The list tables of the filtered list forms: free tables (a .dbf file, with its memo file when a
// field is a memo) written at a temporary file name, which the list's grid shows and the entry
// forms build their key lists from.
//
//   writelisttable(bugs, {3, 1}, GetNewTempFileName());   // rows 3 and 1 of bugs, in that order
//   deletelisttable(file);                                // the file and its memo file go
#include <QList>
#include <QString>

namespace rt {
class Cursor;
}

// Writes the rows of `from` with those record numbers, in that order, as a free table at `file`
// with `from`'s fields (a file there is replaced). A text field without a width (a computed
// column) is as wide as its longest value. Errors of the table format (a field name longer than
// ten characters) are raised and leave no file behind.
void writelisttable(const rt::Cursor& from, const QList<int>& recNos, const QString& file);
// Deletes a list table and its memo file; a file that is not there is passed over.
void deletelisttable(const QString& file);
