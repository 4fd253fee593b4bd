// The 50058 data set filled for the sample households: each member's row, its income lines in
// their order with the running row count, and its asset lines, as hudcalc fills them member by
// member over the household's views.
#include "housing/a50058/samplehouseholds.h"

using namespace households;

namespace {

// Expected values for columns 1 to 9 of a member's row; column 10 isn't here because it must equal
// the row number itself. The social security number is compared exactly as written, so dashes
// count: "512-44-7781" and "455901187" are both expected in this file. The ages given equal 2026
// less the birth year, so a birth on 2 November 1975 gives 51.
struct MemberRow {
    const char* last;
    const char* first;
    QDate born; // null: a single blank
    const char* sex;
    const char* relation;
    const char* disabled;
    const char* ssn;
    int age;
    const char* income;
};

// Rows and columns count from 1. The checks are non-fatal, so one wrong column doesn't hide the
// others, and the trace names the row because this helper runs several times in one test.
void expectMember(const a50058dataset& data, int row, const MemberRow& m) {
    const a50058table& t = data.lamemberdetails;
    SCOPED_TRACE(QStringLiteral("member row %1").arg(row).toStdString());
    EXPECT_EQ(t(row, 1).text(), QString::fromLatin1(m.last));
    EXPECT_EQ(t(row, 2).text(), QString::fromLatin1(m.first));
    if (m.born.isValid())
        EXPECT_EQ(t(row, 3).date(), m.born);
    else
        EXPECT_EQ(t(row, 3).text(), QStringLiteral(" "));
    EXPECT_EQ(t(row, 4).text(), QString::fromLatin1(m.sex));
    EXPECT_EQ(t(row, 5).text(), QString::fromLatin1(m.relation));
    EXPECT_EQ(t(row, 6).text(), QString::fromLatin1(m.disabled));
    EXPECT_EQ(t(row, 7).text(), QString::fromLatin1(m.ssn));
    EXPECT_EQ(t(row, 8).number(), rt::Decimal::whole(m.age));
    EXPECT_EQ(t(row, 9).number(), d(m.income));
    EXPECT_EQ(t(row, 10).number(), rt::Decimal::whole(row));
}

// One expected row of laexpectedincome: the amount, the member's number in the household and the
// income code. With a null amount the other two values are not read, so they can be anything.
struct Line {
    const char* amount; // nullptr: a reserved row left empty
    int member;
    const char* code;
};

// The list describes the table from row 1 with no gaps, so rows that earlier members took must be
// listed as well, as null lines when nothing was written there.
void expectLines(const a50058table& t, const QList<Line>& lines) {
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(QStringLiteral("line %1").arg(i + 1).toStdString());
        const Line& l = lines[i];
        if (!l.amount) {
            // A reserved row must be empty in all three columns. Finding a zero amount or a member
            // number here would mean the income left out had been partly written.
            EXPECT_TRUE(t(i + 1, 1).isempty() && t(i + 1, 2).isempty() && t(i + 1, 3).isempty());
            continue;
        }
        EXPECT_EQ(t(i + 1, 1).number(), d(l.amount));
        EXPECT_EQ(t(i + 1, 2).number(), rt::Decimal::whole(l.member));
        EXPECT_EQ(t(i + 1, 3).text(), QString::fromLatin1(l.code));
    }
    // The table can be longer than the lines in use, so the rows left over are checked too. A line
    // written too far down, or one line too many, fails here and not only in the listed rows.
    for (int r = int(lines.size()) + 1; r <= t.rows(); ++r)
        EXPECT_TRUE(t(r, 1).isempty() && t(r, 2).isempty()) << "row " << r << " should be empty";
}

