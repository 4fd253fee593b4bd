// The program step of the 50058 calculator: the unit and lease figures, the housing assistance
// and utility payments of certificates, vouchers and moderate rehabilitation with their proration
// by eligible members, the rent effective date check, and what it hands to the update records.
#include "housing/a50058.h"

#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "housing/s8update.h"
#include "platform/data/datasession.h"
#include "platform/value/datetext.h"
#include "platform/value/decimalvalue.h"
#include "platform/ui/services.h"

#include <algorithm>

namespace {

// Reads as nought wherever an amount is floored or its sign tested below.
const rt::Decimal kZero;

rt::Decimal atLeastZero(rt::Decimal amount) { return std::max(amount, kZero); }

// The day is set to 1 before the month is added, so a long month cannot clip it: 31 January gives
// 1 February.
QDate firstOfNextMonth(const QDate& date) {
    return QDate(date.year(), date.month(), 1).addMonths(1);
}

// A key as stored (C fields are padded) against a key asked for, exactly.
bool sameKey(const rt::Value& stored, const QString& key) {
    return stored.toString().trimmed() == key.trimmed();
}

rt::Cursor* opened(const QString& alias) { return rt::DataSession::current().cursor(alias); }

// The first visible row of `alias` whose `field` is `key`, by its record number; 0 with none or
// when the data is not open. The pointer stays where it is.
int rowWith(const QString& alias, const QString& field, const QString& key) {
    const rt::Cursor* c = opened(alias);
    if (!c || c->fieldIndex(field) < 0)
        return 0;
    const int at = c->fieldIndex(field);
    for (int recNo : c->visibleRecNos())
        if (sameKey(c->valueAt(recNo, at), key))
            return recNo;
    return 0;
}

// Takes rowWith's result as it comes: its 0 for no match gives an invalid date, as do data that is
// not open and a missing field.
QDate dateAt(const QString& alias, int recNo, const QString& field) {
    const rt::Cursor* c = opened(alias);
    if (!c || recNo <= 0 || c->fieldIndex(field) < 0)
        return QDate();
    return c->valueAt(recNo, c->fieldIndex(field)).toDate();
}

QString shortDate(const QDate& date) {
    return rt::formatDate(date, rt::DataSession::current().settings().dates());
}

void stop(const QString& text) {
    rt::ui::messageBox(text, 16, appName());
}

const QString kProgramData = QStringLiteral("v_s8prog");

} // namespace

// Keeps the first letter in capitals. An empty type gives a null character, which falls to the
// default branch of the switches below.
QChar a50058::program() const {
    const QString type = cprogramtype.trimmed();
    return type.isEmpty() ? QChar() : type.at(0).toUpper();
}

// Multiplying before dividing leaves the rounding to the last step: 500 for 2 of 3 members is 1000
// / 3, so 333.33, or 333 when byswitch is set and the switch is on. A total of 0 members divides
// by 1.
rt::Decimal a50058::prorated(rt::Decimal amount, bool byswitch) const {
    const bool whole = byswitch && switchon(QStringLiteral("PRORATED_HAP_ROUNDING"));
    const rt::Decimal share = amount.times(rt::Decimal::whole(neligiblemembers), 4);
    return share.dividedBy(std::max(ntotalmembers, 1), whole ? 0 : 2);
}

// With no unit named, its data not selected or the unit not found, the figures from before stay as
// they are.
void a50058::getunitinfo() {
    if (cunit.trimmed().isEmpty() || cunitid.trimmed().isEmpty())
        return;
    CSelect guard;
    if (!guard.Init(cunit))
        return;
    rt::Cursor& unit = rt::DataSession::current().selected();
    const QString key = cunitid;
    // The reads below take their values from the row that locate stops on.
    if (!unit.locate([&](const rt::RowView& row) { return sameKey(row.value(QStringLiteral("cid")), key); })) {
        rt::ui::waitWindow(QStringLiteral("Unit NOT found !!"));
        return;
    }
    const auto amount = [&](const char* field) { return rt::decimalOf(unit.value(QString::fromLatin1(field))); };
    const auto flag = [&](const char* field) { return unit.value(QString::fromLatin1(field)).toBool(); };
    nutilityallowance = amount("nutilallow");
    lhighcostutility = flag("lhighcost");
    nfmr = amount("nfairrate");
    lothersubsidy = flag("lothersub");
    npaymentstandard = amount("npaystn");
    nbaserent = amount("nbaserent");
    nrehabdebtservice = amount("nrehabdebt");
    lsroforhomeless = flag("lsro");
    lpaychecktoagent = flag("lpayagent");
}

