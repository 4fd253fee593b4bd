#pragma once
// listformgrid: the grid of the list forms (list, list-entry and filter form): read-only, no
// record or delete mark, whole rows chosen one at a time. Its own events keep the row the user is
// on: coming into the grid clears the form's "about to leave" flag and leaving it sets the flag,
// and a row change that does not come from leaving the grid makes the form forget its current row.
//
//   grdList = new listformgrid(page(1), labouttoleavegrid, [this] { ncurrentrec = 0; });
//   the user clicks another row of the list    // ncurrentrec == 0
//   the focus leaves the grid                  // labouttoleavegrid, ncurrentrec kept
#include "core/basecontrols/cgrid.h"

#include <functional>

// Makes column nColIndex's cell a "ListText" of the list cell class cellclass (CListFormTextBox,
// CFilterListFormTextBox) unless it is one already; without the controls library the column keeps
// its text box. Either way the column is read-only.
void uselistcell(cgrid& grid, int nColIndex, const QString& cellclass);

class listformgrid : public cgrid {
public:
    listformgrid(QWidget* parent, bool& abouttoleave, std::function<void()> forgetrow);

    bool When() override;
    bool Valid() override;
    void BeforeRowColChange(int nColIndex) override;

private:
    bool& m_abouttoleave;
    std::function<void()> m_forgetrow;
};