// The wages of the member with relation Y count neither in his row, which shows 0, nor in an
// income line, yet the job still takes a row. Maria's total includes her asset income: 28600 in
// wages and 1 from assets make 28601.
TEST_F(SampleHouseholds, HouseholdWithAMinorWhoseWagesAreLeftOut) {
    household("000001");
    calc->dataset.emplace();
    calc->hudcalc();
    const a50058dataset& data = *calc->dataset;
    EXPECT_EQ(data.lattpdetails(1).number(), rt::Decimal::whole(4));
    expectMember(data, 1, {"ALVAREZ", "MARIA", QDate(1978, 6, 14), "F", "H", "N", "512-44-7781", 48, "28601"});
    expectMember(data, 2, {"ALVAREZ", "JORGE", QDate(1975, 11, 2), "M", "S", "N", "512-44-7790", 51, "31200"});
    expectMember(data, 3, {"ALVAREZ", "LUCIA", QDate(2010, 2, 20), "F", "D", "N", "512-44-8103", 16, "0"});
    expectMember(data, 4, {"ALVAREZ", "MATEO", QDate(2010, 2, 20), "M", "Y", "N", "512-44-8104", 16, "0"});
    // Four members leave a table of six rows, so rows() gives the table's size and not the number
    // of members. The count of members is in lattpdetails(1).
    EXPECT_EQ(data.lamemberdetails.rows(), 6);
    EXPECT_TRUE(data.lamemberdetails(5, 1).isempty());
    // Mateo's job keeps its row, empty, at the end.
    expectLines(data.laexpectedincome, {{"28600", 1, "W"}, {"1", 1, "AI"}, {"31200", 2, "W"}, {nullptr, 0, ""}});
    // The asset table has its own running count, separate from the income rows. Its columns are
    // the asset's amount, its yearly income and its description; the 1 in column 2 is what the AI
    // line above adds up.
    EXPECT_EQ(calc->pntotassetadjline, 1);
    EXPECT_EQ(data.lapage3assetadjlines(1, 1).number(), d("900"));
    EXPECT_EQ(data.lapage3assetadjlines(1, 2).number(), d("1"));
    EXPECT_EQ(data.lapage3assetadjlines(1, 3).text(), "Checking account");
    EXPECT_TRUE(data.lapage3assetadjlines(2, 1).isempty());
}

// Eight members need more than the six rows seen for a smaller household. The totals tie the two
// tables together: 3600, 2400 and 24000 make Linh's 30000, and 26500 with 45 makes Minh's 26545.
// An is 18 by the expected row, yet his job is still left out, so the relation Y decides this and
// not the age.
TEST_F(SampleHouseholds, EightMembersFillEightRows) {
    household("000004");
    calc->dataset.emplace();
    calc->hudcalc();
    const a50058dataset& data = *calc->dataset;
    EXPECT_EQ(data.lattpdetails(1).number(), rt::Decimal::whole(8));
    EXPECT_EQ(data.lamemberdetails.rows(), 8);
    expectMember(data, 1, {"NGUYEN", "LINH", QDate(1984, 1, 17), "F", "H", "N", "601-58-2290", 42, "30000"});
    expectMember(data, 2, {"NGUYEN", "MINH", QDate(1981, 5, 5), "M", "S", "N", "601-58-2291", 45, "26545"});
    expectMember(data, 3, {"TRAN", "HOA", QDate(1949, 10, 10), "F", "E", "Y", "601-12-0044", 77, "8400"});
    expectMember(data, 4, {"NGUYEN", "AN", QDate(2008, 4, 12), "M", "Y", "N", "601-58-3310", 18, "0"});
    expectMember(data, 8, {"NGUYEN", "KIM", QDate(2019, 2, 27), "F", "D", "N", "601-58-3314", 7, "0"});
    // Welfare, other income, then wages; the asset income last; An's job reserved and empty.
    expectLines(data.laexpectedincome, {{"3600", 1, "T"},
                                        {"2400", 1, "C"},
                                        {"24000", 1, "W"},
                                        {"26500", 2, "W"},
                                        {"45", 2, "AI"},
                                        {"8400", 3, "SS"},
                                        {nullptr, 0, ""}});
    EXPECT_EQ(calc->pntotassetadjline, 1);
    EXPECT_EQ(data.lapage3assetadjlines(1, 3).text(), "Certificate of deposit");
}

