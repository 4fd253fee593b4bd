// The calculator over the housing database itself: the installation's control values and code
// list as the sample database holds them (and as a user changes them), the tenant's welfare
// rent, and one household worked from its members to its housing assistance payment.
#include "housing/a50058/samplehouseholds.h"

using namespace households;

namespace {

class SampleDatabase : public SampleHouseholds {
protected:
    // Stores a control value in the database copy, as the control values form saves it.
    void store(const char* key, const char* value) {
        auto st = tarvo->connection().prepare(QStringLiteral("UPDATE S8CONT SET cvalue = ? WHERE cvar = ?"));
        st->bind(1, rt::Value(QString::fromLatin1(value)));
        st->bind(2, rt::Value(QString::fromLatin1(key)));
        st->execute();
        ASSERT_EQ(st->changes(), 1) << key;
    }
};

TEST_F(SampleDatabase, ControlValuesAreTheStoredTexts) {
    EXPECT_EQ(housing->getcontrolvalue("PRORATED_HAP_ROUNDING", ".T."), ".F.");
    EXPECT_EQ(housing->getcontrolvalue("TTP_ROUND_FLAG", ".F."), ".T.");
    EXPECT_EQ(housing->getcontrolvalue("PASSBOOK_RATE", "1"), "3.25");
    EXPECT_EQ(housing->getcontrolvalue("NO_SUCH_KEY", "dflt"), "dflt");
    EXPECT_EQ(housing->getcontrolvalue("passbook_rate", "1"), "1"); // names are exact
    // A change is read at the next call.
    store("PASSBOOK_RATE", "2.5");
    EXPECT_EQ(housing->getcontrolvalue("PASSBOOK_RATE", "1"), "2.5");
}

TEST_F(SampleDatabase, ASwitchIsOnOnlyForExactlyDotTDot) {
    const struct {
        const char* stored;
        const char* ttp;
    } cases[] = {{".T.", "494"}, {".F.", "493.63"}, {".t.", "493.63"}, {" .T.", "493.63"}, {"T", "493.63"}, {"", "493.63"}};
    for (const auto& c : cases) {
        store("TTP_ROUND_FLAG", c.stored);
        store("30_PERCENT_INCOME_ROUND", ".F.");
        calc->cprogramtype = QStringLiteral("V");
        calc->ntotalincome = d("20225");
        calc->nelderlyallowance = d("480");
        calc->calcttp();
        EXPECT_EQ(calc->nttp, d(c.ttp)) << "stored \"" << c.stored << '"';
    }
}

TEST_F(SampleDatabase, TheCodeListIsQueriedForTheTypeAskedEachTime) {
    const QList<a50058code> minimum = housing->codelist("MINIMUM_RENT");
    ASSERT_EQ(minimum.size(), 4);
    EXPECT_EQ(minimum[0].ccode, "E");
    EXPECT_EQ(minimum[0].ndesc, d("25"));
    EXPECT_EQ(minimum[3].ccode, "LR");
    EXPECT_EQ(minimum[3].ndesc, d("50"));
    const QList<a50058code> sex = housing->codelist("SEX");
    ASSERT_FALSE(sex.isEmpty());
    for (const a50058code& row : sex) EXPECT_TRUE(row.ccode == "M" || row.ccode == "F") << row.ccode.toStdString();
    // After another type the minimum rents are found again.
    const struct {
        const char* program;
        const char* minimum;
    } cases[] = {{"V", "50"}, {"E", "25"}, {"M", "25"}, {"LR", "50"}, {"X", "0"}};
    for (const auto& c : cases) {
        housing->codelist("SEX");
        calc->cprogramtype = QString::fromLatin1(c.program);
        calc->ntotalincome = d("120");
        calc->calcttp();
        EXPECT_EQ(calc->nminttp, d(c.minimum)) << c.program;
        EXPECT_EQ(calc->nttp, std::max(d(c.minimum), d("3"))) << c.program;
    }
}

TEST_F(SampleDatabase, WelfareRentIsTheTenantsRow) {
    household("000004");
    EXPECT_EQ(housing->welfarerent("v_tenant"), d("300"));
    calc->cprogramtype = QStringLiteral("V");
    calc->calcttp();
    EXPECT_EQ(calc->nmonthlywelfare, d("300"));
    EXPECT_EQ(calc->nttp, d("300"));
    household("000001");
    EXPECT_EQ(housing->welfarerent("v_tenant"), rt::Decimal());
    EXPECT_EQ(housing->welfarerent("notopen"), rt::Decimal());
}

TEST_F(SampleDatabase, AModerateRehabilitationHouseholdFromItsMembersToItsPayment) {
    household("000003");
    lease("000003");
    calc->dataset.emplace();
    calc->hudcalc();
    // The member's income as the data set has it: SSI 9600 and general assistance 1200.
    calc->n3f = calc->dataset->lamemberdetails(1, 9).number();
    EXPECT_EQ(calc->n3f, d("10800"));
    calc->nelderlyallowance = d("400");
    calc->ntotalmembers = calc->neligiblemembers = 1;
    calc->additionalassetcalc();
    calc->recalcmedical();
    calc->calchandicapcost();
    calc->calcttp();
    calc->getcontractrent();
    calc->gethapuap();
    EXPECT_EQ(calc->ntotalincome, d("10800"));
    EXPECT_EQ(calc->nadjustedanualincome, d("10400"));
    EXPECT_EQ(calc->nadjustedmonthlyincome, d("260"));
    EXPECT_EQ(calc->ntotalmonthlyincome, d("90"));
    EXPECT_EQ(calc->nminttp, d("25"));
    EXPECT_EQ(calc->nttp, d("260"));
    EXPECT_EQ(calc->ncontractrent, d("505")); // base rent 410 and debt service 95
    EXPECT_EQ(calc->nutilityallowance, d("35"));
    EXPECT_EQ(calc->ngrossrent, d("540"));
    EXPECT_EQ(calc->ntenantrent, d("225"));
    EXPECT_EQ(calc->n23g, d("280"));
    EXPECT_EQ(calc->nproratedhap, d("280"));
    EXPECT_EQ(calc->nhap, d("280"));
    EXPECT_TRUE(calc->lsroforhomeless);
}

} // namespace
