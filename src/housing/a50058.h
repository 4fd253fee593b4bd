#pragma once
// a50058: the calculator of one tenant household's HUD-50058 family report. It lives on the
// household's 50058 form, which (or whose derived hudcalc) fills the inputs, runs the steps in
// the order of the data flow and shows the results:
//
//   additionalassetcalc()   net family assets; above 5000 the imputed asset income
//                           (calcimputedincome) is added to n3f, giving ntotalincome
//   recalcmedical()         medical cost standard and medical allowance
//   calchandicapcost()      handicap assistance out of the attendant costs
//   calcttp()               adjusted income, the 30 % and 10 % figures, welfare rent, total
//                           tenant payment raised to the program's minimum rent
//
// Every figure is an exact rt::Decimal. The installation's control switches (read through the
// housing product's getcontrolvalue, on only when the stored text is exactly ".T.", on when the
// key is missing) choose whole dollars or cents at each rounding; halves go away from zero.
//
//   n3f 20000, assets 10000, actual asset income 100, passbook rate "3.25":
//     imputed 325, n4 = 225, ntotalincome = 20225
//   allowances 480: adjusted 19745, 30 % figure 19745 / 40 = 493.625 -> 494,
//     10 % figure 20225 / 120 = 168.54 -> 169, welfare rent 0: nttp = 494
//   the same with 30_PERCENT_INCOME_ROUND ".F.": 493.63, and nttp 494 (TTP_ROUND_FLAG on)
//
// After the total tenant payment the program step (gethapuap) works out, by the program type's
// first character, the housing assistance payment (HAP) and the utility assistance payment (UAP):
// "E" certificates, "V" vouchers, "M" moderate rehabilitation, from the unit's figures
// (getunitinfo) and the lease's contract rent, prorated by the eligible members:
//
//   certificates, contract rent 700, utility allowance 80, nttp 494:
//     gross rent 780, tenant rent 414, HAP 286; 3 of 4 members eligible: 214.50 -> 215
//   nttp 50 under the allowance 80: tenant rent 30 owed to the household (lutilityreembursement),
//     nuap 30, HAP before proration the whole contract rent
//
// Every figure is also a property of the object, read by name (property("nttp")) as the form's
// controls and the printed report read them; amounts come as rt::Decimal.
//
// The printed report and the electronic file are made from the 50058 data set (dataset), which
// the form's hudcalc fills member by member: fillmemberdetail(n) for the member row, then
// getexpincomelines(rows used so far, ...) for the member's income and asset lines:
//
//   hudcalc():     pntotassetadjline = 0, lines = 0, then for each member n:
//                    fillmemberdetail(n); lines += getexpincomelines(lines, id, n, ...);
//   print50058():  makes the data set empty, runs hudcalc for the tenant data's current row,
//                  prints the report on the current printer, discards the data set
#include "core/app/ccustom.h"
#include "housing/a50058dataset.h"
#include "housing/a50058records.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportvariables.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// One row of the housing product's code list: its code and its number.
struct a50058code {
    QString ccode;
    rt::Decimal ndesc;
};

// What the calculator reads from the housing product: the stored control values, the welfare
// rent of the open tenant data's current row, and the rows of one type of the code list.
class a50058housing {
public:
    virtual ~a50058housing() = default;
    // The stored control value of `key` as text, or `defaultvalue` when the key is missing.
    virtual QString getcontrolvalue(const QString& key, const QString& defaultvalue) const = 0;
    // nWlfRent of the current row of the tenant data named `tenant`.
    virtual rt::Decimal welfarerent(const QString& tenant) const = 0;
    // The code list's rows of type `ctype`, in their order.
    virtual QList<a50058code> codelist(const QString& ctype) const = 0;
};

