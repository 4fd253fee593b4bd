#pragma once
// fatalitiespage: the base-year fatalities of the target population by vehicle type (passenger
// car; light truck, van and SUV) and seating position (front; rear), with the base year. The
// page after the state selection of every wizard; the crash-cost and helmet-use wizards use its
// total-only form (FatalitiesPolicy::totalonly).
//
// opgDistribution: 1 "Use Default Data" (the state's reference counts of the chosen groups and
// their year), 2 "Enter Detailed User Data" (one count per chosen group; the total is their
// sum), 3 "Distribute User Total Fatalities" (a typed total spread over the chosen groups by
// the state's shares, the rounded groups corrected to add up to it; fatalitiesmath.h). A group
// is chosen when its seat and its vehicle are both ticked. Choosing another option clears the
// counts and the year. Without reference data for the state, or for a local jurisdiction, option
// 1 is off and the page asks for the user's figures.
//
// Entering the page is where a run over several states changes state: the current entry of the
// state list becomes the state worked on; the old state's selections of every page are stored
// under its name, and the new state's come back, or every page takes its defaults for a state
// seen for the first time (whose row in the multi-state cursor is then marked lUsed).
//
// Next checks, in this order: a vehicle type and a seating position ticked ("Select At Least One
// Vehicle Type AND One Seating Position"), fatalities ("Please Enter Fatalities Data"), a base
// year ("Please Enter Fatalities Base Year"); then it writes the input summary rows 1 (total)
// and 15 to 18 (the four groups), tagged "Korta Jex" for the default data and "USER" otherwise.
//
// The total-only form hides the split (all four groups chosen, every group 0), offers options 1
// and 3 ("User Supplied Total Fatalities"), takes the state's total (statetotal) with the base
// year 2003 as its default data, clears its figures on the first entry (lfirsttime; a restored
// selections file turns that off) and refuses a total not above 0 with its own message. A page
// built on it sets what its calculator adds on leaving in `leave`.
//
//   velkar: Ohio, defaults, only Passenger Car and Front Seat ticked: FS PC = fspcf of v_Fats,
//           the other groups 0, total = FS PC, base year = the row's year
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

#include <functional>

struct FatalitiesPolicy {
    bool totalonly = false;
    // The state's total (total-only default data).
    std::function<double(const acalcmain&)> statetotal;
    // Whether the reference data hold the state's fatalities; without it option 1 is off.
    std::function<bool(const acalcmain&)> hasdefaults;
    // Said when option 1 goes off for a state without reference data (empty: nothing).
    QString missingmessage;
    int defaultyear = 2003;
    QString nototal = QStringLiteral("Please Enter Fatalities Data");
    // Run by Next once the checks passed, before the input summary rows: user is true unless
    // the default data are used.
    std::function<void(acalcmain&, bool user)> leave;
    qint64 pagehelp = 0;
    QString helptopic = QStringLiteral("Fatalities");

    static FatalitiesPolicy velkar();
    // The total-only form: the crash-cost and helmet-use wizards start from it.
    static FatalitiesPolicy totalfatalities();
};

class fatalitiespage : public aqvwizardpage {
    Q_OBJECT
    Q_PROPERTY(bool lfirsttime READ firsttime WRITE setfirsttime)
public:
    using Box = hooked<aqvtextbox>;
    enum Option { DefaultData = 1, DetailedData = 2, DistributeTotal = 3 };

    explicit fatalitiespage(QWidget* parent = nullptr);
    explicit fatalitiespage(FatalitiesPolicy policy, QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    void refreshvehseatcombinations();
    void setenabledobj();
    void setpagedata();
    virtual void setdefaultfatdata();
    void setdetailedfatdata();
    void settotalfatdata();
    void setfatalitiessum();
    void clearfatcombdata();
    void savefatalitydata();
    void clearpagedata();
    void setselectedstate();
    void setinitrepodata();

    int option() const;
    // The groups in group order: FS PC, RS PC, FS LT, RS LT.
    Box* group(int g) const { return m_groups[g]; }
    bool chosen(int g) const;
    const FatalitiesPolicy& policy() const { return m_policy; }
    bool firsttime() const { return m_firsttime; }
    void setfirsttime(bool on) { m_firsttime = on; }

    hooked<aqvoptiongroup>* opgDistribution = nullptr;
    hooked<aqvcheckbox>* chkPC = nullptr;
    hooked<aqvcheckbox>* chkLT = nullptr;
    hooked<aqvcheckbox>* chkFS = nullptr;
    hooked<aqvcheckbox>* chkRS = nullptr;
    Box* txtFSPC = nullptr;
    Box* txtRSPC = nullptr;
    Box* txtFSLT = nullptr;
    Box* txtRSLT = nullptr;
    Box* txtTotFatalities = nullptr;
    Box* txtDistYear = nullptr;

private:
    void build();
    void optionchanged();
    void settotal(double total);
    bool refuse(const QString& message) const;
    // Whether the state page chose a local jurisdiction.
    bool localjurisdiction() const;

    FatalitiesPolicy m_policy;
    Box* m_groups[4] = {};
    QList<QWidget*> m_split; // the controls of the split, hidden in the total-only form
    bool m_firsttime = true;
    QString m_missingtold; // the state whose missing data was last told
};

// The helmet-use wizard's fatalities page: the total-only form on the state's motorcycle
// fatalities.
class helmetfatalitiespage : public fatalitiespage {
    Q_OBJECT
public:
    explicit helmetfatalitiespage(QWidget* parent = nullptr);
};
