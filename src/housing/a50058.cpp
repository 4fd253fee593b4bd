/*
 * Works out a household's income, allowances and total tenant payment in steps that pass their
 * results on through the object's own figures. The asset step sets ntotalincome, from which the
 * medical and handicap steps derive their cost standard, and calcttp() takes the income and the
 * allowances together. A step run out of turn therefore calculates with old figures. The housing
 * object supplies rounding switches, rates and code rows, and figure() and figurenames() give
 * access to the results by property name.
 */
#include "housing/a50058.h"

#include "platform/value/decimalvalue.h"

#include <QMetaProperty>

#include <algorithm>

namespace {

const rt::Decimal kAssetLimit = rt::Decimal::whole(5000);

// Whole dollars when `whole`, else cents.
rt::Decimal dollarsOrCents(rt::Decimal amount, bool whole) { return amount.rounded(whole ? 0 : 2); }

} // namespace

a50058::a50058(const a50058housing& housing, QObject* parent)
    : ccustom(parent), m_housing(housing) {}

bool a50058::Init() {
    if (!ccustom::Init())
        return false;
    dcertificationdate = QDate::currentDate();
    return true;
}

bool a50058::switchon(const QString& key) const {
    return m_housing.getcontrolvalue(key, QStringLiteral(".T.")) == QLatin1String(".T.");
}

void a50058::additionalassetcalc() {
    nnetfamilyassets = ntotalassets + nadditionalassetvalue;
    // Exactly 5000 still takes the lower branch, which clears the asset figures as well: assets of
    // 3000 + 1500 leave nnetfamilyassets at 0, not 4500.
    if (nnetfamilyassets > kAssetLimit) {
        npassbookrate = rt::Decimal::parse(
            m_housing.getcontrolvalue(QStringLiteral("PASSBOOK_RATE"), QStringLiteral("3.25")));
        // Must be set before the call, which compares the imputed income with it.
        n4d = ntotalassetincome;
        calcimputedincome();
    } else {
        npassbookrate = n4 = nnetfamilyassets = nimputedassetincome = n4d = nextraimputedincome =
            rt::Decimal();
        ntotalincome = n3f;
    }
    if (switchon(QStringLiteral("MONTHLY_INCOME_ROUND")))
        ntotalincome = ntotalincome.rounded(0);
}

void a50058::calcimputedincome() {
    // The rate is a percentage, hence the divisor 100: 10000 at 3.25 gives 325.00. Only the part
    // above the actual asset income is added, so an actual income of 400 would add nothing.
    nimputedassetincome = nnetfamilyassets.times(npassbookrate, 2, 100);
    if (switchon(QStringLiteral("IMPUTED_INCOME_ROUNDING")))
        nimputedassetincome = nimputedassetincome.rounded(0);
    nextraimputedincome = n4d >= nimputedassetincome ? rt::Decimal() : nimputedassetincome - n4d;
    n4 = nextraimputedincome;
    ntotalincome = n3f + n4;
}

rt::Decimal a50058::medicalcoststandard() const {
    // With an income of 20225 and a factor of 0.03 the cost is 606.75, or 607 in whole dollars.
    const rt::Decimal cost = ntotalincome.times(nmedicalcostfactor, 2);
    return switchon(QStringLiteral("MEDI_COST_STD_ROUNDING")) ? cost.rounded(0) : cost;
}

void a50058::recalcmedical() {
    // Without ldomedicalcalc a standard that is already above 0 is still brought up to date with
    // the income, but the allowance is left alone.
    if (!ldomedicalcalc && nmedicalcost <= rt::Decimal())
        return;
    nmedicalcost = medicalcoststandard();
    if (ldomedicalcalc)
        nmedicalallowance = std::max(ntotalmedicalcare - nmedicalcost, rt::Decimal());
}

void a50058::calchandicapcost() {
    if (nyearlyattendantcost <= rt::Decimal()) {
        // With ldomedicalcalc on, the standard from recalcmedical() is kept even though there are
        // no attendant costs.
        if (!ldomedicalcalc)
            nmedicalcost = rt::Decimal();
        ndeductablecosts = ntotalhandicappedassist = nhandicapallowance = ncorrectedmedical =
            nhandicapassistance = rt::Decimal();
        return;
    }
    nmedicalcost = medicalcoststandard();
    if (nmedicalcost > nyearlyattendantcost) {
        ndeductablecosts = ntotalhandicappedassist = nhandicapallowance = rt::Decimal();
    } else {
        ndeductablecosts = nyearlyattendantcost - nmedicalcost;
        ntotalhandicappedassist = ntotalhandicapped;
        nhandicapallowance = std::min(ndeductablecosts, ntotalhandicappedassist);
    }
    // When the attendant cost doesn't exceed the standard, medical costs have to absorb the rest
    // of it: standard 607, attendant cost 400 and medical care 500 leave 400 + 500 - 607 = 293.
    ncorrectedmedical = ndeductablecosts == rt::Decimal()
                            ? nyearlyattendantcost + ntotalmedicalcare - nmedicalcost
                            : ntotalmedicalcare;
    // calcttp() adds nmedicalallowance and this figure together, so the medical allowance is taken
    // off here to keep it from being counted twice.
    nhandicapassistance = nhandicapallowance + ncorrectedmedical - nmedicalallowance;
}