class a50058 : public ccustom {
    Q_OBJECT
    Q_PROPERTY(QString ctenant MEMBER ctenant)
    Q_PROPERTY(QString ctenantid MEMBER ctenantid)
    Q_PROPERTY(QString cunit MEMBER cunit)
    Q_PROPERTY(QString cunitid MEMBER cunitid)
    Q_PROPERTY(QString clease MEMBER clease)
    Q_PROPERTY(QString cemployetable MEMBER cemployetable)
    Q_PROPERTY(QString cassettable MEMBER cassettable)
    Q_PROPERTY(QString cbenefittable MEMBER cbenefittable)
    Q_PROPERTY(QString cwelfartable MEMBER cwelfartable)
    Q_PROPERTY(QString cmember MEMBER cmember)
    Q_PROPERTY(QString cctrl MEMBER cctrl)
    Q_PROPERTY(QString cprogramtype MEMBER cprogramtype)
    Q_PROPERTY(QString cfraction MEMBER cfraction)
    Q_PROPERTY(QDate dcertificationdate MEMBER dcertificationdate)
    Q_PROPERTY(QDate dagecaldt MEMBER dagecaldt)
    Q_PROPERTY(bool lmovingin MEMBER lmovingin)
    Q_PROPERTY(bool lafdc MEMBER lafdc)
    Q_PROPERTY(bool ldomedicalcalc MEMBER ldomedicalcalc)
    Q_PROPERTY(bool lhandicappedexist MEMBER lhandicappedexist)
    Q_PROPERTY(bool lelderlyhead MEMBER lelderlyhead)
    Q_PROPERTY(bool lusedefaultpassbookrate MEMBER lusedefaultpassbookrate)
    Q_PROPERTY(bool requerylease MEMBER requerylease)
    Q_PROPERTY(bool lprinted50058 MEMBER lprinted50058)
    Q_PROPERTY(bool lhighcostutility MEMBER lhighcostutility)
    Q_PROPERTY(bool lothersubsidy MEMBER lothersubsidy)
    Q_PROPERTY(bool lsroforhomeless MEMBER lsroforhomeless)
    Q_PROPERTY(bool lpaychecktoagent MEMBER lpaychecktoagent)
    Q_PROPERTY(bool lutilityreembursement MEMBER lutilityreembursement)
    Q_PROPERTY(bool lproratedtenantrentcircle MEMBER lproratedtenantrentcircle)
    Q_PROPERTY(int ntotalmembers MEMBER ntotalmembers)
    Q_PROPERTY(int ntotaldependents MEMBER ntotaldependents)
    Q_PROPERTY(int neligiblemembers MEMBER neligiblemembers)
    Q_PROPERTY(rt::Decimal n3f MEMBER n3f)
    Q_PROPERTY(rt::Decimal ntotalassets MEMBER ntotalassets)
    Q_PROPERTY(rt::Decimal nadditionalassetvalue MEMBER nadditionalassetvalue)
    Q_PROPERTY(rt::Decimal ntotalassetincome MEMBER ntotalassetincome)
    Q_PROPERTY(rt::Decimal nnetfamilyassets MEMBER nnetfamilyassets)
    Q_PROPERTY(rt::Decimal npassbookrate MEMBER npassbookrate)
    Q_PROPERTY(rt::Decimal n4d MEMBER n4d)
    Q_PROPERTY(rt::Decimal nimputedassetincome MEMBER nimputedassetincome)
    Q_PROPERTY(rt::Decimal nextraimputedincome MEMBER nextraimputedincome)
    Q_PROPERTY(rt::Decimal n4 MEMBER n4)
    Q_PROPERTY(rt::Decimal ntotalincome MEMBER ntotalincome)
    Q_PROPERTY(rt::Decimal ntotalwages MEMBER ntotalwages)
    Q_PROPERTY(rt::Decimal ntotalbenefit MEMBER ntotalbenefit)
    Q_PROPERTY(rt::Decimal ntotalwelfare MEMBER ntotalwelfare)
    Q_PROPERTY(rt::Decimal ntotalother MEMBER ntotalother)
    Q_PROPERTY(rt::Decimal ntotalotherincome MEMBER ntotalotherincome)
    Q_PROPERTY(rt::Decimal nearningassistance MEMBER nearningassistance)
    Q_PROPERTY(rt::Decimal ntotalchildcare MEMBER ntotalchildcare)
    Q_PROPERTY(rt::Decimal ntotalmedicalcare MEMBER ntotalmedicalcare)
    Q_PROPERTY(rt::Decimal nmedicalcostfactor MEMBER nmedicalcostfactor)
    Q_PROPERTY(rt::Decimal nmedicalallowance MEMBER nmedicalallowance)
    Q_PROPERTY(rt::Decimal nyearlyattendantcost MEMBER nyearlyattendantcost)
    Q_PROPERTY(rt::Decimal ntotalhandicapped MEMBER ntotalhandicapped)
    Q_PROPERTY(rt::Decimal nelderlyallowance MEMBER nelderlyallowance)
    Q_PROPERTY(rt::Decimal ndependentallowance MEMBER ndependentallowance)
    Q_PROPERTY(rt::Decimal nchildcareallowance MEMBER nchildcareallowance)
    Q_PROPERTY(rt::Decimal nmedicalcost MEMBER nmedicalcost)
    Q_PROPERTY(rt::Decimal ndeductablecosts MEMBER ndeductablecosts)
    Q_PROPERTY(rt::Decimal ntotalhandicappedassist MEMBER ntotalhandicappedassist)
    Q_PROPERTY(rt::Decimal nhandicapallowance MEMBER nhandicapallowance)
    Q_PROPERTY(rt::Decimal ncorrectedmedical MEMBER ncorrectedmedical)
    Q_PROPERTY(rt::Decimal nhandicapassistance MEMBER nhandicapassistance)
    Q_PROPERTY(rt::Decimal ntotalallowance MEMBER ntotalallowance)
    Q_PROPERTY(rt::Decimal nhandicapcost MEMBER nhandicapcost)
    Q_PROPERTY(rt::Decimal nhandicapcostfactor MEMBER nhandicapcostfactor)
    Q_PROPERTY(rt::Decimal nelderlyallowanceamt MEMBER nelderlyallowanceamt)
    Q_PROPERTY(rt::Decimal ndependentallowanceamt MEMBER ndependentallowanceamt)
    Q_PROPERTY(rt::Decimal nadjustedanualincome MEMBER nadjustedanualincome)
    Q_PROPERTY(rt::Decimal nadjustedmonthlyincome MEMBER nadjustedmonthlyincome)
    Q_PROPERTY(rt::Decimal ntotalmonthlyincome MEMBER ntotalmonthlyincome)
    Q_PROPERTY(rt::Decimal nmonthlywelfare MEMBER nmonthlywelfare)
    Q_PROPERTY(rt::Decimal nminttp MEMBER nminttp)
    Q_PROPERTY(rt::Decimal nttp MEMBER nttp)
    Q_PROPERTY(rt::Decimal nmaxrent MEMBER nmaxrent)
    Q_PROPERTY(rt::Decimal nfmlymaxsubsidy MEMBER nfmlymaxsubsidy)
    Q_PROPERTY(rt::Decimal nmemmaxsubsidy MEMBER nmemmaxsubsidy)
    Q_PROPERTY(rt::Decimal neligibilitysubsidy MEMBER neligibilitysubsidy)
    Q_PROPERTY(rt::Decimal nfullrent MEMBER nfullrent)
    Q_PROPERTY(rt::Decimal noldhap MEMBER noldhap)
    Q_PROPERTY(rt::Decimal nolduap MEMBER nolduap)
    Q_PROPERTY(rt::Decimal noldttp MEMBER noldttp)
    Q_PROPERTY(rt::Decimal noldcontrent MEMBER noldcontrent)
    Q_PROPERTY(rt::Decimal noldtentrent MEMBER noldtentrent)
    Q_PROPERTY(rt::Decimal ncontrent MEMBER ncontrent)
    Q_PROPERTY(rt::Decimal ntentrent MEMBER ntentrent)
    Q_PROPERTY(rt::Decimal nutilityallowance MEMBER nutilityallowance)
    Q_PROPERTY(rt::Decimal nfmr MEMBER nfmr)
    Q_PROPERTY(rt::Decimal npaymentstandard MEMBER npaymentstandard)
    Q_PROPERTY(rt::Decimal nbaserent MEMBER nbaserent)
    Q_PROPERTY(rt::Decimal nrehabdebtservice MEMBER nrehabdebtservice)
    Q_PROPERTY(rt::Decimal ncontractrent MEMBER ncontractrent)
    Q_PROPERTY(rt::Decimal ngrossrent MEMBER ngrossrent)
    Q_PROPERTY(rt::Decimal ntenantrent MEMBER ntenantrent)
    Q_PROPERTY(rt::Decimal nuap MEMBER nuap)
    Q_PROPERTY(rt::Decimal nhap MEMBER nhap)
    Q_PROPERTY(rt::Decimal n21a MEMBER n21a)
    Q_PROPERTY(rt::Decimal n21e MEMBER n21e)
    Q_PROPERTY(rt::Decimal n21g MEMBER n21g)
    Q_PROPERTY(rt::Decimal nmaximumsubsidy MEMBER nmaximumsubsidy)
    Q_PROPERTY(rt::Decimal nrenttoowner MEMBER nrenttoowner)
    Q_PROPERTY(rt::Decimal n22i MEMBER n22i)
    Q_PROPERTY(rt::Decimal ntotalfamilycontribution MEMBER ntotalfamilycontribution)
    Q_PROPERTY(rt::Decimal n22l MEMBER n22l)
    Q_PROPERTY(rt::Decimal ntotalvouchersubsidy MEMBER ntotalvouchersubsidy)
    Q_PROPERTY(rt::Decimal n22n MEMBER n22n)
    Q_PROPERTY(rt::Decimal nfamilyrent MEMBER nfamilyrent)
    Q_PROPERTY(rt::Decimal nmarketrent MEMBER nmarketrent)
    Q_PROPERTY(rt::Decimal nbasicrent MEMBER nbasicrent)
    Q_PROPERTY(rt::Decimal n23e MEMBER n23e)
    Q_PROPERTY(rt::Decimal n23g MEMBER n23g)
    Q_PROPERTY(rt::Decimal nproratedhapfirst MEMBER nproratedhapfirst)
    Q_PROPERTY(rt::Decimal nproratedhap MEMBER nproratedhap)
    Q_PROPERTY(rt::Decimal nproratedtenantrent MEMBER nproratedtenantrent)
    Q_PROPERTY(rt::Decimal nprorateduap MEMBER nprorateduap)
    Q_PROPERTY(rt::Decimal nproratedttp MEMBER nproratedttp)

public:
    // `housing` outlives the calculator; the owning form guarantees it.
    explicit a50058(const a50058housing& housing, QObject* parent = nullptr);

