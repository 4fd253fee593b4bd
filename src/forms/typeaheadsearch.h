#pragma once
// TypeAheadSearch: the search box of the list grids (the list, list-entry and filter forms): a
// letter typed in a list cell opens the box over the cell's column with that letter in it (the
// cell puts it back into the keyboard buffer); Enter or leaving the box runs the search over the
// column's field and hands the focus back to the grid. The forms differ in how they search, and
// say so in their SearchRules:
//
//   list and list-entry form (Rules::List)
//     a text field: the rows whose field (trimmed, in capitals) begins with the typed text; any
//     other: the rows equal to the typed value (a date-time by its date). A new text searches from
//     the first row; the same text again, or one the previous text begins with, goes on from the
//     row after the current one (the first search of a form goes on too).
//   filter form (Rules::Filter)
//     a number: the rows whose field is at least the typed number. A new text goes to the first
//     match; the same text again to the match after the current row when that row is a match and
//     not the last one, else the list stays.
// Without a match "<caption of the column> not found.." is shown (stop icon) and the list stays
// where it was; it is never left past its last row with nothing to edit.
//
//   TypeAheadBox* box = new TypeAheadBox(form, grid, {TypeAheadSearch::Rules::List});
//   box->open(form->ncolumn);   // over the column at that display position
#include "core/basecontrols/ctextbox.h"

#include <functional>

class cgrid;

class TypeAheadBox : public ctextbox {
    Q_OBJECT
public:
    enum class Rules { List, Filter };

    TypeAheadBox(QWidget* parent, cgrid* grid, Rules rules);

    // Opens the box over the column shown at that display position; false (with the waiting
    // message) when the column has no field.
    bool open(int ncolumn);
    // The field searched (the column's control source) and the value of the last search.
    QString csearchfield;
    rt::Value csearchvalue = rt::Value(false);
    // Runs after a search moved the list (the filter form's entry view follows it).
    std::function<void()> moved;

    void GotFocus() override;
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override;
    bool Valid() override;
    void LostFocus() override { hide(); }

private:
    void run(const rt::Value& typed);
    bool matches(const rt::Value& field, const rt::Value& typed) const;

    cgrid* m_grid;
    Rules m_rules;
    int m_column = 0;
};
