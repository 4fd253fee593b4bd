// The program step of the 50058 calculator: the housing assistance and utility payments of the
// three Section 8 programs with their proration, the rent effective date check over the
// program's control rows and the lease, and what goes to the update records, with the data open
// in a data session as the 50058 form opens it.
#include "housing/a50058/calculator.h"
#include "housing/s8update.h"

#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "support/paths.h"
#include "platform/ui/scriptedui.h"
#include "platform/value/decimalvalue.h"

#include <QMetaObject>

using namespace calc50058;

namespace {

// One household for a program whose payment is gross rent less tenant payment. The fields down to
// stored are set before the calculation and the rest are expected after it. Certificates and
// moderate rehabilitation share the struct, since they differ only in where the contract rent
// comes from and in what happens to a tenant payment above gross rent.
struct CertificateCase {
    const char* name;
    const char* contract;
    const char* utility;
    const char* ttp;
    int eligible, members;
    Stored stored;
    const char* ttpafter;
    const char* gross;
    const char* tenantrent;
    // When the tenant payment is smaller than the utility allowance, the tenant rent is kept as a
    // positive amount and this flag tells that it is owed to the tenant: 50 less 80 is held as 30
    // with the flag on.
    bool reimbursed;
    const char* uap;
    const char* hapbefore; // n21g / n23g
    const char* proratedfirst;
    const char* proratedtenantrent;
    bool circle;
    const char* prorateduap;
    const char* proratedhap;
};

// Three of four eligible: gross rent is 700 + 80 = 780, the payment 780 - 494 = 286, and 286 × 3/4
// = 214.50. That becomes 215 unless the switch is stored as ".F.", so a missing switch means whole
// dollars. The tenant then pays 700 - 215 = 485. With five eligible of four, 700 × 5/4 = 875 is
// 175 above the contract rent; the 175 becomes the utility payment and 525 is left as the housing
// payment.
const CertificateCase kCertificates[] = {
    {"payment below gross rent", "700", "80", "494", 4, 4, {},
     "494", "780", "414", false, "0", "286", "286", "414", false, "0", "286"},
    {"three of four eligible, whole dollars", "700", "80", "494", 3, 4, {},
     "494", "780", "414", false, "0", "286", "215", "485", false, "0", "215"},
    {"three of four eligible, cents", "700", "80", "494", 3, 4, {{"PRORATED_HAP_ROUNDING", ".F."}},
     "494", "780", "414", false, "0", "286", "214.50", "485.50", false, "0", "214.50"},
    {"payment below the utility allowance", "700", "80", "50", 4, 4, {},
     "50", "780", "30", true, "30", "700", "700", "0", false, "0", "700"},
    {"payment above gross rent is lowered", "500", "50", "600", 4, 4, {},
     "550", "550", "500", false, "0", "0", "0", "500", false, "0", "0"},
    {"none eligible", "700", "80", "494", 0, 4, {},
     "494", "780", "414", false, "0", "286", "0", "700", false, "0", "0"},
    {"more eligible than members", "700", "80", "50", 5, 4, {},
     "50", "780", "30", true, "30", "700", "875", "175", true, "175", "525"},
};

// The payment before proration is passed in because certificates keep it in n21g and moderate
// rehabilitation in n23g. It must also equal nhap, which holds the payment before proration here,
// while the prorated one is in nproratedhap.
void expectProgramFigures(const a50058& a, const CertificateCase& c, rt::Decimal hapbefore) {
    EXPECT_EQ(a.nttp, d(c.ttpafter)) << c.name;
    EXPECT_EQ(a.ngrossrent, d(c.gross)) << c.name;
    EXPECT_EQ(a.ntenantrent, d(c.tenantrent)) << c.name;
    EXPECT_EQ(a.lutilityreembursement, c.reimbursed) << c.name;
    EXPECT_EQ(a.nuap, d(c.uap)) << c.name;
    EXPECT_EQ(hapbefore, d(c.hapbefore)) << c.name;
    EXPECT_EQ(a.nhap, d(c.hapbefore)) << c.name;
    EXPECT_EQ(a.nproratedhapfirst, d(c.proratedfirst)) << c.name;
    EXPECT_EQ(a.nproratedtenantrent, d(c.proratedtenantrent)) << c.name;
    EXPECT_EQ(a.lproratedtenantrentcircle, c.circle) << c.name;
    EXPECT_EQ(a.nprorateduap, d(c.prorateduap)) << c.name;
    EXPECT_EQ(a.nproratedhap, d(c.proratedhap)) << c.name;
}

// Each case gets a new household, so no figure or control value carries over. The stale 999 in
// nuap must be replaced even when no utility payment is due; a step that only writes nuap when
// reimbursing would leave it standing.
TEST(A50058Payments, CertificatesPayTheContractRentLessTheTenantRentProrated) {
    for (const CertificateCase& c : kCertificates) {
        Household h;
        h.housing.store(c.stored);
        Calculator& a = h.calc;
        a.cprogramtype = QStringLiteral("E");
        a.nuap = d("999"); // an earlier household's
        a.nfmr = d("725");
        a.ncontractrent = d(c.contract);
        a.nutilityallowance = d(c.utility);
        a.nttp = d(c.ttp);
        a.neligiblemembers = c.eligible;
        a.ntotalmembers = c.members;
        a.s8cert_recalc();
        expectProgramFigures(a, c, a.n21g);
        EXPECT_EQ(a.n21e, d(c.ttpafter)) << c.name;
        EXPECT_EQ(a.n21a, d("725")) << c.name;
        // n21a carries the fair market rent only while lmovingin is on, as it is in a new
        // calculator. Turning it off and calculating again must clear the 725 already there and
        // not just leave it unwritten.
        a.lmovingin = false;
        a.s8cert_recalc();
        EXPECT_EQ(a.n21a, rt::Decimal()) << c.name;
    }
}

// One voucher household, inputs down to stored and expected figures after it. thirty, ten and
// minimum go into nadjustedmonthlyincome, ntotalmonthlyincome and nminttp; they are set by hand
// because this step takes them as already worked out.
struct VoucherCase {
    const char* name;
    const char* standard;
    bool othersubsidy;
    const char* contract;
    const char* utility;
    const char* thirty;
    const char* ten;
    const char* minimum;
    const char* ttp;
    int eligible, members;
    Stored stored;
    const char* maxsubsidy;
    const char* renttoowner;
    const char* gross;
    const char* ttpafter;
    const char* n22i;
    const char* contribution;
    const char* n22l;
    const char* subsidy;
    const char* n22n;
    const char* proratedhap;
    const char* familyrent;
    const char* uap;
    const char* prorateduap;
};

// First case: the subsidy is at most 800 - 494 = 306, and gross rent 780 less 306 leaves 474 in
// n22i. That is above the ten percent figure 169, so the family contributes 474, the other limit
// is 780 - 474 = 306, and the payment is 306. The family rent is 700 - 306 = 394. Where
// subtraction would go below zero, as with standard 300 less 400, the figure stays at 0.
TEST(A50058Payments, VouchersPayTheSmallestOfSubsidyAndRentToOwner) {
    const VoucherCase cases[] = {
        {"contract rent to owner", "800", false, "700", "80", "494", "169", "25", "494", 4, 4, {},
         "306", "700", "780", "494", "474", "474", "306", "306", "306", "306", "394", "0", "0"},
        {"other subsidy: the payment standard", "800", true, "700", "80", "494", "169", "25", "494", 4, 4, {},
         "306", "800", "880", "494", "574", "574", "306", "306", "306", "306", "494", "0", "0"},
        {"raised to the minimum rent", "800", false, "20", "10", "0", "10", "50", "50", 4, 4, {},
         "800", "20", "30", "30", "50", "50", "0", "0", "0", "0", "20", "0", "0"},
        {"ten percent figure largest", "800", false, "700", "80", "494", "500", "25", "500", 4, 4, {},
         "306", "700", "780", "500", "474", "500", "280", "280", "280", "280", "420", "0", "0"},
        {"half prorated, whole dollars", "800", false, "700", "80", "495", "169", "25", "495", 1, 2, {},
         "305", "700", "780", "495", "475", "475", "305", "305", "305", "153", "547", "152", "0"},
        {"half prorated, cents", "800", false, "700", "80", "495", "169", "25", "495", 1, 2,
         {{"PRORATED_HAP_ROUNDING", ".F."}},
         "305", "700", "780", "495", "475", "475", "305", "305", "305", "152.50", "547.50", "152.50", "0"},
        {"payment above gross rent is lowered", "900", false, "700", "80", "0", "0", "0", "900", 4, 4, {},
         "900", "700", "780", "780", "0", "0", "780", "780", "700", "700", "0", "80", "0"},
        {"subsidy above the standard", "300", false, "700", "80", "400", "0", "0", "400", 4, 4, {},
         "0", "700", "780", "400", "780", "780", "0", "0", "0", "0", "700", "0", "0"},
    };
    // The minimum rent and the ten percent figure act at different places. In the third case n22i
    // is raised to the minimum, 50, although the gross rent is only 30; in the fourth n22i stays
    // 474 and only the contribution goes up to 500. The utility payment is the subsidy less the
    // prorated payment: 780 - 700 = 80, or 305 - 153 = 152 when half is prorated.
    for (const VoucherCase& c : cases) {
        Household h;
        h.housing.store(c.stored);
        Calculator& a = h.calc;
        a.cprogramtype = QStringLiteral("V");
        a.npaymentstandard = d(c.standard);
        a.lothersubsidy = c.othersubsidy;
        a.ncontractrent = d(c.contract);
        a.nutilityallowance = d(c.utility);
        a.nadjustedmonthlyincome = d(c.thirty);
        a.ntotalmonthlyincome = d(c.ten);
        a.nminttp = d(c.minimum);
        a.nttp = d(c.ttp);
        a.neligiblemembers = c.eligible;
        a.ntotalmembers = c.members;
        // Both rents are given a value so that the checks for zero below prove the voucher step
        // clears them. On a new calculator they might pass without the step doing anything.
        a.nmarketrent = a.nbasicrent = d("5");
        a.s8vouchers(); // no unit named: the unit figures stay as set
        EXPECT_EQ(a.nmaximumsubsidy, d(c.maxsubsidy)) << c.name;
        EXPECT_EQ(a.nrenttoowner, d(c.renttoowner)) << c.name;
        EXPECT_EQ(a.ngrossrent, d(c.gross)) << c.name;
        EXPECT_EQ(a.nttp, d(c.ttpafter)) << c.name;
        EXPECT_EQ(a.n22i, d(c.n22i)) << c.name;
        EXPECT_EQ(a.ntotalfamilycontribution, d(c.contribution)) << c.name;
        EXPECT_EQ(a.n22l, d(c.n22l)) << c.name;
        EXPECT_EQ(a.ntotalvouchersubsidy, d(c.subsidy)) << c.name;
        EXPECT_EQ(a.n22n, d(c.n22n)) << c.name;
        EXPECT_EQ(a.nhap, d(c.n22n)) << c.name;
        EXPECT_EQ(a.nproratedhap, d(c.proratedhap)) << c.name;
        EXPECT_EQ(a.nfamilyrent, d(c.familyrent)) << c.name;
        EXPECT_EQ(a.nproratedtenantrent, d(c.familyrent)) << c.name;
        EXPECT_EQ(a.nuap, d(c.uap)) << c.name;
        EXPECT_EQ(a.nprorateduap, d(c.prorateduap)) << c.name;
        EXPECT_EQ(a.nmarketrent, rt::Decimal()) << c.name;
        EXPECT_EQ(a.nbasicrent, rt::Decimal()) << c.name;
    }
}

// No switch is stored here, and where certificates would round to 215 this step keeps 214.50. It
// prorates the tenant payment as gross rent less the prorated payment, 780 - 214.50 = 565.50, then
// takes off the utility allowance for a rent of 485.50. When the allowance is larger, the rent is
// 0 and the difference is paid out: 100 - 500 gives a utility payment of 400.
TEST(A50058Payments, GeneralProrationIsInCentsWhateverTheSwitch) {
    const struct {
        const char* name;
        const char* gross;
        const char* ttp;
        const char* utility;
        int eligible, members;
        const char* hap, *proratedhap, *proratedttp, *tenantrent, *uap;
    } cases[] = {
        {"three of four", "780", "494", "80", 3, 4, "286", "214.50", "565.50", "485.50", "0"},
        {"half", "780", "50", "80", 1, 2, "730", "365", "415", "335", "0"},
        {"utility above the payment", "600", "100", "500", 4, 4, "500", "500", "100", "0", "400"},
        {"payment above gross rent", "600", "700", "50", 4, 4, "0", "0", "600", "550", "0"},
    };
    for (const auto& c : cases) {
        Household h;
        Calculator& a = h.calc;
        a.ngrossrent = d(c.gross);
        a.nttp = d(c.ttp);
        a.nutilityallowance = d(c.utility);
        a.neligiblemembers = c.eligible;
        a.ntotalmembers = c.members;
        a.s8proration();
        EXPECT_EQ(a.nhap, d(c.hap)) << c.name;
        EXPECT_EQ(a.nproratedhap, d(c.proratedhap)) << c.name;
        EXPECT_EQ(a.nproratedttp, d(c.proratedttp)) << c.name;
        EXPECT_EQ(a.nproratedtenantrent, d(c.tenantrent)) << c.name;
        EXPECT_EQ(a.nprorateduap, d(c.uap)) << c.name;
    }
}

// The housing data the program step reads, open in a session of the test's own: the units, the
// lease, the tenant, the program's control rows, the low-rent control row, the update records
// and a waiting-list applicant.
class ProgramData : public ::testing::Test {
protected:
    // Creates the views under the aliases the calculator looks for, with just the fields these
    // tests use. The old folder is saved before the change so that TearDown can restore it, and
    // the change comes before any message is shown because the message title is read from there.
    void SetUp() override {
        // The messages' title is the application's name, from the run tree's string tables.
        folder = rt::fs::currentFolder();
        rt::fs::setCurrentFolder(testpaths::runDir());
        open("v_unit", {{"cid", rt::Type::Character, 6}, {"nutilallow", rt::Type::Numeric, 8, 2},
                        {"lhighcost", rt::Type::Logical}, {"nfairrate", rt::Type::Numeric, 8, 2},
                        {"lothersub", rt::Type::Logical}, {"npaystn", rt::Type::Numeric, 8, 2},
                        {"nbaserent", rt::Type::Numeric, 8, 2}, {"nrehabdebt", rt::Type::Numeric, 8, 2},
                        {"lsro", rt::Type::Logical}, {"lpayagent", rt::Type::Logical}});
        // The values follow the order of the fields above. The two units differ in each field,
        // with the flags off and both rents zero in the first, so a figure read from the wrong
        // row, or left from the other unit, shows up.
        unit({"U00001", 55.0, false, 650.0, false, 700.0, 0.0, 0.0, false, false});
        unit({"U00002", 80.0, true, 725.0, true, 800.0, 400.0, 150.0, true, true});
        open("v_lease", {{"cid", rt::Type::Character, 6}, {"ncontrent", rt::Type::Numeric, 8, 2}});
        lease().appendBlank();
        lease().setValue("cid", rt::Value("L00001"));
        lease().setValue("ncontrent", rt::Value(700.0, 2));
        open("v_tenant", {{"cid", rt::Type::Character, 6}, {"dMoveIn", rt::Type::Date}});
        tenant().appendBlank();
        tenant().setValue("cid", rt::Value("T00001"));
        tenant().setValue("dMoveIn", rt::Value(QDate(2026, 1, 10)));
        open("v_s8prog", {{"ctype", rt::Type::Character, 2}, {"dcurperiod", rt::Type::Date},
                          {"dChkProcDt", rt::Type::Date}});
        // E and V end on the last day of a month, M has no dates at all, and EX has a period
        // ending in the middle of a month. Together they cover the ways a rent effective date is
        // worked out from the program's period.
        program("E", QDate(2026, 3, 31), QDate(2026, 3, 20));
        program("V", QDate(2026, 5, 31), QDate(2026, 5, 20));
        program("M", QDate(), QDate());
        program("EX", QDate(2026, 5, 15), QDate(2026, 3, 1));
        open("v_S8Ctrl", {{"dChkProcDt", rt::Type::Date}});
        cursor("v_S8Ctrl").appendBlank();
        cursor("v_S8Ctrl").setValue("dChkProcDt", rt::Value(QDate(2026, 5, 20)));
        open("v_s8lease", {{"drenteff", rt::Type::Date}});
        cursor("v_s8lease").appendBlank();
        open("v_s8update", {{"cid", rt::Type::Character, 6}, {"ctenantid", rt::Type::Character, 6},
                            {"cleaseid", rt::Type::Character, 6}, {"crectype", rt::Type::Character, 2},
                            {"drenteff", rt::Type::Date}, {"lposted", rt::Type::Logical},
                            {"nttp", rt::Type::Numeric, 8, 2}, {"ntenrent", rt::Type::Numeric, 8, 2},
                            {"nhap", rt::Type::Numeric, 8, 2}, {"nuap", rt::Type::Numeric, 8, 2},
                            {"ncontrent", rt::Type::Numeric, 8, 2}, {"nutilallow", rt::Type::Numeric, 8, 2}});
        open("v_wlApplic", {{"cid", rt::Type::Character, 6}, {"nttp", rt::Type::Numeric, 8, 2}});
        cursor("v_wlApplic").appendBlank();
        open("v_proration", {{"ddate", rt::Type::Date}, {"dfromto", rt::Type::Date},
                             {"cmoveinout", rt::Type::Character, 1}, {"ltransfer", rt::Type::Logical},
                             {"ndays", rt::Type::Numeric, 3, 0}, {"namount", rt::Type::Numeric, 10, 2}});
        // The tenant's view is left selected, and many tests check that it still is after a call.
        // The calculator gets only the aliases; cunitid stays empty, so a test that needs a unit
        // must name it first.
        session.select("v_tenant");
        a.ctenant = QStringLiteral("v_tenant");
        a.cunit = QStringLiteral("v_unit");
        a.clease = QStringLiteral("v_lease");
    }

