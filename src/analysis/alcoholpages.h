#pragma once
// The crash-cost wizard's four alcohol pages: the part of the economic cost of crashes that
// falls on alcohol-involved cases, and what a decline in alcohol involvement saves. They are
// members of the wizard outside its page order (cntPage7 to cntPage10): the wizard never shows
// them or keeps their selections; each page works from what the one before it left in the
// calculator, and recomputes on every change of an option or a box.
//
//   alcoholratespage   "Reported Rates": the national rates, or local ones (AB by the user's
//                      fatal rate scaled over the rows, by KABCO counts or typed; B likewise,
//                      or from AB by the national B/AB ratio); A = AB - B
//   alcoholunrepopage  "Unreported Rates": none, the national shape scaled to the fatal AB
//                      rate, or the rates divided by the identified portions A and B (the
//                      fatal row unadjusted)
//   alcoholcostspage   "Alcohol Costs": with national rates and no adjustment the default
//                      shares of the economic cost; otherwise per row the severity's economic
//                      cost x rate x weight, rounded, with the totals
//   alcoholdeclinepage "Estimate Saving From a Decline in Alcohol Involvement?": the savings of
//                      a percent decline
//
// Every zero divisor gives 0: a national fatal AB rate of 0, a B/AB ratio of a row without AB,
// a KABCO row without injured, an identified portion of 0, an economic cost or AB cost of 0.
#include "analysis/alcoholcontainers.h"

class drumseycalc;

class alcoholpage : public aqvwizardpage {
    Q_OBJECT
public:
    using aqvwizardpage::aqvwizardpage;
    Q_INVOKABLE void refreshobjects();
    virtual void setenabledobj() {}
    virtual void setpagedata() {}

protected:
    drumseycalc* calc() const;
    hooked<aqvoptiongroup>* options(const QString& name, const QString& caption, const QStringList& captions,
                                    int x, int y, int w);
};

class alcoholratespage : public alcoholpage {
    Q_OBJECT
public:
    enum Method { NationalDefault = 1, LocalData = 2 };
    enum Source { DefaultSource = 1, KABCOMethod = 2, MAISMethod = 3 };

    explicit alcoholratespage(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;
    void setenabledobj() override;
    void setpagedata() override;
    void calckabco(int col);
    void getmaisdata(int col);
    void calcdefaultab();
    void calcdefaultb();
    void calcbforwratio();
    void setaratecolumn();

    hooked<aqvoptiongroup>* opgRateMethod = nullptr;
    hooked<aqvoptiongroup>* opgInvolved = nullptr;
    hooked<aqvoptiongroup>* opgIntoxicated = nullptr;
    alcoholkabcoselection* cntInvolvedKABCO = nullptr;
    alcoholkabcoselection* cntIntoxicatedKABCO = nullptr;
    alcoholrates* cntAlcoholRates = nullptr;
    aqveditbox* edtErrors = nullptr;
    bool lchangedfatab = false;

private:
    // The fatal AB rate in force over the national one; 0 without a national rate.
    double alpha() const;
};

class alcoholunrepopage : public alcoholpage {
    Q_OBJECT
public:
    enum Adjustment { NoAdjustment = 1, DefaultAdjustment = 2, UserData = 3 };

    explicit alcoholunrepopage(QWidget* parent = nullptr);
    bool AllowAccess() override;
    void setenabledobj() override;
    void setpagedata() override;
    void calcdefaultunrepodata();
    void calcuserunrepodata();
    void setaratecolumn();
    void setabratecolumn();

    hooked<aqvoptiongroup>* opgUnRepo = nullptr;
    alcoholrates* cntAlcoholRates = nullptr;
    aqveditbox* edtErrors = nullptr;
    alcoholunrepodata* cntUnrepUserData = nullptr;
};

class alcoholcostspage : public alcoholpage {
    Q_OBJECT
public:
    explicit alcoholcostspage(QWidget* parent = nullptr);
    bool AllowAccess() override;
    void setpagedata() override;
    void calcdetailedcosts();
    void calcdefaultcosts();

    aqvtextbox* txtEcoCost = nullptr;
    aqvtextbox* txtABCost = nullptr;
    aqvtextbox* txtABPercent = nullptr;
    aqvtextbox* txtBCost = nullptr;
    aqvtextbox* txtBPercent = nullptr;
    alcoholcosts* cntAlcoholCosts = nullptr;
};

class alcoholdeclinepage : public alcoholpage {
    Q_OBJECT
public:
    explicit alcoholdeclinepage(QWidget* parent = nullptr);
    bool AllowAccess() override;
    void setpagedata() override;

    hooked<aqvoptiongroup>* opgDecline = nullptr;
    alcoholdeclinedata* cntAlcoholDeclineData = nullptr;
};