// Reads the current row without searching, so the caller must have placed the data on the right
// lease.
void a50058::getcontractrent() {
    CSelect guard;
    if (!guard.Init(clease))
        return;
    ncontractrent = rt::decimalOf(rt::DataSession::current().selected().value(QStringLiteral("ncontrent")));
}

// Gives text for three programs and the boolean false for others, so a caller has to test which it
// got.
QVariant a50058::getcontainer() const {
    switch (program().unicode()) {
    case 'E': return QStringLiteral("cntHapUapCertificates");
    case 'V': return QStringLiteral("cntHapUapVouchers");
    case 'M': return QStringLiteral("cntHapUapModRehab");
    default: return false;
    }
}

void a50058::gethapuap() {
    switch (program().unicode()) {
    case 'E': s8certificates(); break;
    case 'V': s8vouchers(); break;
    case 'M': s8modrehab(); break;
    default: break;
    }
    // The parent is asked for the slot by its exact signature first, so a parent without one is
    // left alone.
    if (QObject* form = parent(); form && form->metaObject()->indexOfMethod("refreshform(QString)") >= 0)
        QMetaObject::invokeMethod(form, "refreshform", Q_ARG(QString, QString()));
}

// Splits payment less utility allowance into amount and flag: 200 and 80 give a rent of 120; 50
// and 80 give -30, kept as 30 with the flag set and nuap 30. Otherwise nuap is untouched, so
// s8cert_recalc and s8modrehab clear it beforehand.
void a50058::tenantrentfrom(rt::Decimal ttpused) {
    const rt::Decimal rent = ttpused - nutilityallowance;
    lutilityreembursement = rent < kZero;
    ntenantrent = lutilityreembursement ? kZero - rent : rent;
    if (lutilityreembursement)
        nuap = ntenantrent;
}

// Goes from assistance to prorated rent and back: contract rent 600, assistance 480 and 3 of 4
// members eligible give 360, a tenant rent of 240 and again 360. A rent below zero is kept
// positive, its sign in lproratedtenantrentcircle.
void a50058::prorateassistance(rt::Decimal hap) {
    nproratedhapfirst = prorated(hap, true);
    const rt::Decimal rent = ncontractrent - nproratedhapfirst;
    lproratedtenantrentcircle = rent < kZero;
    nproratedtenantrent = lproratedtenantrentcircle ? kZero - rent : rent;
    nprorateduap = lproratedtenantrentcircle ? nproratedtenantrent : kZero;
    nproratedhap = atLeastZero(ncontractrent - nproratedtenantrent);
}

void a50058::s8certificates() {
    getunitinfo();
    s8cert_recalc();
}

// Works from figures already loaded, so it can run again without reading the unit. ncontractrent
// must be set before, since getunitinfo does not load it.
void a50058::s8cert_recalc() {
    nuap = kZero;
    n21a = lmovingin ? nfmr : kZero;
    ngrossrent = ncontractrent + nutilityallowance;
    // The cap replaces nttp itself: 700 against a gross rent of 650 leaves 650 for the steps below
    // and for dowlupdate.
    nttp = std::min(nttp, ngrossrent);
    n21e = nttp;
    tenantrentfrom(n21e);
    // With a reimbursement ntenantrent is money owed to the tenant and must not come off the rent.
    // Contract rent 600 and allowance 80 give 600 for a payment of 50, but 480 for a payment of
    // 200.
    n21g = lutilityreembursement ? ncontractrent : atLeastZero(ncontractrent - ntenantrent);
    prorateassistance(n21g);
    nhap = n21g;
}

