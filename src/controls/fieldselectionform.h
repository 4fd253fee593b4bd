#pragma once
// FieldSelectionForm: the dialog in which the user chooses and orders the columns that the letter
// print wizard shows for its records, and whether to save that arrangement with the letter
// ("Save Column Arrangement In Letter") or with the letter and its letter type (the other box);
// at most one of the two is ticked, and neither while no column is selected.
//
// In: the application's aAvailableFields and aSelectedFields. Out, after Ok: the lists as the user
// left them in those two members, and the two ticks in uparameter1 and uparameter2. Cancel
// changes neither list; both ticks are handed back false.
#include "forms/cmodalform.h"

class fieldmoverlist;
class cCheckBox;
class cCommandButton;
class cLabel;

class FieldSelectionForm : public cModalForm {
    Q_OBJECT
public:
    explicit FieldSelectionForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    // The ticks after a move: none while nothing is selected.
    void refreshticks();
    void okclick();

    fieldmoverlist* Moverlists1 = nullptr;
    cLabel* lblAvailable = nullptr;
    cLabel* lblSelected = nullptr;
    cCheckBox* chkSaveArrageInLetter = nullptr;
    cCheckBox* chkSaveArrageInBoth = nullptr;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancel = nullptr;
};