    bool Init() override;
    Q_INVOKABLE void reset();
    // The age in whole years at dagecaldt (today when empty); 0 for a birth date that is empty,
    // null or no date. The birthday itself counts as reached.
    Q_INVOKABLE int getage(const rt::Value& tdBirthDate) const;
    Q_INVOKABLE void additionalassetcalc();
    Q_INVOKABLE void calcimputedincome();
    Q_INVOKABLE void recalcmedical();
    Q_INVOKABLE void calchandicapcost();
    Q_INVOKABLE void calcttp();
    // Fills the 50058 data set of the household; supplied by the form's own calculator.
    Q_INVOKABLE virtual void hudcalc() = 0;

    // The 50058 data set, which the print and the electronic file are made from.
    //
    // Fills row tnrowctr of the member rows (growing the table to it) from the current row of
    // the member data named cmember: names in capitals, birth date (a single blank without
    // one), sex, relation, "Y"/"N" disabled, social security number, age at dagecaldt, annual
    // income in cents (wages left out for relation code "Y"), the row number.
    Q_INVOKABLE void fillmemberdetail(int tnrowctr);
    // Queries the member's employment, asset, benefit and welfare views afresh (vp_cmemberid)
    // and adds its lines after the first tntotlines income rows and after the first
    // pntotassetadjline asset lines (advancing it): benefits, welfare, the other income when
    // above 0, wages unless the relation code is "Y", the asset income as "AI" when above 0.
    // Answers the income rows reserved; a "Y" member's wage rows stay reserved and empty.
    Q_INVOKABLE int getexpincomelines(int tntotlines, const QString& tcmemberid, int tnmemberindex,
                                      const rt::Decimal& tnotherincomeamt,
                                      const QString& tcotherincomecode, const QString& tcrelation);
    // Prints the report Reports\50058Rep of the household on the tenant data's current row to
    // the current printer, without a dialog: the data set is made empty, the tenant data
    // restricted to the household while hudcalc fills it and the report prints, then the
    // restriction goes, the row it was on is current again and the data set is discarded. A
    // printer that is not ready gets the program's printer message and nothing is printed.
    // The argument is accepted and changes nothing.
    Q_INVOKABLE void print50058(const QVariant& lcchoice = QVariant());
    // The report as print50058 prints it, laid out from the data set and the tenant row.
    rt::ReportDocument report50058() const;
    // What the report reads besides its lines: the tenant row's fields, every figure of the
    // calculator, and the data set's items (lattpdetails_1 .. lattpdetails_35 and the other
    // lists likewise).
    rt::ReportVariables reportvariables() const;
    // Hands the household to the housing product's full 50058 program (50058main, argument
    // "0"), with the current row of v_s8singletenant copied into cTencursor.
    Q_INVOKABLE void calcnew50058();
    // The asset lines used so far for the household being filled.
    int pntotassetadjline = 0;