// Each line needs those above it. Payment standard 800 less income figure 300 gives a maximum
// subsidy of 500; rent 750 plus allowance 70 gives gross 820, so n22i is 320 and, with smaller
// nminttp and ntotalmonthlyincome, n22n is 500. The income figures enter as they stand, with no
// percentage taken here.
void a50058::s8vouchers() {
    getunitinfo();
    nmaximumsubsidy = atLeastZero(npaymentstandard - nadjustedmonthlyincome);
    nmarketrent = nbasicrent = kZero;
    nrenttoowner = lothersubsidy ? npaymentstandard : ncontractrent;
    ngrossrent = nutilityallowance + nrenttoowner;
    nttp = std::min(nttp, ngrossrent);
    n22i = std::max(ngrossrent - nmaximumsubsidy, nminttp);
    ntotalfamilycontribution = std::max(n22i, ntotalmonthlyincome);
    n22l = atLeastZero(ngrossrent - ntotalfamilycontribution);
    ntotalvouchersubsidy = std::min(nmaximumsubsidy, n22l);
    n22n = std::min(nrenttoowner, ntotalvouchersubsidy);
    nproratedhap = prorated(n22n, true);
    nfamilyrent = atLeastZero(nrenttoowner - nproratedhap);
    nproratedtenantrent = nfamilyrent;
    nuap = atLeastZero(ntotalvouchersubsidy - nproratedhap);
    // Pays the gap where the family's share of the gross rent is below the allowance: gross 370,
    // assistance 320 and allowance 70 leave a share of 50 and a payment of 20.
    nprorateduap = atLeastZero(nutilityallowance - (ngrossrent - nproratedhap));
    nhap = n22n;
}

void a50058::s8modrehab() {
    getunitinfo();
    // Built from two unit figures in place of any rent set earlier, so getunitinfo has to run
    // first.
    ncontractrent = nbaserent + nrehabdebtservice;
    nuap = kZero;
    ngrossrent = ncontractrent + nutilityallowance;
    s8modrehab_recalc();
}

// Unlike the certificate step it takes nttp uncapped, and it expects ncontractrent and nuap as
// s8modrehab sets them.
void a50058::s8modrehab_recalc() {
    n23e = nttp;
    tenantrentfrom(n23e);
    n23g = lutilityreembursement ? ncontractrent : atLeastZero(ncontractrent - ntenantrent);
    prorateassistance(n23g);
    nhap = n23g;
}

// Needs ngrossrent from an earlier step and rounds to two decimals whatever the switch says. Gross
// 800, payment 200 and 3 of 4 eligible give 600, then 450, so the family bears 350: allowance 80
// leaves rent 270, allowance 400 a utility payment of 50.
void a50058::s8proration() {
    nhap = atLeastZero(ngrossrent - nttp);
    nproratedhap = prorated(nhap, false);
    nproratedttp = atLeastZero(ngrossrent - nproratedhap);
    nproratedtenantrent = atLeastZero(nproratedttp - nutilityallowance);
    nprorateduap = atLeastZero(nutilityallowance - nproratedttp);
}

QDate a50058::nextperiodstart() const {
    const QDate period = dateAt(kProgramData, rowWith(kProgramData, QStringLiteral("ctype"), cprogramtype),
                                QStringLiteral("dcurperiod"));
    return period.isValid() ? firstOfNextMonth(period) : QDate();
}

bool a50058::lowrent() const { return cprogramtype.trimmed().compare(QLatin1String("LR"), Qt::CaseInsensitive) == 0; }

// An invalid result means no date is known, and checkandreplrenteffdate then sets no limit from
// it.
QDate a50058::lastcheckprocessing() const {
    if (lowrent()) {
        const rt::Cursor* control = opened(QStringLiteral("v_S8Ctrl"));
        return control ? control->value(QStringLiteral("dChkProcDt")).toDate() : QDate();
    }
    return dateAt(kProgramData, rowWith(kProgramData, QStringLiteral("ctype"), cprogramtype),
                  QStringLiteral("dChkProcDt"));
}