    // The string tables were loaded from the run folder, so they are released before the old
    // folder comes back, and later tests don't work with tables from this one.
    void TearDown() override {
        releaseStringTables();
        rt::fs::setCurrentFolder(folder);
    }

    void open(const char* alias, const QList<rt::FieldInfo>& fields) {
        session.open(rt::Cursor::create(fields), QString::fromLatin1(alias));
    }
    // The result is dereferenced unchecked, so the alias must be one that SetUp has opened.
    rt::Cursor& cursor(const char* alias) { return *session.cursor(QString::fromLatin1(alias)); }
    rt::Cursor& lease() { return cursor("v_lease"); }
    rt::Cursor& tenant() { return cursor("v_tenant"); }
    // Values are set by position, so the list must match the field order of v_unit. Going back to
    // the top leaves the first unit current, which means U00002 can only be reached by a search.
    void unit(const QList<rt::Value>& values) {
        rt::Cursor& c = cursor("v_unit");
        c.appendBlank();
        for (int i = 0; i < values.size(); ++i) c.setValue(i, values[i]);
        c.goTop();
    }
    // The record pointer stays on the row added last, EX, so a lookup of E or V has to search for
    // its type and can't succeed on the current row by chance.
    void program(const char* type, const QDate& period, const QDate& processed) {
        rt::Cursor& c = cursor("v_s8prog");
        c.appendBlank();
        c.setValue("ctype", rt::Value(type));
        c.setValue("dcurperiod", rt::Value(period));
        c.setValue("dChkProcDt", rt::Value(processed));
    }
    QString selected() const { return session.selected().alias(); }