    // The program step. The unit, lease and tenant data are the ones named by cunit, clease
    // and ctenant in the current data session; an operation that selects other data puts the
    // selected work area back when it ends.
    //
    // The unit figures of the unit data's row whose cid is cunitid; a unit not found says so in
    // a waiting window and changes nothing; nothing at all without cunit or cunitid.
    Q_INVOKABLE void getunitinfo();
    // ncontractrent = ncontrent of the lease data's current row.
    Q_INVOKABLE void getcontractrent();
    // The step of the program type (none for another type), then the owning form is refreshed.
    Q_INVOKABLE void gethapuap();
    // The name of the form's container of the program's figures; false for another type.
    Q_INVOKABLE QVariant getcontainer() const;
    Q_INVOKABLE void s8certificates();
    Q_INVOKABLE void s8cert_recalc();
    Q_INVOKABLE void s8vouchers();
    Q_INVOKABLE void s8modrehab();
    Q_INVOKABLE void s8modrehab_recalc();
    // The proration from gross rent and total tenant payment, in cents whatever the switch.
    Q_INVOKABLE void s8proration();
    // Checks the lease's rent effective date (tlcheck) against the move-in date, the last check
    // processing and the ideal date, and (tlrepl) puts the ideal date in its place. False after
    // the first check that fails, whose message was shown; nothing is replaced then.
    Q_INVOKABLE bool checkandreplrenteffdate(bool tlcheck, bool tlrepl, const QDate& tdmoveindate);
    // The household's update record, added to v_s8update by s8updateaddrec. Without a date the
    // record is dated the first of the month after the program's current period (after this
    // month when the program has none); a record type not given is left out.
    Q_INVOKABLE void dos8update();
    Q_INVOKABLE void dos8update(bool llposted);
    Q_INVOKABLE void dos8update(bool llposted, const QDate& tdrenteffdate);
    Q_INVOKABLE void dos8update(bool llposted, const QDate& tdrenteffdate, const QString& tcrectype);
    // The prorated move-in or move-out record, added to the data named tcaliastoaddrec.
    Q_INVOKABLE void calcproration(const QString& tcaliastoaddrec, const QDate& tddate,
                                   const rt::Decimal& tnamount, const QString& tcmoveinout,
                                   const QDate& tdfromto, bool tltransferprocess);
    // nttp into the current row of v_wlApplic.
    Q_INVOKABLE void dowlupdate();

