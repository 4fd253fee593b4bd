#pragma once
// statemoverlist: the state picker of the state selection page, a mover list (fieldmoverlist)
// whose available list "Select State" and chosen list "State Selected" are both kept in name
// order. The page fills the available list once from the calculator's state view
// (fillinitialstatelist); until the page clears it (lfilledinitiallist false) a second fill
// does nothing, so that the user's choice survives going back and forth.
//
// In the selections it is one control: its value is the chosen states, each followed by CR LF.
// Restoring selects every stored state that the available list holds and moves them across
// with the mover's Add, so a state no longer offered is passed over; the chosen list is not
// emptied first (the page's restore clears it before).
//
//   picker.fillinitialstatelist(calc.cursor("v_Velkar"), "State");  // 51 states offered
//   picker.restorevalue("Iowa\r\nOhio\r\n");                         // both chosen
//   picker.savevalue() == "Iowa\r\nOhio\r\n"
#include "analysis/aqvcontrols.h"

class ReferenceCursor;
class fieldmoverlist;

class statemoverlist : public aqvcontainer, public SelectionsControl {
    Q_OBJECT
public:
    // lmultiselect false: one state at most, and no Add All or Remove All.
    explicit statemoverlist(bool lmultiselect, QWidget* parent = nullptr);

    void initcontrol() override;
    QString savevalue() const override;
    void restorevalue(const std::optional<QString>& stored) override;

    void fillinitialstatelist(const ReferenceCursor& alias, const QString& field);
    // The chosen list: the page's state list while this picker is shown.
    clistbox* chosen() const;
    clistbox* available() const;

    aLabel* lblSource = nullptr;
    aLabel* lblSelected = nullptr;
    fieldmoverlist* cntFieldMoverList = nullptr;
    bool lfilledinitiallist = false;
};