    QString folder;
    // The order of these members matters. The activation takes the session and makes it the
    // current one for the calculator, so it has to be built after it and destroyed before it;
    // likewise the reference to the calculator can only follow the household that owns it.
    rt::DataSession session;
    rt::DataSession::Activation active{session};
    rt::ui::ScriptedUi ui;
    Household h;
    Calculator& a = h.calc;
};

// The tenant payment is not lowered here: 700 against a gross rent of 630 stays 700, with a tenant
// rent of 620 and no payment, while a certificate would be cut to 630. After proration the tenant
// owes the contract rent less the payment, so 550 with nothing paid. One of three gives 329 / 3 =
// 109.67, rounded to 110.
TEST_F(ProgramData, ModerateRehabilitationKeepsAPaymentAboveGrossRent) {
    // The unit's base rent and debt service, 400 + 150, are the contract rent; its utility
    // allowance is 80.
    const CertificateCase cases[] = {
        {"payment above gross rent stays", "550", "80", "700", 4, 4, {},
         "700", "630", "620", false, "0", "0", "0", "550", false, "0", "0"},
        {"payment within gross rent", "550", "80", "300", 4, 4, {},
         "300", "630", "220", false, "0", "330", "330", "220", false, "0", "330"},
        {"payment below the utility allowance", "550", "80", "30", 1, 2, {},
         "30", "630", "50", true, "50", "550", "275", "275", false, "0", "275"},
        {"half prorated, cents", "550", "80", "301", 1, 2, {{"PRORATED_HAP_ROUNDING", ".F."}},
         "301", "630", "221", false, "0", "329", "164.50", "385.50", false, "0", "164.50"},
        {"half prorated, whole dollars", "550", "80", "301", 1, 2, {},
         "301", "630", "221", false, "0", "329", "165", "385", false, "0", "165"},
        {"one of three, whole dollars", "550", "80", "301", 1, 3, {},
         "301", "630", "221", false, "0", "329", "110", "440", false, "0", "110"},
        {"none eligible", "550", "80", "301", 0, 3, {},
         "301", "630", "221", false, "0", "329", "0", "550", false, "0", "0"},
    };
    for (const CertificateCase& c : cases) {
        Household m;
        m.housing.store(c.stored);
        Calculator& r = m.calc;
        r.cprogramtype = QStringLiteral("M");
        r.cunit = QStringLiteral("v_unit");
        r.cunitid = QStringLiteral("U00002");
        r.nuap = d("999");
        // The contract rent starts at a wrong value because this program must replace it with the
        // unit's base rent plus debt service. The unit is found through the alias in the fixture's
        // session, although the calculator is a new one for each case.
        r.ncontractrent = d("1");
        r.nttp = d(c.ttp);
        r.neligiblemembers = c.eligible;
        r.ntotalmembers = c.members;
        r.s8modrehab();
        EXPECT_EQ(r.ncontractrent, d(c.contract)) << c.name;
        expectProgramFigures(r, c, r.n23g);
        EXPECT_EQ(r.n23e, d(c.ttp)) << c.name;
    }
}

// The second unit is read first and the first one after it, so the later half also proves that
// flags are switched off again and that amounts go back to zero, not just that true values are
// picked up.
TEST_F(ProgramData, UnitFiguresComeFromTheUnitsRow) {
    a.cunitid = QStringLiteral("U00002");
    a.getunitinfo();
    EXPECT_EQ(a.nutilityallowance, d("80"));
    EXPECT_TRUE(a.lhighcostutility);
    EXPECT_EQ(a.nfmr, d("725"));
    EXPECT_TRUE(a.lothersubsidy);
    EXPECT_EQ(a.npaymentstandard, d("800"));
    EXPECT_EQ(a.nbaserent, d("400"));
    EXPECT_EQ(a.nrehabdebtservice, d("150"));
    EXPECT_TRUE(a.lsroforhomeless);
    EXPECT_TRUE(a.lpaychecktoagent);
    EXPECT_EQ(selected(), "v_tenant");
    EXPECT_TRUE(ui.waitWindow.shown().isEmpty());

    a.cunitid = QStringLiteral("U00001");
    a.getunitinfo();
    EXPECT_EQ(a.nutilityallowance, d("55"));
    EXPECT_FALSE(a.lhighcostutility || a.lothersubsidy || a.lsroforhomeless || a.lpaychecktoagent);
    EXPECT_EQ(a.nbaserent, rt::Decimal());
}

// A failed search must leave the figures as they were, so two are set beforehand. The message is
// shown without noWait, so it waits for the user.
TEST_F(ProgramData, AUnitNotFoundSaysSoAndChangesNothing) {
    a.nutilityallowance = d("12");
    a.lothersubsidy = true;
    a.cunitid = QStringLiteral("U00009");
    a.getunitinfo();
    ASSERT_EQ(ui.waitWindow.shown().size(), 1);
    EXPECT_EQ(ui.waitWindow.shown().first().text, "Unit NOT found !!");
    EXPECT_FALSE(ui.waitWindow.shown().first().options.noWait);
    EXPECT_EQ(a.nutilityallowance, d("12"));
    EXPECT_TRUE(a.lothersubsidy);
    EXPECT_EQ(selected(), "v_tenant");

    // Without a unit key nothing is searched.
    a.cunitid.clear();
    // An empty key is not the same as one that isn't found: the count of messages stays at 1, so
    // no second message appears.
    a.getunitinfo();
    EXPECT_EQ(ui.waitWindow.shown().size(), 1);
}

// The order is that of the form: the contract rent is read first, 700 from the lease, and the
// payment step then builds on it. Utility allowance and fair market rent come from the unit,
// giving 780 gross and 780 - 494 = 286.
TEST_F(ProgramData, CertificatesReadTheUnitAndTheLease) {
    a.cprogramtype = QStringLiteral("E");
    a.cunitid = QStringLiteral("U00002");
    a.getcontractrent();
    EXPECT_EQ(a.ncontractrent, d("700"));
    a.nttp = d("494");
    a.neligiblemembers = a.ntotalmembers = 2;
    a.gethapuap();
    EXPECT_EQ(a.ngrossrent, d("780"));
    EXPECT_EQ(a.n21a, d("725"));
    EXPECT_EQ(a.nhap, d("286"));
    EXPECT_EQ(a.getcontainer(), QVariant(QStringLiteral("cntHapUapCertificates")));
    EXPECT_EQ(selected(), "v_tenant");
}

// The owning form: it counts its refreshes.
class Form : public QObject {
    Q_OBJECT
public:
    // The calculator knows its form only as a QObject, so the method must be invokable by name and
    // take one string. This is also why the file includes its own moc output at the end.
    Q_INVOKABLE void refreshform(const QString&) { ++refreshed; }
    int refreshed = 0;
};

// All cases use the first unit. E pays 700 + 55 - 494 = 261 and V pays 700 - 394 = 306. M takes
// its contract rent from the unit, which is 0, so the gross rent is 55 and nothing is paid. LR and
// X have no payment step and keep the earlier 9, but the form is refreshed once all the same.
TEST_F(ProgramData, ThePaymentStepOfTheProgramTypeThenTheFormIsRefreshed) {
    const struct {
        const char* type;
        const char* container; // nullptr: false
        const char* hap;
    } cases[] = {
        {"E", "cntHapUapCertificates", "261"},
        {"V", "cntHapUapVouchers", "306"},
        {"M", "cntHapUapModRehab", "0"},
        {"LR", nullptr, "9"},
        {"X", nullptr, "9"},
    };
    for (const auto& c : cases) {
        Form form;
        Housing housing;
        // The calculator is declared after the form and the housing it is given, so it is
        // destroyed before either of them.
        Calculator calc(housing, &form);
        calc.ctenant = a.ctenant;
        calc.cunit = a.cunit;
        calc.cunitid = QStringLiteral("U00001");
        calc.cprogramtype = QString::fromLatin1(c.type);
        calc.ncontractrent = d("700");
        calc.nadjustedmonthlyincome = d("394");
        calc.nttp = d("494");
        calc.nhap = d("9");
        calc.neligiblemembers = calc.ntotalmembers = 1;
        // Called by name through the meta-object, which works only while gethapuap stays a slot or
        // an invokable method.
        ASSERT_TRUE(QMetaObject::invokeMethod(&calc, "gethapuap")) << c.type;
        EXPECT_EQ(form.refreshed, 1) << c.type;
        EXPECT_EQ(calc.nhap, d(c.hap)) << c.type;
        EXPECT_EQ(calc.getcontainer(), c.container ? QVariant(QString::fromLatin1(c.container)) : QVariant(false))
            << c.type;
    }
}

// The movein field is the argument of the call, not the date in the tenant's row. The tenant's own
// date is what a rent date may not precede; the argument can only push the ideal date later.
struct RentDateCase {
    const char* name;
    const char* program;
    QDate renteff;
    QDate movein; // the argument
    bool check, replace;
    bool passes;
    const char* message; // nullptr: none
    QDate after;         // the lease's date afterwards
};

// The ideal date is the first of the month after the period: 31 May gives 1 June, and 15 May does
// too. A later move-in argument moves it on, 1 July staying 1 July and 15 July becoming 1 August.
// For LR it is the first of the second month after the processing, 20 May giving 1 July, and the
// argument is ignored. A failed check stops at its first message and replaces nothing. Replacing
// can also move a date back, as from 1 May to 1 April.
TEST_F(ProgramData, RentEffectiveDateIsCheckedAndReplacedByTheIdealDate) {
    // V: period 31 May, checks processed 20 May; LR: checks processed 20 May; tenant moved in
    // 10 January; E: period 31 March, processed 20 March; M: no current period.
    const RentDateCase cases[] = {
        {"the ideal date passes", "V", QDate(2026, 6, 1), QDate(), true, true, true, nullptr, QDate(2026, 6, 1)},
        {"a later first of a month passes", "V", QDate(2026, 8, 1), QDate(), true, false, true, nullptr,
         QDate(2026, 8, 1)},
        {"before the move-in date, that message alone", "V", QDate(2025, 12, 1), QDate(), true, true, false,
         "Move-in date is 01/10/26. Rent Effective date CANNOT be prior to the date tenant was moved in.",
         QDate(2025, 12, 1)},
        {"on the last check processing", "V", QDate(2026, 5, 20), QDate(), true, true, false,
         "Checks were last processed on 05/20/26. Rent Effective date CANNOT be on or before this date.",
         QDate(2026, 5, 20)},
        {"not the first of a month", "V", QDate(2026, 6, 15), QDate(), true, true, false,
         "Rent Effective date should be the first day of the month.", QDate(2026, 6, 15)},
        {"move-in on the first after the ideal date", "V", QDate(2026, 6, 1), QDate(2026, 7, 1), true, true, false,
         "Ideal Rent Effective date for the tenant is 07/01/26. The date you entered CANNOT be less than this.",
         QDate(2026, 6, 1)},
        {"move-in on the 15th", "V", QDate(2026, 7, 1), QDate(2026, 7, 15), true, true, false,
         "Ideal Rent Effective date for the tenant is 08/01/26. The date you entered CANNOT be less than this.",
         QDate(2026, 7, 1)},
        {"move-in on the 15th, replaced unchecked", "V", QDate(2026, 7, 1), QDate(2026, 7, 15), false, true, true,
         nullptr, QDate(2026, 8, 1)},
        {"move-in before the ideal date plays no part", "V", QDate(2026, 6, 1), QDate(2026, 3, 15), true, true, true,
         nullptr, QDate(2026, 6, 1)},
        {"period on the 31st", "E", QDate(2026, 5, 1), QDate(), false, true, true, nullptr, QDate(2026, 4, 1)},
        {"period in the middle of the month", "EX", QDate(2026, 5, 1), QDate(), true, true, false,
         "Ideal Rent Effective date for the tenant is 06/01/26. The date you entered CANNOT be less than this.",
         QDate(2026, 5, 1)},
        {"period in the middle of the month, replaced", "EX", QDate(2026, 5, 1), QDate(), false, true, true,
         nullptr, QDate(2026, 6, 1)},
        {"low rent: the second month after the processing", "LR", QDate(2026, 6, 1), QDate(2026, 9, 15), true, true,
         false, "Ideal Rent Effective date for the tenant is 07/01/26. The date you entered CANNOT be less than this.",
         QDate(2026, 6, 1)},
        {"low rent replaced", "LR", QDate(2026, 6, 1), QDate(2026, 9, 15), false, true, true, nullptr,
         QDate(2026, 7, 1)},
        {"no current period: no ideal date to check or put", "M", QDate(2026, 2, 1), QDate(), true, true, true,
         nullptr, QDate(2026, 2, 1)},
    };
    for (const RentDateCase& c : cases) {
        // A new scripted interface for each case starts with no messages, so the count of one
        // below belongs to this case alone.
        rt::ui::ScriptedUi shown;
        cursor("v_s8lease").setValue("drenteff", rt::Value(c.renteff));
        a.cprogramtype = QString::fromLatin1(c.program);
        EXPECT_EQ(a.checkandreplrenteffdate(c.check, c.replace, c.movein), c.passes) << c.name;
        if (c.message) {
            ASSERT_EQ(shown.messageBox.shown().size(), 1) << c.name;
            EXPECT_EQ(shown.messageBox.last().text, c.message) << c.name;
            EXPECT_EQ(shown.messageBox.last().style, 16) << c.name;
            EXPECT_EQ(shown.messageBox.last().title, "QV Traffic Safety Benefits") << c.name;
        } else {
            EXPECT_TRUE(shown.messageBox.shown().isEmpty()) << c.name << ": " << shown.messageBox.last().text.toStdString();
        }
        EXPECT_EQ(cursor("v_s8lease").value("drenteff").toDate(), c.after) << c.name;
        EXPECT_EQ(selected(), "v_tenant") << c.name;
    }
}

// The five calls add five records, and the figures are written as the calculator holds them,
// without being worked out again: the M record still has the voucher amounts. A date given wins
// over the program's period; otherwise the period's 31 May gives 1 June, and with no period the
// first of the month after today is used.
TEST_F(ProgramData, UpdateRecordIsDatedByTheProgramsPeriodOrTheDateGiven) {
    a.cprogramtype = QStringLiteral("V");
    a.nttp = d("494");
    a.nhap = d("306");
    a.nuap = d("12.50");
    a.ntenantrent = d("188");
    a.ncontractrent = d("700");
    a.nutilityallowance = d("80");
    a.dos8update();
    a.dos8update(true);
    a.dos8update(true, QDate(2026, 9, 1));
    a.dos8update(false, QDate(2026, 10, 1), QStringLiteral("IR"));
    a.cprogramtype = QStringLiteral("M"); // no current period: after this month
    a.dos8update(false);
    rt::Cursor& update = cursor("v_s8update");
    ASSERT_EQ(update.recCount(), 5);
    const struct {
        QDate date;
        bool posted;
        const char* rectype;
    } rows[] = {{QDate(2026, 6, 1), false, ""},
                {QDate(2026, 6, 1), true, ""},
                {QDate(2026, 9, 1), true, ""},
                {QDate(2026, 10, 1), false, "IR"},
                {QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).addMonths(1), false, ""}};
    // Character fields are filled with blanks to their width, so the texts are trimmed before
    // comparing. The tenant and lease keys come from the current rows of the views named in
    // ctenant and clease.
    for (int i = 0; i < 5; ++i) {
        update.go(i + 1);
        EXPECT_EQ(update.value("drenteff").toDate(), rows[i].date) << i;
        EXPECT_EQ(update.value("lposted").toBool(), rows[i].posted) << i;
        EXPECT_EQ(update.value("crectype").toString().trimmed(), rows[i].rectype) << i;
        EXPECT_EQ(update.value("ctenantid").toString().trimmed(), "T00001") << i;
        EXPECT_EQ(rt::decimalOf(update.value("nttp")), d("494")) << i;
        EXPECT_EQ(rt::decimalOf(update.value("nhap")), d("306")) << i;
        EXPECT_EQ(rt::decimalOf(update.value("nuap")), d("12.50")) << i;
        EXPECT_EQ(rt::decimalOf(update.value("ntenrent")), d("188")) << i;
        EXPECT_EQ(rt::decimalOf(update.value("ncontrent")), d("700")) << i;
        EXPECT_EQ(rt::decimalOf(update.value("nutilallow")), d("80")) << i;
        EXPECT_EQ(update.value("cleaseid").toString().trimmed(), "L00001") << i;
    }
    EXPECT_EQ(selected(), "v_tenant");
}

