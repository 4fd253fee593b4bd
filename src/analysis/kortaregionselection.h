#pragma once
// The two input containers of the state selection page besides the state pickers.
//
// kortaregionselection: the name of a region the user assembles, or of a local jurisdiction:
// a label ("Region / Locality Selection" until the page names it) and the box txtRegLoc, whose
// text is put into capitals when the user leaves it ("ohio valley" becomes "OHIO VALLEY").
//
// kortastandardregionselection: a standard region and its states. fillinitialregionlist builds
// the region list from the state view, one row per distinct region code with its name
// "Region " + the code right-aligned in three places ("Region   1", "Region  10"), in name
// order; the combo box cboRegion shows the names and holds the code. Choosing a region lists
// its states in lstStates in the view's order; codes compare exactly, so region 1 never lists
// the states of region 10. Like the pickers, the list is built once until the page clears it.
//
//   regions.fillinitialregionlist(calc.cursor("v_Velkar"), "State", "Region");
//   regions.chooseregion("1");   // lstStates: Connecticut, Maine, ... (region 1 only)
#include "analysis/aqvcontrols.h"

#include "analysis/pagecontrols.h"

class ReferenceCursor;

class kortaregionselection : public aqvcontainer {
    Q_OBJECT
public:
    explicit kortaregionselection(QWidget* parent = nullptr);
    void setcaption(const QString& caption);
    QString regionname() const;

    aLabel* lblRegLoc = nullptr;
    hooked<aqvtextbox>* txtRegLoc = nullptr;
};

class kortastandardregionselection : public aqvcontainer {
    Q_OBJECT
public:
    explicit kortastandardregionselection(QWidget* parent = nullptr);
    void setcaption(const QString& caption);

    void fillinitialregionlist(const ReferenceCursor& alias, const QString& statefield,
                               const QString& regionfield);
    // The region with that code becomes the chosen one and its states are listed, as the user's
    // choice in the combo box does. Empty code: the first region.
    void chooseregion(const QString& code);
    // The shown name of the chosen region, trimmed ("Region   1"); empty when none is chosen.
    QString regionname() const;

    // A region code as the state view holds it, as text: 4.0 and "4 " both give "4".
    static QString regioncode(const rt::Value& value);
    // The name the region list shows for a code: "Region " + the code right-aligned in 3.
    static QString regionlabel(const QString& code);

    aLabel* lblRegion = nullptr;
    hooked<aqvcombobox>* cboRegion = nullptr;
    aqvlistbox* lstStates = nullptr;
    bool lfilledinitiallist = false;

private:
    void liststates();
    // The state view's rows as (state, region code), kept from the last fill.
    QList<std::pair<QString, QString>> m_states;
};
