/*
 * Works out the dollar adjustment from the option number and the figures passed in, keeping no
 * state of its own. defaults gives the starting values for the boxes; factor, dollaryear and
 * refusal then judge what the boxes hold. CPI and GDP share one path through byindex, and an
 * unknown option number is treated as no adjustment.
 */
#include "analysis/economicadjustment.h"

#include "analysis/acalcmain.h"
#include "analysis/safedivide.h"
#include "core/app/capplication.h"

namespace {
bool byindex(int option) {
    return option == EconomicAdjustment::CPIBased || option == EconomicAdjustment::GDPBased;
}
} // namespace

EconomicAdjustment::Boxes EconomicAdjustment::defaults(int option, const acalcmain& calc) {
    Boxes b;
    switch (option) {
    case CPIBased:
        b.baseyear = calc.ncpibaseyear;
        b.baseindex = calc.ncpibaseindex;
        // Starting at 0 makes refusal hold the user back until a projected index is typed.
        b.projindex = 0;
        b.factor = 0;
        break;
    case GDPBased:
        b.baseyear = calc.ngdpbaseyear;
        b.baseindex = calc.ngdpbaseindex;
        b.projindex = 0;
        b.factor = 0;
        break;
    case UserProvided:
        // The two indexes stay unset here, which a caller can tell apart from an index of 0.
        b.baseyear = calc.nbaseyear;
        b.factor = calc.necodefaultusermultiplier;
        break;
    default:
        b.baseyear = calc.nbaseyear;
        b.factor = calc.necodefaultnoadjmultiplier;
        break;
    }
    return b;
}

double EconomicAdjustment::factor(int option, double baseindex, double projindex,
                                  double userfactor, const acalcmain& calc) {
    // With a base of 188.9 and a projected index of 195.3 the factor is about 1.034, so a cost of
    // 1000 becomes about 1034.
    if (byindex(option)) return safeDivide(projindex, baseindex);
    if (option == UserProvided) return userfactor;
    return calc.necodefaultnoadjmultiplier;
}

double EconomicAdjustment::dollaryear(int option, double projyear, double userdatayear,
                                      const acalcmain& calc) {
    if (byindex(option)) return projyear;
    if (option == UserProvided) return userdatayear;
    return calc.ncostdatayear;
}

QString EconomicAdjustment::refusal(int option, double dollaryear, double baseindex,
                                    double projindex) {
    // The year is tested first and for every option, so a missing year is reported before a
    // missing index.
    if (dollaryear <= 0) return QStringLiteral("Please Enter Data Year");
    if (!byindex(option)) return QString();
    // The base index comes from the index table; without it no factor can be made.
    if (baseindex <= 0)
        return QStringLiteral("Could not find the %1 of the base year")
            .arg(indexcaption(option));
    if (projindex <= 0) return QStringLiteral("Please Enter Projected Index");
    return QString();
}

QString EconomicAdjustment::indexcaption(int option) {
    if (option == CPIBased) return QStringLiteral("Consumer Price Index");
    if (option == GDPBased) return QStringLiteral("Gross Domestic Product");
    return QStringLiteral("Cost Multipliers");
}

std::optional<EconomicAdjustment::HotLink> EconomicAdjustment::hotlink(int option) {
    if (!byindex(option)) return std::nullopt;
    const bool cpi = option == CPIBased;
    HotLink link;
    link.caption = cpi ? QStringLiteral("CPI Hot Link") : QStringLiteral("GDP Hot Link");
    link.helpid = cpi ? 1578394484 : 1578394486;
    const QString entry = cpi ? QStringLiteral("CPI Data") : QStringLiteral("GDP Data");
    const QString fallback = QString::fromLatin1(cpi ? kDefaultCpiAddress : kDefaultGdpAddress);
    // Without an application object there are no settings to read, and the built-in address is
    // used.
    link.address = goApp ? goApp->getsetting(QString::fromLatin1(kSettingsSection), entry, fallback)
                         : fallback;
    // An entry of blanks alone counts as empty; any other entry is kept as written, with its outer
    // spaces.
    if (link.address.trimmed().isEmpty()) link.address = fallback;
    return link;
}