// Moving in counts the day itself and the rest of the month: 30 - 16 + 1 = 15 days, so 600 × 15/30
// = 300. Moving out counts the days up to and including the date, 10 of 30 giving 200. The month's
// real length is used, so February 2028 has 29 days, and 100 / 31 is rounded to 3.23.
TEST_F(ProgramData, ProrationRecordsTakeTheDaysOfTheMonth) {
    const struct {
        const char* name;
        QDate date;
        const char* amount;
        const char* kind;
        int days;
        const char* share; // nullptr: no record
    } cases[] = {
        {"moving in on the 16th", QDate(2026, 6, 16), "600", "I", 15, "300"},
        {"moving in on the first", QDate(2026, 6, 1), "600", "i", 30, "600"},
        {"moving out on the 10th", QDate(2026, 6, 10), "600", "O", 10, "200"},
        {"a third of a cent rounds", QDate(2026, 7, 1), "100", "O", 1, "3.23"},
        {"February of a leap year", QDate(2028, 2, 15), "290", "I", 15, "150"},
        {"neither in nor out", QDate(2026, 6, 10), "600", "X", 0, nullptr},
    };
    rt::Cursor& records = cursor("v_proration");
    for (const auto& c : cases) {
        const int before = records.recCount();
        a.calcproration(QStringLiteral("v_proration"), c.date, d(c.amount), QString::fromLatin1(c.kind),
                        QDate(2026, 12, 31), true);
        if (!c.share) {
            EXPECT_EQ(records.recCount(), before) << c.name;
            continue;
        }
        ASSERT_EQ(records.recCount(), before + 1) << c.name;
        records.goBottom();
        EXPECT_EQ(records.value("ddate").toDate(), c.date) << c.name;
        EXPECT_EQ(records.value("dfromto").toDate(), QDate(2026, 12, 31)) << c.name;
        // The kind is accepted in either case but stored as a capital: "i" is saved as "I".
        EXPECT_EQ(records.value("cmoveinout").toString(), QString::fromLatin1(c.kind).toUpper()) << c.name;
        EXPECT_TRUE(records.value("ltransfer").toBool()) << c.name;
        EXPECT_EQ(records.value("ndays").toInt(), c.days) << c.name;
        EXPECT_EQ(rt::decimalOf(records.value("namount")), d(c.share)) << c.name;
    }
}

