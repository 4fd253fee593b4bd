// The household's 50058 figures, worked step by step as the 50058 form runs them, with the
// installation's control values given as a table of stored texts.
#include "housing/a50058/calculator.h"

#include <QMetaObject>

using namespace calc50058;

namespace {

// One row of the asset step: the texts before stored are set on the calculator, those after it are
// the expected results. Figures are kept as text and parsed by d().
struct AssetCase {
    const char* name;
    const char* assets;
    const char* additional;
    const char* actualincome;
    const char* n3f;
    Stored stored;
    const char* netassets;
    const char* rate;
    // Expected to equal the actual asset income once net assets exceed 5000, and to be 0 at or
    // below that, even where actual income was given.
    const char* n4d;
    const char* imputed;
    // Checked against two members, nextraimputedincome and n4, which must agree after the step.
    const char* n4;
    const char* totalincome;
};

// Net assets are the total plus the additional value, and the limit is exclusive: 4000 + 1000
// imputes nothing, 5000 + 0.01 does. Above it, only the part of the imputed income that exceeds
// the actual income is added to n3f: 12000 at 2.5 % is 300, less 100 actual leaves 200, and 15000
// becomes 15200. Where the actual income is larger, as 200 against 163, nothing is added. The
// stored text matters to the letter: with nothing stored 18325.25 becomes 18325, while a
// lower-case .t. leaves the cents.
TEST(A50058, AssetStepImputesIncomeAboveFiveThousandOnly) {
    const AssetCase cases[] = {
        {"exactly 5000 imputes nothing", "4000", "1000", "50", "20000.50", {},
         "0", "0", "0", "0", "0", "20001"},
        {"exactly 5000, income not rounded", "4000", "1000", "50", "20000.50",
         {{"MONTHLY_INCOME_ROUND", ".F."}}, "0", "0", "0", "0", "0", "20000.50"},
        {"just above, actual income covers it", "5000.01", "0", "200", "20000", {},
         "5000.01", "3.25", "200", "163", "0", "20000"},
        {"just above, actual income short of it", "5000", "0.01", "100", "20000", {},
         "5000.01", "3.25", "100", "163", "63", "20063"},
        {"default rate on 10000", "10000", "0", "0", "18000.25", {},
         "10000", "3.25", "0", "325", "325", "18325"},
        {"income as computed", "10000", "0", "0", "18000.25", {{"MONTHLY_INCOME_ROUND", ".t."}},
         "10000", "3.25", "0", "325", "325", "18325.25"},
        {"stored rate", "12000", "0", "100", "15000", {{"PASSBOOK_RATE", "2.5"}},
         "12000", "2.5", "100", "300", "200", "15200"},
    };
    for (const AssetCase& c : cases) {
        Household h;
        h.housing.store(c.stored);
        Calculator& a = h.calc;
        // What an earlier household left behind.
        a.npassbookrate = a.n4 = a.nimputedassetincome = a.n4d = a.nextraimputedincome = d("9");
        a.ntotalassets = d(c.assets);
        a.nadditionalassetvalue = d(c.additional);
        a.ntotalassetincome = d(c.actualincome);
        a.n3f = d(c.n3f);
        // The 9s set above must all be overwritten, also on the path that imputes nothing; a
        // result left untouched would show up as 9.
        a.additionalassetcalc();
        EXPECT_EQ(a.nnetfamilyassets, d(c.netassets)) << c.name;
        EXPECT_EQ(a.npassbookrate, d(c.rate)) << c.name;
        EXPECT_EQ(a.n4d, d(c.n4d)) << c.name;
        EXPECT_EQ(a.nimputedassetincome, d(c.imputed)) << c.name;
        EXPECT_EQ(a.nextraimputedincome, d(c.n4)) << c.name;
        EXPECT_EQ(a.n4, d(c.n4)) << c.name;
        EXPECT_EQ(a.ntotalincome, d(c.totalincome)) << c.name;
    }
}

// One row of the imputing step taken alone; the net assets, rate and n4d that
// additionalassetcalc() would have worked out are given directly.
struct ImputedCase {
    const char* name;
    const char* netassets;
    const char* rate;
    const char* n4d;
    Stored stored;
    const char* imputed;
    const char* n4;
    const char* totalincome;
};

// The two roundings must stay in this order: 324.495 rounded straight to dollars would be 324, but
// by way of 324.50 it becomes 325. The actual income is then compared with the rounded figure, so
// 325 against 325 adds nothing and 324.99 against 325.00 adds one cent.
TEST(A50058, ImputedIncomeIsRoundedToCentsThenToDollarsWhenSwitchedSo) {
    const ImputedCase cases[] = {
        // 32449.50 at 1 % is 324.495: cents 324.50, then 325.
        {"cents then dollars", "32449.50", "1", "0", {}, "325", "325", "10325"},
        {"cents only", "32449.50", "1", "0", {{"IMPUTED_INCOME_ROUNDING", ".F."}},
         "324.50", "324.50", "10324.50"},
        {"any other text is off", "32449.50", "1", "0", {{"IMPUTED_INCOME_ROUNDING", "T"}},
         "324.50", "324.50", "10324.50"},
        {"actual income equal to it", "10000", "3.25", "325", {}, "325", "0", "10000"},
        {"actual income just short", "10000", "3.25", "324.99", {{"IMPUTED_INCOME_ROUNDING", ".F."}},
         "325.00", "0.01", "10000.01"},
    };
    for (const ImputedCase& c : cases) {
        Household h;
        h.housing.store(c.stored);
        Calculator& a = h.calc;
        a.n3f = d("10000");
        a.nnetfamilyassets = d(c.netassets);
        a.npassbookrate = d(c.rate);
        a.n4d = d(c.n4d);
        // Total income is rebuilt from n3f plus the extra imputed income, so 10000 and 325 give
        // 10325.
        a.calcimputedincome();
        EXPECT_EQ(a.nimputedassetincome, d(c.imputed)) << c.name;
        EXPECT_EQ(a.nextraimputedincome, d(c.n4)) << c.name;
        EXPECT_EQ(a.n4, d(c.n4)) << c.name;
        EXPECT_EQ(a.ntotalincome, d(c.totalincome)) << c.name;
    }
}

// One row of the medical step: priorcost is the standard already on the calculator before the
// call, cost the standard expected after it.
struct MedicalCase {
    const char* name;
    bool domedical;
    // Matters only when the calculation is not asked for: a nonzero standard is worked out again,
    // while a zero one stays 0.
    const char* priorcost;
    const char* totalincome;
    const char* medicalcare;
    Stored stored;
    const char* cost;
    const char* allowance;
};

// The standard is 3 % of total income, and the allowance is what the expenses exceed it by, never
// below 0. For 20225 it is 606.75, rounded to 607, so expenses of 1000 allow 393 and expenses of
// 500 allow nothing. With rounding switched off, the cents carry through to the allowance: 1000 -
// 606.75 = 393.25.
TEST(A50058, MedicalStepComputesTheStandardAndTheAllowance) {
    const MedicalCase cases[] = {
        {"standard in dollars", true, "0", "20225", "1000", {}, "607", "393"},
        {"standard in cents", true, "0", "20225", "1000", {{"MEDI_COST_STD_ROUNDING", ".F."}},
         "606.75", "393.25"},
        {"half a dollar goes up", true, "0", "20050", "1000", {}, "602", "398"},
        {"expenses below the standard", true, "0", "20225", "500", {}, "607", "0"},
        {"not asked and no standard yet", false, "0", "20225", "1000", {}, "0", "150"},
        {"not asked, standard recomputed", false, "1", "20225", "1000", {}, "607", "150"},
    };
    for (const MedicalCase& c : cases) {
        Household h;
        h.housing.store(c.stored);
        Calculator& a = h.calc;
        a.ldomedicalcalc = c.domedical;
        a.nmedicalcost = d(c.priorcost);
        a.ntotalincome = d(c.totalincome);
        a.nmedicalcostfactor = d("0.03");
        a.ntotalmedicalcare = d(c.medicalcare);
        // A starting allowance that no calculated row expects: 150 may survive only in the rows
        // where the calculation was not asked for.
        a.nmedicalallowance = d("150");
        a.recalcmedical();
        EXPECT_EQ(a.nmedicalcost, d(c.cost)) << c.name;
        EXPECT_EQ(a.nmedicalallowance, d(c.allowance)) << c.name;
    }
}

// One row of the handicap step: attendant to domedical are inputs, cost to assistance the six
// figures expected afterwards.
struct HandicapCase {
    const char* name;
    const char* attendant;
    const char* medicalcare;
    const char* medicalallowance;
    bool domedical;
    const char* cost;
    const char* deductable;
    const char* assist;
    const char* allowance;
    // The medical expenses less whatever part of the standard the attendant costs did not use up;
    // it has no floor and can go negative.
    const char* corrected;
    const char* assistance;
};

// Attendant costs meet the standard first. Costs of 2000 leave 1400 deductable, the limit cuts
// that to 1000, and 300 of medical expenses bring the assistance to 1300, or 1250 once a medical
// allowance of 50 is taken off. Costs of 500 fall 100 short, so the expenses shrink from 300 to
// 200. Costs of exactly 600 deduct nothing, yet ntotalhandicappedassist keeps its 1000, unlike in
// the row below the standard. Costs of 200 with expenses of 100 end at -300.
TEST(A50058, HandicapStepWorksFromTheAttendantCosts) {
    // Total income 20000 at 3 %: a medical cost standard of 600; the assistance limit is 1000.
    const HandicapCase cases[] = {
        {"costs above the standard", "2000", "300", "0", false,
         "600", "1400", "1000", "1000", "300", "1300"},
        {"costs above, allowance within the limit", "1200", "300", "0", false,
         "600", "600", "1000", "600", "300", "900"},
        {"medical allowance subtracted", "2000", "300", "50", true,
         "600", "1400", "1000", "1000", "300", "1250"},
        {"costs below the standard", "500", "300", "0", false,
         "600", "0", "0", "0", "200", "200"},
        {"costs equal to the standard", "600", "300", "0", false,
         "600", "0", "1000", "0", "300", "300"},
        {"standard above costs and expenses", "200", "100", "0", false,
         "600", "0", "0", "0", "-300", "-300"},
        {"no costs, medical not asked", "0", "300", "50", false,
         "0", "0", "0", "0", "0", "0"},
        {"no costs, medical asked", "0", "300", "50", true,
         "555", "0", "0", "0", "0", "0"},
    };
    for (const HandicapCase& c : cases) {
        Household h;
        Calculator& a = h.calc;
        a.ntotalincome = d("20000");
        a.nmedicalcostfactor = d("0.03");
        a.ntotalhandicapped = d("1000");
        // Differs from the 600 the step works out, so the rows without attendant costs show
        // whether the old standard was kept (555, medical asked) or cleared (0, not asked).
        a.nmedicalcost = d("555");
        // These are results of the step; starting them at 7 proves that an expected 0 was really
        // written.
        a.ndeductablecosts = a.ntotalhandicappedassist = a.nhandicapallowance =
            a.ncorrectedmedical = a.nhandicapassistance = d("7");
        a.nyearlyattendantcost = d(c.attendant);
        a.ntotalmedicalcare = d(c.medicalcare);
        a.nmedicalallowance = d(c.medicalallowance);
        a.ldomedicalcalc = c.domedical;
        a.calchandicapcost();
        EXPECT_EQ(a.nmedicalcost, d(c.cost)) << c.name;
        EXPECT_EQ(a.ndeductablecosts, d(c.deductable)) << c.name;
        EXPECT_EQ(a.ntotalhandicappedassist, d(c.assist)) << c.name;
        EXPECT_EQ(a.nhandicapallowance, d(c.allowance)) << c.name;
        EXPECT_EQ(a.ncorrectedmedical, d(c.corrected)) << c.name;
        EXPECT_EQ(a.nhandicapassistance, d(c.assistance)) << c.name;
    }
}

// One row of the payment step: income, allowances, welfare rent and program go in, and the figures
// from totalallowance on are expected, in the order they build on each other.
struct TtpCase {
    const char* name;
    const char* totalincome;
    const char* allowances; // each of the five allowances
    const char* welfare;
    const char* program;
    Stored stored;
    const char* totalallowance;
    const char* adjusted;
    // Thirty percent of a month's adjusted income.
    const char* thirty;
    // Ten percent of a month's total income, before allowances.
    const char* ten;
    const char* minimum;
    const char* ttp;
};

// For the first row, 5 * 96 = 480 comes off 20225, leaving 19745; a month's 30 % of that is
// 493.625, rounded to 494, and a month's 10 % of 20225 is 168.54, rounded to 169. The payment is
// the largest of these two, the welfare rent and the minimum rent. Each figure has its own
// rounding switch, and the payment is rounded last, so 493.63 still ends as 494 unless
// TTP_ROUND_FLAG is off too. Allowances of 5000 against an income of 3000 stop at 0 rather than
// going negative.
TEST(A50058, TotalTenantPaymentIsTheLargestFigureAtLeastTheMinimumRent) {
    const TtpCase cases[] = {
        {"30 % figure largest", "20225", "96", "0", "V", {},
         "480", "19745", "494", "169", "25", "494"},
        {"30 % figure in cents", "20225", "96", "0", "V", {{"30_PERCENT_INCOME_ROUND", ".F."}},
         "480", "19745", "493.63", "169", "25", "494"},
        {"all in cents", "20225", "96", "0", "V",
         {{"30_PERCENT_INCOME_ROUND", ".F."}, {"TTP_ROUND_FLAG", ".F."}},
         "480", "19745", "493.63", "169", "25", "493.63"},
        {"adjusted 12345 in dollars", "12345", "0", "0", "LR", {},
         "0", "12345", "309", "103", "75", "309"},
        {"adjusted 12345 in cents", "12345", "0", "0", "LR",
         {{"30_PERCENT_INCOME_ROUND", ".F."}, {"10_PERCENT_INCOME_ROUND", ".F."},
          {"TTP_ROUND_FLAG", ".F."}},
         "0", "12345", "308.63", "102.88", "75", "308.63"},
        {"adjusted income in dollars", "20000.50", "0", "0", "M", {},
         "0", "20001", "500", "167", "0", "500"},
        {"adjusted income as computed", "20000.50", "0", "0", "M",
         {{"MONLY_ADJ_INC_ROUND_FLAG", ".F."}, {"30_PERCENT_INCOME_ROUND", ".F."}},
         "0", "20000.50", "500.01", "167", "0", "500"},
        {"allowances above income, raised to minimum rent", "3000", "1000", "40", "E", {},
         "5000", "0", "0", "25", "50", "50"},
        {"welfare rent largest", "6000", "0", "612.35", "M", {{"TTP_ROUND_FLAG", ".F."}},
         "0", "6000", "150", "50", "0", "612.35"},
        {"welfare rent in dollars", "6000", "0", "612.35", "M", {},
         "0", "6000", "150", "50", "0", "612"},
    };
    for (const TtpCase& c : cases) {
        Household h;
        h.housing.store(c.stored);
        h.housing.welfare.insert(QStringLiteral("v_tenant"), d(c.welfare));
        // Another tenant's rent, large enough to win the comparison if the lookup ignored ctenant.
        h.housing.welfare.insert(QStringLiteral("other"), d("9999"));
        // The program type is translated before the lookup: V must find VO (25) and not V2 (99), E
        // must find EC (50), and LR is found as it is. M has no entry here and must give 0.
        h.housing.codes.insert(QStringLiteral("MINIMUM_RENT"),
                               {{QStringLiteral("VO"), d("25")},
                                {QStringLiteral("EC"), d("50")},
                                {QStringLiteral("V2"), d("99")},
                                {QStringLiteral("LR"), d("75")}});
        // A code M under another heading, which must not be taken for a minimum rent.
        h.housing.codes.insert(QStringLiteral("OTHER"), {{QStringLiteral("M"), d("888")}});
        Calculator& a = h.calc;
        a.ctenant = QStringLiteral("v_tenant");
        a.cprogramtype = QString::fromLatin1(c.program);
        a.ntotalincome = d(c.totalincome);
        // The same amount goes into all five, so leaving one out of the sum would show: four times
        // 96 is 384, not 480.
        a.nmedicalallowance = a.nelderlyallowance = a.nhandicapassistance =
            a.ndependentallowance = a.nchildcareallowance = d(c.allowances);
        a.calcttp();
        EXPECT_EQ(a.ntotalallowance, d(c.totalallowance)) << c.name;
        EXPECT_EQ(a.nadjustedanualincome, d(c.adjusted)) << c.name;
        EXPECT_EQ(a.nadjustedmonthlyincome, d(c.thirty)) << c.name;
        EXPECT_EQ(a.ntotalmonthlyincome, d(c.ten)) << c.name;
        EXPECT_EQ(a.nmonthlywelfare, d(c.welfare)) << c.name;
        EXPECT_EQ(a.nminttp, d(c.minimum)) << c.name;
        EXPECT_EQ(a.nttp, d(c.ttp)) << c.name;
    }
}

// Here the steps feed each other instead of being given their inputs. The assets impute 325, of
// which 100 is already actual income, so 225 joins 20000; the payment step then takes 480 off the
// resulting 20225. Medical and attendant costs are left at their defaults and must not disturb the
// figures.
TEST(A50058, StepsRunInOrderGiveTheHouseholdsPayment) {
    Household h;
    Calculator& a = h.calc;
    a.cprogramtype = QStringLiteral("V");
    a.n3f = d("20000");
    a.ntotalassets = d("10000");
    a.ntotalassetincome = d("100");
    a.nelderlyallowance = d("480");
    // Has to come first, since it sets the total income that the later steps read.
    a.additionalassetcalc();
    a.recalcmedical();
    a.calchandicapcost();
    a.calcttp();
    EXPECT_EQ(a.nimputedassetincome, d("325"));
    EXPECT_EQ(a.n4, d("225"));
    EXPECT_EQ(a.ntotalincome, d("20225"));
    EXPECT_EQ(a.nadjustedanualincome, d("19745"));
    EXPECT_EQ(a.nadjustedmonthlyincome, d("494"));
    EXPECT_EQ(a.ntotalmonthlyincome, d("169"));
    EXPECT_EQ(a.nttp, d("494"));
}

// invokeMethod() finds a method by its name at run time and returns false if there is none that
// fits, so renaming a step or dropping it from the meta-object would still compile and fail only
// here.
TEST(A50058, TheFormCallsItsStepsByName) {
    Household h;
    Calculator& a = h.calc;
    a.n3f = d("1000");
    a.ntotalassets = d("10000");
    ASSERT_TRUE(QMetaObject::invokeMethod(&a, "additionalassetcalc"));
    EXPECT_EQ(a.ntotalincome, d("1325"));
    // hudcalc is the derived calculator's.
    ASSERT_TRUE(QMetaObject::invokeMethod(&a, "hudcalc"));
    EXPECT_TRUE(a.lprinted50058);
    // An impossible age, so that a call that returned nothing cannot pass.
    int age = -1;
    a.dagecaldt = QDate(2026, 6, 15);
    // The argument's type name must match the declared parameter too. The reference date is one
    // day before the 26th birthday, hence 25.
    ASSERT_TRUE(QMetaObject::invokeMethod(&a, "getage", Q_RETURN_ARG(int, age),
                                          Q_ARG(rt::Value, rt::Value(QDate(2000, 6, 16)))));
    EXPECT_EQ(age, 25);
}

// One row of the age test; born is an rt::Value because getage() also has to cope with values that
// are not dates.
struct AgeCase {
    const char* name;
    rt::Value born;
    QDate at;
    int age;
};

// A year counts only once its birthday is reached: born 16 June 2000, the age on 15 June 2026 is
// 25, not 26. A birth on 29 February completes its year on 1 March when the year has no such day.
// Empty and null dates give 0, and so do a text or number that merely looks like a date, so 0 does
// not prove a newborn.
TEST(A50058, AgeCountsWholeYearsAtTheReferenceDate) {
    const QDate at(2026, 6, 15);
    const AgeCase cases[] = {
        {"on the birthday", rt::Value(QDate(2000, 6, 15)), at, 26},
        {"the day before", rt::Value(QDate(2000, 6, 16)), at, 25},
        {"the day after", rt::Value(QDate(2000, 6, 14)), at, 26},
        {"later in the year", rt::Value(QDate(2000, 12, 31)), at, 25},
        {"earlier month", rt::Value(QDate(2000, 1, 31)), at, 26},
        {"leap day, the day before March", rt::Value(QDate(2000, 2, 29)), QDate(2025, 2, 28), 24},
        {"leap day, in March", rt::Value(QDate(2000, 2, 29)), QDate(2025, 3, 1), 25},
        {"empty date", rt::Value(QDate()), at, 0},
        {"null date", rt::Value::null(rt::Type::Date), at, 0},
        {"a text", rt::Value(QStringLiteral("2000-06-15")), at, 0},
        {"a number", rt::Value(20000615), at, 0},
    };
    for (const AgeCase& c : cases) {
        Household h;
        h.calc.dagecaldt = c.at;
        EXPECT_EQ(h.calc.getage(c.born), c.age) << c.name;
    }
}

// With dagecaldt left null, the age runs to the current date: born 30 years ago today gives 30,
// born a day later gives 29.
TEST(A50058, AgeWithoutReferenceDateIsTakenToday) {
    Household h;
    const QDate today = QDate::currentDate();
    EXPECT_EQ(h.calc.getage(rt::Value(today.addYears(-30))), 30);
    EXPECT_EQ(h.calc.getage(rt::Value(today.addYears(-30).addDays(1))), 29);
}

TEST(A50058, StartsWithItsDefaultsAndTodaysCertificationDate) {
    Household h;
    Calculator& a = h.calc;
    EXPECT_TRUE(a.lmovingin);
    EXPECT_TRUE(a.lusedefaultpassbookrate);
    EXPECT_TRUE(a.requerylease);
    EXPECT_FALSE(a.lprinted50058);
    EXPECT_FALSE(a.ldomedicalcalc);
    EXPECT_EQ(a.nttp, rt::Decimal());
    EXPECT_TRUE(a.dcertificationdate.isNull());
    // Init() fills in the certification date, which was null until then, but leaves the age
    // reference date null, so ages still run to the current day.
    ASSERT_TRUE(a.Init());
    EXPECT_EQ(a.dcertificationdate, QDate::currentDate());
    EXPECT_TRUE(a.dagecaldt.isNull());
}

// Both lists matter when a figure is added to the calculator: cleared holds what must not leak
// into the next household, kept what must survive a reset, such as the rates and the rents.
TEST(A50058, ResetClearsTheHouseholdAndKeepsTheContext) {
    Household h;
    Calculator& a = h.calc;
    const std::initializer_list<rt::Decimal a50058::*> cleared = {
        &a50058::ntotalassets, &a50058::ntotalassetincome, &a50058::ntotalbenefit,
        &a50058::ntotalwelfare, &a50058::ntotalother, &a50058::ntotalchildcare,
        &a50058::nearningassistance, &a50058::ntotalwages, &a50058::n3f,
        &a50058::ntotalotherincome, &a50058::ntotalincome, &a50058::n4,
        &a50058::nadditionalassetvalue, &a50058::nnetfamilyassets, &a50058::nimputedassetincome,
        &a50058::n4d, &a50058::nextraimputedincome, &a50058::ntotalmedicalcare,
        &a50058::ntotalhandicapped, &a50058::ntotalhandicappedassist, &a50058::nmedicalcost,
        &a50058::nmedicalallowance, &a50058::nelderlyallowance, &a50058::nyearlyattendantcost,
        &a50058::nhandicapcost, &a50058::ndeductablecosts, &a50058::nhandicapallowance,
        &a50058::ncorrectedmedical, &a50058::nhandicapassistance, &a50058::ndependentallowance,
        &a50058::nchildcareallowance, &a50058::ntotalallowance, &a50058::nadjustedanualincome,
        &a50058::nadjustedmonthlyincome, &a50058::ntotalmonthlyincome, &a50058::nmonthlywelfare,
        &a50058::nttp, &a50058::nminttp, &a50058::nmaxrent, &a50058::nfmlymaxsubsidy,
        &a50058::nmemmaxsubsidy, &a50058::neligibilitysubsidy, &a50058::nproratedttp,
        &a50058::nproratedtenantrent, &a50058::nproratedhap, &a50058::nprorateduap,
        &a50058::nproratedhapfirst, &a50058::n22n, &a50058::n21e, &a50058::n21g, &a50058::n23e,
        &a50058::n23g, &a50058::nmarketrent, &a50058::nbasicrent};
    const std::initializer_list<rt::Decimal a50058::*> kept = {
        &a50058::npassbookrate, &a50058::nmedicalcostfactor, &a50058::nhandicapcostfactor,
        &a50058::nelderlyallowanceamt, &a50058::ndependentallowanceamt, &a50058::nfullrent,
        &a50058::noldttp, &a50058::ncontrent, &a50058::ncontractrent, &a50058::nutilityallowance,
        &a50058::ngrossrent, &a50058::ntenantrent, &a50058::nhap, &a50058::nuap};
    // A nonzero value goes into both groups, so a figure that reset() forgets and one it clears by
    // mistake each show up.
    for (rt::Decimal a50058::*figure : cleared)
        a.*figure = d("7.25");
    for (rt::Decimal a50058::*figure : kept)
        a.*figure = d("7.25");
    // The three counts start alike but part ways: reset() zeroes the members and dependents and
    // keeps neligiblemembers at 4.
    a.ntotalmembers = a.ntotaldependents = a.neligiblemembers = 4;
    a.ldomedicalcalc = a.lafdc = a.lhandicappedexist = a.lelderlyhead = true;
    a.cfraction = QStringLiteral("1/2");
    a.ctenant = QStringLiteral("v_tenant");
    a.cprogramtype = QStringLiteral("V");
    a.dagecaldt = QDate(2026, 1, 1);

    a.reset();

    // A member pointer has no name to print, so a failure gives its zero-based place in the list:
    // cleared figure 8 is n3f.
    int i = 0;
    for (rt::Decimal a50058::*figure : cleared)
        EXPECT_EQ(a.*figure, rt::Decimal()) << "cleared figure " << i++;
    i = 0;
    for (rt::Decimal a50058::*figure : kept)
        EXPECT_EQ(a.*figure, d("7.25")) << "kept figure " << i++;
    EXPECT_EQ(a.ntotalmembers, 0);
    EXPECT_EQ(a.ntotaldependents, 0);
    EXPECT_EQ(a.neligiblemembers, 4);
    EXPECT_FALSE(a.ldomedicalcalc || a.lafdc || a.lhandicappedexist || a.lelderlyhead);
    EXPECT_TRUE(a.cfraction.isEmpty());
    EXPECT_EQ(a.ctenant, QStringLiteral("v_tenant"));
    EXPECT_EQ(a.cprogramtype, QStringLiteral("V"));
    EXPECT_EQ(a.dagecaldt, QDate(2026, 1, 1));
    EXPECT_TRUE(a.lmovingin);
}

} // namespace