    // A figure, flag, text or date of the calculator by its property name (any case), as a
    // value: amounts exact as currency; a null value for a name that is none of them.
    rt::Value figure(const QString& name) const;
    // The names of every figure, in the order the class declares them.
    QStringList figurenames() const;

    // The electronic 50058 file. s8create50058cursors builds its records for every row of the
    // current session's tenant data named `tctenanttable` (in its order, under its filter),
    // running hudcalc on a new empty data set for each household; v_agency, on the agency's
    // row, gives the header its ids. s8createelect50058text writes the records built to
    // ARC50058/HA<yymmdd>.txt under the current folder, whole or not at all: it refuses records
    // with a required field empty or a figure that does not fit (a message names them), asks
    // before it replaces a file of the same day, and says so when the file cannot be written.
    Q_INVOKABLE void s8create50058cursors(const QString& tctenanttable);
    Q_INVOKABLE bool s8createelect50058text();

    // Context, set by the owner.
    QString ctenant, ctenantid, cunit, cunitid, clease;
    QString cemployetable, cassettable, cbenefittable, cwelfartable, cmember, cctrl;
    QString cprogramtype;
    QDate dcertificationdate, dagecaldt;
    bool lmovingin = true;

    // Income and assets.
    rt::Decimal n3f, ntotalassets, nadditionalassetvalue, ntotalassetincome;
    rt::Decimal nnetfamilyassets, npassbookrate, n4d, nimputedassetincome, nextraimputedincome, n4;
    rt::Decimal ntotalincome;
    rt::Decimal ntotalwages, ntotalbenefit, ntotalwelfare, ntotalother, ntotalotherincome;
    rt::Decimal nearningassistance, ntotalchildcare;
    bool lafdc = false;

