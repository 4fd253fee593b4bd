#pragma once
// SampleTableCursor: a table cursor on the table of a given name, as the sample database's table
// cursor classes are (Tracks opens the table Tracks under the alias Tracks).
//
//   SampleTableCursor c("Tracks");   // registered as the class Tracks
#include "core/data/ctablecursor.h"

class SampleTableCursor : public CTableCursor {
    Q_OBJECT
public:
    explicit SampleTableCursor(const QString& table) { CursorSource = table; }
};