// Without a birth date the member still gets a full row, with age 0. Asha's 8000 is her two lines,
// 1800 and 6200.
TEST_F(SampleHouseholds, MemberWithoutBirthDateHasABlankAndAgeZero) {
    household("000005");
    calc->dataset.emplace();
    calc->hudcalc();
    const a50058dataset& data = *calc->dataset;
    expectMember(data, 2, {"PATEL", "ASHA", QDate(1974, 3, 21), "F", "S", "N", "455901187", 52, "8000"});
    expectMember(data, 3, {"PATEL", "DEV", QDate(), "M", "D", "N", "455-90-2290", 0, "0"});
    expectLines(data.laexpectedincome, {{"35000", 1, "W"}, {"20", 1, "AI"}, {"1800", 2, "C"}, {"6200", 2, "B"}});
}

// Calls the income step directly, as if three income rows were already used. The first argument is
// that count, so writing starts at row 4; the third is the member number put in column 2. The
// result is the number of rows taken by this call, 6, not the last row used, which is 9.
TEST_F(SampleHouseholds, IncomeLinesComeInTheirOrderAfterTheRowsUsed) {
    // Grace Okafor (member 000005) gets a welfare payment and a job besides her two benefits and
    // her assets; her other income is handed in.
    insert("S8WELFAR", {"cid", "cmemberid", "ctenantid", "cdesc", "nwlfamt"},
           {rt::Value("000090"), rt::Value("000005"), rt::Value("000002"), rt::Value("T"), rt::Value(500.0, 2)});
    insert("S8EMPLOY", {"cid", "cmemberid", "ctenantid", "cemployer", "cwagestype", "nwages"},
           {rt::Value("000090"), rt::Value("000005"), rt::Value("000002"), rt::Value("Library"), rt::Value("W"),
            rt::Value(1000.0, 2)});
    household("000002");
    calc->dataset.emplace();
    // The dataset has to exist before the call, because the lines are written into it. Setting
    // only the counter leaves asset rows 1 and 2 empty, which shows that the new assets start at
    // row 3 and move the count on from 2 to 4.
    calc->pntotassetadjline = 2; // two asset lines of earlier members
    const int reserved = calc->getexpincomelines(3, QStringLiteral("000005"), 2, d("250"), QStringLiteral("C"),
                                                 QStringLiteral("H"));
    EXPECT_EQ(reserved, 6);
    const a50058dataset& data = *calc->dataset;
    expectLines(data.laexpectedincome, {{nullptr, 0, ""}, {nullptr, 0, ""}, {nullptr, 0, ""},
                                        {"14400", 2, "SS"}, {"6000", 2, "P"}, {"500", 2, "T"},
                                        {"250", 2, "C"}, {"1000", 2, "W"}, {"60", 2, "AI"}});
    EXPECT_EQ(calc->pntotassetadjline, 4);
    EXPECT_TRUE(data.lapage3assetadjlines(2, 1).isempty());
    EXPECT_EQ(data.lapage3assetadjlines(3, 1).number(), d("12000"));
    EXPECT_EQ(data.lapage3assetadjlines(3, 2).number(), d("60"));
    EXPECT_EQ(data.lapage3assetadjlines(3, 3).text(), "Savings account");
    EXPECT_EQ(data.lapage3assetadjlines(4, 1).number(), d("1500"));
    EXPECT_EQ(data.lapage3assetadjlines(4, 2).number(), rt::Decimal());
    EXPECT_EQ(data.lapage3assetadjlines(4, 3).text(), "Checking account");
}