    // Allowances.
    rt::Decimal ntotalmedicalcare, nmedicalcostfactor;
    bool ldomedicalcalc = false;
    rt::Decimal nmedicalallowance, nyearlyattendantcost, ntotalhandicapped;
    rt::Decimal nelderlyallowance, ndependentallowance, nchildcareallowance;
    rt::Decimal nmedicalcost, ndeductablecosts, ntotalhandicappedassist, nhandicapallowance;
    rt::Decimal ncorrectedmedical, nhandicapassistance, ntotalallowance;
    rt::Decimal nhandicapcost, nhandicapcostfactor, nelderlyallowanceamt, ndependentallowanceamt;
    int ntotalmembers = 0, ntotaldependents = 0, neligiblemembers = 0;
    bool lhandicappedexist = false, lelderlyhead = false;

    // Payment figures.
    rt::Decimal nadjustedanualincome, nadjustedmonthlyincome, ntotalmonthlyincome, nmonthlywelfare;
    rt::Decimal nminttp, nttp;

    // Carried for the owner: no step computes or reads them.
    rt::Decimal nmaxrent, nfmlymaxsubsidy, nmemmaxsubsidy, neligibilitysubsidy;
    QString cfraction;
    rt::Decimal nfullrent, noldhap, nolduap, noldttp, noldcontrent, noldtentrent, ncontrent, ntentrent;
    bool lusedefaultpassbookrate = true, requerylease = true, lprinted50058 = false;

    // Unit figures (getunitinfo).
    rt::Decimal nutilityallowance, nfmr, npaymentstandard, nbaserent, nrehabdebtservice;
    bool lhighcostutility = false, lothersubsidy = false, lsroforhomeless = false;
    bool lpaychecktoagent = false;

    // Lease and common figures. ntenantrent holds a magnitude: a negative tenant rent is owed to
    // the household, and lutilityreembursement says so.
    rt::Decimal ncontractrent, ngrossrent, ntenantrent, nuap, nhap;
    bool lutilityreembursement = false;
    // Certificates.
    rt::Decimal n21a, n21e, n21g;
    // Vouchers.
    rt::Decimal nmaximumsubsidy, nrenttoowner, n22i, ntotalfamilycontribution, n22l;
    rt::Decimal ntotalvouchersubsidy, n22n, nfamilyrent, nmarketrent, nbasicrent;
    // Moderate rehabilitation.
    rt::Decimal n23e, n23g;
    // Proration by eligible members; nproratedtenantrent a magnitude as ntenantrent, with
    // lproratedtenantrentcircle for a negative one.
    rt::Decimal nproratedhapfirst, nproratedhap, nproratedtenantrent, nprorateduap, nproratedttp;
    bool lproratedtenantrentcircle = false;

    // The 50058 data set of the household being printed or filed: created empty (emplace())
    // before hudcalc fills it, discarded (reset()) when the print or the file build is done.
    std::optional<a50058dataset> dataset;
    // The record sets of the electronic 50058 file, as the last s8create50058cursors built them.
    a50058recordsets records;

private:
    // True when the stored switch text is exactly ".T."; a missing key reads as on.
    bool switchon(const QString& key) const;
    // ntotalincome times the medical cost factor, in cents, then whole dollars when switched so.
    rt::Decimal medicalcoststandard() const;
    // The program's minimum rent: the first code of type MINIMUM_RENT that begins with the
    // program's first character, 0 with none.
    rt::Decimal minimumrent() const;
    // The program type's first character, in capitals.
    QChar program() const;
    // amount x eligible members / members (no members counts as one), in cents or, when asked
    // to follow PRORATED_HAP_ROUNDING and it is on, whole dollars.
    rt::Decimal prorated(rt::Decimal amount, bool byswitch) const;
    // Tenant rent = n - utility allowance, kept as a magnitude with the reimbursement flag.
    void tenantrentfrom(rt::Decimal ttpused);
    // The proration of certificates and moderate rehabilitation from the HAP before it.
    void prorateassistance(rt::Decimal hap);
    // The first day of the month after the program's current period; null without one.
    QDate nextperiodstart() const;
    // The rent effective date the household should have; null when the program has none.
    QDate idealrenteffdate(const QDate& tdmoveindate) const;
    // The control row's last check processing: v_s8prog's row of the program, v_S8Ctrl's
    // current row for low rent.
    QDate lastcheckprocessing() const;
    bool lowrent() const;
    void addupdate(bool posted, const QDate& date, const std::optional<QString>& rectype);

    const a50058housing& m_housing;
};
