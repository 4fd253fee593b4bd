#pragma once
// injuriespage: the non-fatal injuries of the base year by MAIS severity 1 to 5: reported,
// unreported and their totals. The page of the belt-use and helmet-use wizards after the
// fatalities page, and the base of the crash-cost wizard's injuries page.
//
// Sources. The reported column comes from opgReported: 1 "Default MAIS" (non-fatal rate x
// fatalities x the severity share of the level), 2 "User KABCO Data" (the seven KABCO counts
// through the KABCO-to-MAIS translation), 3 "User MAIS Detail Data" (typed), 4 "User MAIS Total
// Injury Data" (a typed total spread by the severity shares). The unreported column, computed
// after it, from opgUnreported: 1 "Not Used" (0), 2 "Default Data" (reported x the level's
// unreported factor), 3 "User Detail Data" (typed), 4 "User Total Data" (a typed total spread by
// the factors). Every computed box is a whole number.
//
// Dependent boxes follow every change: row total = reported + unreported (into the
// calculator's amaisinjtot(n)); the 2-5 row; the column totals, except the total the user
// typed under source 4, which stays as typed; the grand total is the sum of the row totals
// (amaisinjtot(6) the 2-5 total, amaisinjtot(7) all). Which total is typed follows the
// source, also after a restore of the selections.
//
// Leaving the page hands the calculator the input summary's rows 2 (MAIS 2-5) and 3 (MAIS 1),
// tagged "USER" when any user source is in force and "Korta Jex" otherwise, and the reported
// counts (arepoinjuries: MAIS 1 to 5, 2-5, all).
//
//   defaults, 100 fatalities, rate 67.77, shares .8664 ...: txt1Rep = 5872 (67.77 x 100 x .8664),
//   txt1Unrep = 5285 (x .9), txt1Tot = 11157 = amaisinjtot(1)
//
// For a page built on it: setpagedata, setenabledobj, clearrepdata and clearunrepdata are
// hooks to extend (call this page's first); setinitrepodata is one to replace; the leaving of a
// MAIS detail box runs leftrepbox(n) / leftunrepbox(n), which bring the box's dependents up to
// date (leftrepbox then refreshes the page). The row boxes are rep(n), unrep(n), tot(n) for
// n = 1 to 5, by their names txt<n>Rep, txt<n>Unrep, txt<n>Tot.
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

class injuriespage : public aqvwizardpage {
    Q_OBJECT
    Q_PROPERTY(int ninjrowcnt MEMBER ninjrowcnt)
    Q_PROPERTY(int nkabcorowcnt MEMBER nkabcorowcnt)
public:
    using Box = hooked<aqvtextbox>;
    enum Reported { DefaultMAIS = 1, UserKABCO = 2, UserMAISDetail = 3, UserMAISTotal = 4 };
    enum Unreported { NotUsed = 1, DefaultData = 2, UserDetail = 3, UserTotal = 4 };

    explicit injuriespage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    bool AllowNext() override;
    Q_INVOKABLE void refreshobjects();
    virtual void setenabledobj();
    virtual void setpagedata();
    virtual void clearrepdata();
    virtual void clearunrepdata();
    virtual void setinitrepodata();
    virtual void leftrepbox(int n);
    virtual void leftunrepbox(int n);

    void setdefaultreporteddata();
    void setkabcoreporteddata();
    void settotalreporteddata();
    void setdefaultunreporteddata();
    void settotalunreporteddata();
    // The row totals, the 2-5 row and the column totals, and amaisinjtot.
    void updatedependents();

    int reportedsource() const;
    int unreportedsource() const;
    Box* rep(int n) const { return m_rep[n]; }
    Box* unrep(int n) const { return m_unrep[n]; }
    Box* tot(int n) const { return m_tot[n]; }
    Box* kabco(int n) const { return m_kabco[n]; }
    static double number(const aqvtextbox* box);
    static void setnumber(aqvtextbox* box, double value);

    int ninjrowcnt = 5;
    int nkabcorowcnt = 7;
    bool ltotrepdistribut = false;
    bool ltotunrepdistribut = false;

    Box* txtTotFatalities = nullptr;
    aLabel* lblReportedSource = nullptr;
    aLabel* lblUnreportedSource = nullptr;
    hooked<aqvoptiongroup>* opgReported = nullptr;
    hooked<aqvoptiongroup>* opgUnreported = nullptr;
    aLabel* lblKABCO = nullptr;
    aLabel* lblMAIS = nullptr;
    Box* txt25Rep = nullptr;
    Box* txt25Unrep = nullptr;
    Box* txt25Tot = nullptr;
    Box* txtTotRep = nullptr;
    Box* txtTotUnrep = nullptr;
    Box* txtTotTot = nullptr;

    // The grid's geometry, for rows a page adds below the totals.
    static constexpr int kGridLeft = 390;
    static constexpr int kGridTop = 60;
    static constexpr int kRowHeight = 26;
    static constexpr int kColumnWidth = 92;
    static constexpr int kLabelWidth = 96;

private:
    void reportedchanged();
    void unreportedchanged();
    Box* gridbox(const QString& name, int row, int column, qint64 help);

    Box* m_rep[6] = {};
    Box* m_unrep[6] = {};
    Box* m_tot[6] = {};
    Box* m_kabco[8] = {};
};