// The tables must grow while one member is being filled. The numbered keys are padded with zeros
// to a fixed width, so they stay distinct and in order, and "Bond 20" is expected in the last
// asset row.
TEST_F(SampleHouseholds, GrowingPastTheFirstSizes) {
    // Twenty asset lines and eighteen income lines for one member.
    for (int i = 0; i < 20; ++i)
        insert("S8ASSET", {"cid", "cmemberid", "ctenantid", "cassetdesc", "nassetamt", "nyearinc"},
               {rt::Value(QStringLiteral("A%1").arg(i, 5, 10, QLatin1Char('0'))), rt::Value("000007"),
                rt::Value("000003"), rt::Value(QStringLiteral("Bond %1").arg(i + 1)), rt::Value(100.0, 2),
                rt::Value(1.0, 2)});
    for (int i = 0; i < 15; ++i)
        insert("S8BENEFT", {"cid", "cmemberid", "ctenantid", "cdesc", "nbenamt"},
               {rt::Value(QStringLiteral("B%1").arg(i, 5, 10, QLatin1Char('0'))), rt::Value("000007"),
                rt::Value("000003"), rt::Value("P"), rt::Value(10.0 + i, 2)});
    household("000003");
    calc->dataset.emplace();
    // The other income handed in is zero with no code, so no line is made for it. The twenty
    // assets at 1.00 each give one AI line of 20, not twenty lines.
    const int reserved = calc->getexpincomelines(0, QStringLiteral("000007"), 1, rt::Decimal(), QString(),
                                                 QStringLiteral("H"));
    // SSI, fifteen pensions, general assistance, the asset income of 20.00.
    EXPECT_EQ(reserved, 18);
    const a50058dataset& data = *calc->dataset;
    EXPECT_EQ(data.laexpectedincome.rows(), 18);
    EXPECT_EQ(data.laexpectedincome(18, 1).number(), d("20"));
    EXPECT_EQ(data.laexpectedincome(18, 3).text(), "AI");
    EXPECT_EQ(data.laexpectedincome(17, 3).text(), "G");
    EXPECT_EQ(calc->pntotassetadjline, 20);
    EXPECT_EQ(data.lapage3assetadjlines.rows(), 20);
    EXPECT_EQ(data.lapage3assetadjlines(20, 3).text(), "Bond 20");
}

// A row is reserved for each job left out, so the count returned is 2 although nothing is written.
// The relation is passed as "Y " with its trailing blank and must still be taken as Y.
TEST_F(SampleHouseholds, AMemberYWithTwoJobsLeavesTwoEmptyRowsBeforeTheNext) {
    insert("S8EMPLOY", {"cid", "cmemberid", "ctenantid", "cemployer", "cwagestype", "nwages"},
           {rt::Value("000091"), rt::Value("000004"), rt::Value("000001"), rt::Value("Paper route"), rt::Value("W"),
            rt::Value(600.0, 2)});
    household("000001");
    calc->dataset.emplace();
    const int first = calc->getexpincomelines(0, QStringLiteral("000004"), 1, rt::Decimal(), QString(),
                                              QStringLiteral("Y "));
    EXPECT_EQ(first, 2);
    // The first result is passed on as the rows used, so this member's wages land in row 3. With
    // more members the caller has to add the results up, as each one counts its own rows only.
    const int second = calc->getexpincomelines(first, QStringLiteral("000002"), 2, rt::Decimal(), QString(),
                                               QStringLiteral("S"));
    EXPECT_EQ(second, 1);
    expectLines(calc->dataset->laexpectedincome, {{nullptr, 0, ""}, {nullptr, 0, ""}, {"31200", 2, "W"}});
    // Neither other income nor asset income: no rows for them.
    EXPECT_EQ(calc->pntotassetadjline, 0);
}

// The fill walks over the household's views, so it must put back both the selected work area and
// the tenant's record; code that runs afterwards relies on them. The last check shows that the
// fill really took place.
TEST_F(SampleHouseholds, FillingMovesNoWorkArea) {
    household("000002");
    const int selected = session.selectedArea();
    const int row = cursor("v_tenant").recNo();
    calc->dataset.emplace();
    calc->hudcalc();
    EXPECT_EQ(session.selectedArea(), selected);
    EXPECT_EQ(cursor("v_tenant").recNo(), row);
    EXPECT_EQ(calc->dataset->lamemberdetails(1, 7).text(), "398221046");
}

} // namespace
