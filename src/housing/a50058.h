#pragma once
// a50058: the calculator of one tenant household's HUD-50058 family report, up to the total
// tenant payment. It lives on the household's 50058 form, which (or whose derived hudcalc) fills
// the inputs, runs the steps in the order of the data flow and shows the results:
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
#include "core/app/ccustom.h"
#include "housing/a50058dataset.h"
#include "housing/a50058records.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"

#include <QDate>
#include <QList>
#include <QString>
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

    const a50058housing& m_housing;
};