rt::Decimal a50058::minimumrent() const {
    const QString program = cprogramtype.left(1);
    const QList<a50058code> rows = m_housing.codelist(QStringLiteral("MINIMUM_RENT"));
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const a50058code& row) {
        return row.ccode.startsWith(program);
    });
    return found == rows.end() ? rt::Decimal() : found->ndesc;
}

void a50058::calcttp() {
    ntotalallowance = nmedicalallowance + nelderlyallowance + nhandicapassistance +
                      ndependentallowance + nchildcareallowance;
    nadjustedanualincome = ntotalincome - ntotalallowance;
    if (switchon(QStringLiteral("MONLY_ADJ_INC_ROUND_FLAG")))
        nadjustedanualincome = nadjustedanualincome.rounded(0);
    // Allowances larger than the income would otherwise give a negative income and a negative 30 %
    // figure.
    nadjustedanualincome = std::max(nadjustedanualincome, rt::Decimal());
    // 30 % of a twelfth of the yearly income is the income / 40; in the same way 10 % of a twelfth
    // is the income / 120.
    nadjustedmonthlyincome = nadjustedanualincome.dividedBy(
        40, switchon(QStringLiteral("30_PERCENT_INCOME_ROUND")) ? 0 : 2);
    ntotalmonthlyincome =
        ntotalincome.dividedBy(120, switchon(QStringLiteral("10_PERCENT_INCOME_ROUND")) ? 0 : 2);
    nmonthlywelfare = m_housing.welfarerent(ctenant);
    nttp = dollarsOrCents(std::max({nadjustedmonthlyincome, ntotalmonthlyincome, nmonthlywelfare}),
                          switchon(QStringLiteral("TTP_ROUND_FLAG")));
    nminttp = minimumrent();
    // The minimum is applied after the rounding and isn't rounded itself: 10 with a minimum of 25
    // becomes 25.
    nttp = std::max(nttp, nminttp);
}

int a50058::getage(const rt::Value& tdBirthDate) const {
    if (tdBirthDate.isNull() || tdBirthDate.type() != rt::Type::Date)
        return 0;
    const QDate born = tdBirthDate.toDate();
    if (!born.isValid())
        return 0;
    const QDate at = dagecaldt.isValid() ? dagecaldt : QDate::currentDate();
    // Born on 15 June 1950, a person is 61 on 14 June 2012 and 62 the day after.
    const bool before = at.month() < born.month() ||
                        (at.month() == born.month() && at.day() < born.day());
    return at.year() - born.year() - (before ? 1 : 0);
}

// Clears the calculated figures for another run. Context, unit figures, the passbook rate and the
// cost factors keep their values. A new figure has to be added to this list by hand, or it carries
// over from the previous run.
void a50058::reset() {
    for (rt::Decimal* figure :
         {&ntotalassets, &ntotalassetincome, &ntotalbenefit, &ntotalwelfare, &ntotalother,
          &ntotalchildcare, &nearningassistance, &ntotalwages, &n3f, &ntotalotherincome,
          &ntotalincome, &n4, &nadditionalassetvalue, &nnetfamilyassets, &nimputedassetincome,
          &n4d, &nextraimputedincome, &ntotalmedicalcare, &ntotalhandicapped,
          &ntotalhandicappedassist, &nmedicalcost, &nmedicalallowance, &nelderlyallowance,
          &nyearlyattendantcost, &nhandicapcost, &ndeductablecosts, &nhandicapallowance,
          &ncorrectedmedical, &nhandicapassistance, &ndependentallowance, &nchildcareallowance,
          &ntotalallowance, &nadjustedanualincome, &nadjustedmonthlyincome, &ntotalmonthlyincome,
          &nmonthlywelfare, &nttp, &nminttp, &nmaxrent, &nfmlymaxsubsidy, &nmemmaxsubsidy,
          &neligibilitysubsidy, &nproratedttp, &nproratedtenantrent, &nproratedhap, &nprorateduap,
          &nproratedhapfirst, &n22n, &n21e, &n21g, &n23e, &n23g, &nmarketrent, &nbasicrent})
        *figure = rt::Decimal();
    ntotalmembers = ntotaldependents = 0;
    ldomedicalcalc = lafdc = lhandicappedexist = lelderlyhead = false;
    cfraction.clear();
}

rt::Value a50058::figure(const QString& name) const {
    const QMetaObject* meta = metaObject();
    // Starting at this class's offset leaves out inherited properties such as objectName, while
    // the count from metaObject() takes in those a derived calculator declares.
    for (int i = a50058::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (name.compare(QLatin1String(p.name()), Qt::CaseInsensitive) != 0)
            continue;
        const QVariant v = p.read(this);
        if (v.metaType() == QMetaType::fromType<rt::Decimal>())
            return rt::valueOf(v.value<rt::Decimal>());
        if (v.metaType() == QMetaType::fromType<QDate>())
            return rt::Value(v.toDate());
        return rt::Value::fromVariant(v);
    }
    return rt::Value();
}

QStringList a50058::figurenames() const {
    QStringList names;
    const QMetaObject* meta = metaObject();
    // The same range as in figure(), so each name listed here can be read there.
    for (int i = a50058::staticMetaObject.propertyOffset(); i < meta->propertyCount(); ++i)
        names << QString::fromLatin1(meta->property(i).name());
    return names;
}
