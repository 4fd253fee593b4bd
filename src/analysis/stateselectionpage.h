#pragma once
// stateselectionpage: where the user says what the analysis covers: one state, a standard
// region of states, a region of states the user picks and names, or a local jurisdiction inside
// one state (opgLocale 1 to 4). It is the page after the welcome page of the belt-use and
// crash-cost wizards and the first page of the helmet-use wizard.
//
// The state list. Each option shows its containers and makes one list the calculator's state
// list (ostatelstobj): the single-state picker's chosen list (options 1 and 4), the standard
// region's states (2) or the multi-state picker's chosen list (3). Options 2 and 3 analyse
// several states (lmultistateselected). The list's current entry is the state the next pages
// work on; the fatalities page switches to it when it is entered.
//
// The multi-state cursor (the page's special data cursor "cSpecial" + member + "Cur", named to
// the calculator as cmultistatecur) has one row per chosen state: cState, lUsed (its pages were
// entered), nIndex (its place in the state list, from 1), lFound, and the results the results
// page writes (nCurrUsage, nFutUsage, nFatPrev, nMAIS25Prev, nMAIS1Prev, nEcoSaving), with
// lResults once it has written them: a state counts as analysed from then on. Next
// brings it in line with the list: a new state gets a row, a state no longer chosen loses its
// row and every page's stored selections, the others keep theirs. With several states the last
// page (the locale summary) can be reached; with one it cannot.
//
//   Single State, Ohio chosen, Next   creglocselected "", nmaxpage = pages - 1
//   Region 5, Next                    creglocselected "Region   5", one row per state of region 5
//   User Defined Region, Iowa and Ohio chosen, "corn belt" typed, Next
//                                     creglocselected "CORN BELT", rows Iowa and Ohio
//
// Choosing another option discards every chosen state and every state's stored selections;
// when there is something to lose the page asks first, and No changes nothing. "Open Previously
// Saved File" reads a selections file, checked whole before anything changes, into every page
// and comes back to this page with the file's choice; a cancelled dialog does nothing.
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

class clistbox;
class kortaregionselection;
class kortastandardregionselection;
class statemoverlist;

class stateselectionpage : public aqvwizardpage {
    Q_OBJECT
    Q_PROPERTY(bool lfirsttime MEMBER lfirsttime)
public:
    enum Locale { SingleState = 1, StandardRegion = 2, UserRegion = 3, LocalJurisdiction = 4 };

    explicit stateselectionpage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    void clearpagedata();
    void fillstatelists();
    void setmultistatecur();
    void createspecialdatacursor(const QString& name) override;
    // "Open Previously Saved File".
    void restoreclick();

    int locale() const;
    // The state list of the chosen option.
    clistbox* statelist() const;
    rt::Cursor* multistatecur() const;

    aLabel* lblType = nullptr;
    hooked<aqvoptiongroup>* opgLocale = nullptr;
    statemoverlist* cntSingleStateMoverList = nullptr;
    statemoverlist* cntMultiStateMoverList = nullptr;
    kortaregionselection* cntKortaRegionInput = nullptr;
    kortaregionselection* cntKortaLocalInput = nullptr;
    kortastandardregionselection* cntKortaStandardRegionSelection = nullptr;
    hooked<aqvcommandbutton>* cmdRestore = nullptr;
    aLabel* lblMultiSelectMsg = nullptr;
    bool lfirsttime = true;

private:
    // opgLocale's InteractiveChange.
    void localechanged();
    // Whether changing the option would discard something the user chose or typed.
    bool somethingtolose() const;
    bool refuse(const QString& message) const;
    int m_locale = SingleState; // the option the page last showed
};