// For LR a last check run on 10 March gives 1 May, whatever the move-in. Other types take the next
// period start or, for a later move-in, the first of a month not before it: with 1 April, a
// move-in on 12 May gives 1 June, one on 1 May stays.
QDate a50058::idealrenteffdate(const QDate& tdmoveindate) const {
    if (lowrent()) {
        const QDate processed = lastcheckprocessing();
        return processed.isValid() ? firstOfNextMonth(processed).addMonths(1) : QDate();
    }
    const QDate ideal = nextperiodstart();
    if (!ideal.isValid() || !tdmoveindate.isValid() || tdmoveindate <= ideal)
        return ideal;
    return tdmoveindate.day() == 1 ? tdmoveindate : firstOfNextMonth(tdmoveindate);
}

// Each refusal returns before the replacement, so with both switches set a refused date stays on
// the lease. False also comes back, without a message, when the lease data cannot be selected.
bool a50058::checkandreplrenteffdate(bool tlcheck, bool tlrepl, const QDate& tdmoveindate) {
    CSelect guard;
    if (!guard.Init(QStringLiteral("v_s8lease")))
        return false;
    rt::Cursor& lease = rt::DataSession::current().selected();
    const QDate ideal = idealrenteffdate(tdmoveindate);
    if (tlcheck) {
        const QDate renteff = lease.value(QStringLiteral("drenteff")).toDate();
        const rt::Cursor* tenant = opened(ctenant);
        const QDate movein = tenant ? tenant->value(QStringLiteral("dMoveIn")).toDate() : QDate();
        const QDate processed = lastcheckprocessing();
        // In Qt an invalid date sorts before a valid one, so with a known move-in an empty rent
        // date is refused here and does not reach the first-of-month test.
        if (movein.isValid() && renteff < movein) {
            stop(QStringLiteral("Move-in date is ") + shortDate(movein) +
                 QStringLiteral(". Rent Effective date CANNOT be prior to the date tenant was moved in."));
            return false;
        }
        if (processed.isValid() && renteff <= processed) {
            stop(QStringLiteral("Checks were last processed on ") + shortDate(processed) +
                 QStringLiteral(". Rent Effective date CANNOT be on or before this date."));
            return false;
        }
        if (!renteff.isValid() || renteff.day() != 1) {
            stop(QStringLiteral("Rent Effective date should be the first day of the month."));
            return false;
        }
        if (ideal.isValid() && renteff < ideal) {
            stop(QStringLiteral("Ideal Rent Effective date for the tenant is ") + shortDate(ideal) +
                 QStringLiteral(". The date you entered CANNOT be less than this."));
            return false;
        }
    }
    if (tlrepl && ideal.isValid() && lease.hasCurrentRow())
        lease.setValue(QStringLiteral("drenteff"), rt::Value(ideal));
    return true;
}

void a50058::dos8update() { dos8update(false); }

void a50058::dos8update(bool llposted) {
    const QDate next = nextperiodstart();
    // With no period on file the date falls back to the first of the month after today.
    addupdate(llposted, next.isValid() ? next : firstOfNextMonth(QDate::currentDate()), std::nullopt);
}

void a50058::dos8update(bool llposted, const QDate& tdrenteffdate) {
    addupdate(llposted, tdrenteffdate, std::nullopt);
}

// Hands the type on even when it is empty; the shorter overloads pass nullopt, which stays
// distinct from that.
void a50058::dos8update(bool llposted, const QDate& tdrenteffdate, const QString& tcrectype) {
    addupdate(llposted, tdrenteffdate, tcrectype);
}

void a50058::addupdate(bool posted, const QDate& date, const std::optional<QString>& rectype) {
    CSelect guard;
    if (!guard.Init(QStringLiteral("v_s8update")))
        return;
    s8updateaddrec(*this, posted, rectype, date);
}

void a50058::calcproration(const QString& tcaliastoaddrec, const QDate& tddate, const rt::Decimal& tnamount,
                           const QString& tcmoveinout, const QDate& tdfromto, bool tltransferprocess) {
    s8calcaddinoutproration(tcaliastoaddrec, tddate, tnamount, tcmoveinout, tdfromto, tltransferprocess);
}

void a50058::dowlupdate() {
    CSelect guard;
    if (!guard.Init(QStringLiteral("v_wlApplic")))
        return;
    rt::DataSession::current().selected().setValue(QStringLiteral("nttp"), rt::valueOf(nttp));
}