// Only the total tenant payment is checked on the applicant's row. The work area is checked as
// well, because the update goes to a view other than the selected one.
TEST_F(ProgramData, WaitingListApplicantTakesTheTotalTenantPayment) {
    a.nttp = d("312.75");
    a.dowlupdate();
    EXPECT_EQ(rt::decimalOf(cursor("v_wlApplic").value("nttp")), d("312.75"));
    EXPECT_EQ(selected(), "v_tenant");
}

// Names are matched without regard to case, and a decimal comes back as currency, which is held in
// ten-thousandths: 494 is 4940000. An unknown name gives null and no error, so a mistyped name has
// to be noticed by the caller.
TEST(A50058Payments, FiguresAreReadByName) {
    Household h;
    Calculator& a = h.calc;
    a.nttp = d("494");
    a.lutilityreembursement = true;
    a.cprogramtype = QStringLiteral("V");
    a.neligiblemembers = 3;
    a.dcertificationdate = QDate(2026, 6, 1);
    EXPECT_EQ(a.property("nttp").value<rt::Decimal>(), d("494"));
    EXPECT_EQ(a.figure("NTTP"), rt::Value::currency(4940000));
    EXPECT_EQ(a.figure("lutilityreembursement"), rt::Value(true));
    EXPECT_EQ(a.figure("cprogramtype").toString(), "V");
    EXPECT_EQ(a.figure("neligiblemembers").toInt(), 3);
    EXPECT_EQ(a.figure("dcertificationdate").toDate(), QDate(2026, 6, 1));
    EXPECT_TRUE(a.figure("nosuchfigure").isNull());
    EXPECT_TRUE(a.figure("cversion").isNull()); // the base's, not a figure
    // setProperty returns true only for a declared property; for an unknown name Qt would add a
    // dynamic one and return false. The assertion therefore proves that ncontractrent is declared
    // and can be written with a decimal.
    ASSERT_TRUE(a.setProperty("ncontractrent", QVariant::fromValue(d("700"))));
    EXPECT_EQ(a.ncontractrent, d("700"));
    const QStringList names = a.figurenames();
    for (const char* name : {"n3f", "nttp", "n22n", "nproratedhap", "lproratedtenantrentcircle", "ctenant"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

} // namespace

#include "payments_test.moc"
