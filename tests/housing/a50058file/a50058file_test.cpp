// The electronic 50058 file: records built for the households of a tenant data set by the
// calculator (with the tests' own hudcalc), written to ARC50058/HA<yymmdd>.txt, read back line by
// line and column by column; and the writes it refuses.
#include "core/strings/stringtables.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedui.h"
#include "support/households50058.h"
#include "support/paths.h"
#include "support/smalldisk.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

// GoogleTest looks this function up in the namespace of its argument's type, so for QString it has
// to stand here, outside the unnamed namespace. Without it a failed comparison would not show the
// text plainly. The quotes make leading and trailing blanks visible, which matter in fields of
// fixed width.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace households50058;

rt::Decimal d(const char* text) { return rt::Decimal::parse(QString::fromLatin1(text)); }
QString s(const char* text) { return QString::fromLatin1(text); }

// lattpdetails items 2 to 35 at n * 10 + 0.5, which the file rounds up to n * 10 + 1; item 2 at
// 20.49, which it rounds down.
QMap<int, a50058item> figures() {
    QMap<int, a50058item> items;
    // A Decimal unit is one ten-thousandth: n = 3 gives 305000 units, which is 30.5 and appears in
    // the file as 31. Since each item has a figure of its own, a value written to the wrong
    // columns shows up in the column tables below.
    for (int n = 2; n <= 35; ++n)
        items.insert(n, rt::Decimal::fromUnits(qint64(n) * 100000 + 5000));
    // The insert replaces the 20.5 the loop gave item 2. The family record then expects 000020 in
    // fld12, while item 3 right after it goes up to 000031 in fld14, so both directions of
    // rounding are covered.
    items.insert(2, d("20.49"));
    return items;
}

// A null birth date and an empty number are allowed here. The column table expects them as eight
// zeros for the date and as eight blanks with a 0 for the number.
Member member(const char* last, const char* first, QDate birth, const char* sex,
              const char* relation, bool disabled, const char* ssn, QList<Income> incomes = {}) {
    return {s(last), s(first), birth, s(sex), s(relation), disabled, s(ssn), incomes};
}

// One member without income, and no unit or background items. A household of this kind gives a
// family record, one member record and, unless its program is LR, one program record, which keeps
// line numbers easy to work out.
Household simple(const char* cid, const char* program, const char* ssn) {
    Household h;
    h.cid = s(cid);
    h.cprogtype = s(program);
    h.hudeffdt = QDate(2026, 4, 1);
    h.address = s("10 Oak St");
    h.figures = figures();
    h.members = {member("Lee", "Kim", QDate(1980, 1, 1), "F", "H", false, ssn)};
    return h;
}

// A certificate household of three (a head whose social security number begins with 0 and
// whose names are too long, a member whose relation code is "Y" and whose two wage lines stay
// empty, a child without birth date or number), a voucher household of eight, a moderate
// rehabilitation one, a low-rent one and a voucher household whose members are all eligible.
QList<Household> households() {
    // The values are chosen for their form in the file: the address is cut at 40 characters, after
    // "Building", and the zip code is split into 43215 and 1234 in two separate fields.
    Household e;
    e.cid = s("000101");
    e.cprogtype = s("E");
    e.admissioncode = s("2");
    e.hudeffdt = QDate(2026, 3, 1);
    e.admitted = QDate(2019, 5, 17);
    e.address = s("1200 Long Meadow Road Northeast Building Seven");
    e.unitno = s("Apt 4B");
    e.city = s("Columbus");
    e.state = s("OH");
    e.zip = s("43215-1234");
    e.building = s("Riverside Towers");
    e.census = s("012345678");
    e.unitready = QDate(2018, 11, 5);
    e.utilityreimbursed = true;
    e.figures = figures();
    // What an item holds depends on the program. Here item 27 is the text expected in the last
    // column of the certificate record; in the voucher record the same item is an amount, 00271,
    // and in the moderate rehabilitation record a text of 14 columns.
    e.figures.insert(27, s("C"));
    // Items 9 to 13 are expected in fld13 to fld17, with 950.5 rounded to 00951. Items 14 to 23
    // are the ten flags of fld18 to fld27 in turn: 14, 16, 19 and 23 set give "Y Y  Y   Y", a flag
    // that is not set staying blank.
    e.unititems = {{9, 2}, {10, s("C")}, {11, s("D")}, {12, d("950.5")}, {13, s("OH123456")},
                   {14, true}, {16, true}, {19, true}, {23, true}};
    // Items 3 to 8 are the six flags of the family record's fld34 to fld39, so 3, 5 and 8 give "Y
    // Y  Y". Items 9 to 13 follow singly in fld40 to fld44, item 17 is expected in fld48, and item
    // 18 in fld49, where 1234.5 becomes 01235.
    e.backgrounditems = {{3, true}, {5, true}, {8, true}, {9, s("1")}, {10, s("2")},
                         {11, s("A")}, {12, s("3")}, {13, s("4")}, {17, s("614-555-0199")},
                         {18, d("1234.5")}};
    // The first name is cut to 20 characters, "MARY ELIZABETH KATHE". Of the five incomes given
    // here three income records are expected, for members 01, 01 and 03: the amounts 1200, 20001
    // (from 20000.50) and 75 (from 75.25).
    e.members = {member("O'Brien-McAllister", "Mary Elizabeth Katherine", QDate(1970, 2, 3), "F",
                        "H", false, "012-34-5678",
                        {{d("1200"), s("SS")}, {d("20000.50"), s("W"), true}}),
                 member("Doe", "Jim", QDate(2010, 12, 31), "M", "Y", true, "987-65-4321",
                        {{d("5000"), s("W"), true}, {d("250"), s("W"), true}}),
                 member("O'Brien", "Sean", QDate(), "M", "D", false, "", {{d("75.25"), s("G")}})};

    Household v = simple("000102", "V", "111-22-3333");
    for (int n = 2; n <= 8; ++n)
        v.members.append(member("Lee", "Child", QDate(2010 + n, n == 8 ? 7 : 6, n == 8 ? 2 : 1),
                                "M", "D", false, "222-33-4444"));
    // The seventh and eighth members have no member records of their own. Their ages are expected
    // in the family record instead, 007 and 005 after the member count 08, with zeros in the three
    // places left. The two birth dates lie on either side of a birthday, counted on July 1, 2026.
    v.members[6].birth = QDate(2019, 7, 1); // 7 on the day the ages are taken
    v.members[7].birth = QDate(2020, 7, 2); // 5: the sixth birthday is a day later

    Household m = simple("000103", "M", "333-44-5555");
    // The blanks around the text check that it is trimmed before it is padded: the record expects
    // "REHAB 12" from its first column on. Items 28 and 29, amounts in a voucher household, are
    // one letter each here.
    m.figures.insert(27, s("  REHAB 12  "));
    m.figures.insert(28, s("A"));
    m.figures.insert(29, s("B"));
    Household v2 = simple("000105", "V", "555-66-7777");
    // The flag decides which voucher figure is filled: this household expects item 34 in fld42, as
    // 00341, while the household of eight above expects zeros there and item 35 in fld43.
    v2.alleligible = true;
    return {e, v, m, simple("000104", "LR", "444-55-6666"), v2};
}

// The current folder, the search path (for the program's name in message titles), the UI test
// doubles and the session's tenant and agency data, set for one test and put back after it.
struct ElectronicFile : ::testing::Test {
    QTemporaryDir dir;
    // The old folder and path are read while the fixture is constructed, before SetUp changes
    // them. TearDown goes back to the old folder before the destructor of dir removes the
    // temporary one.
    QString oldFolder = rt::fs::currentFolder();
    rt::fs::SearchPath oldPath = rt::fs::searchPath();
    rt::ui::ScriptedUi ui;
    NoHousing housing;
    QList<Household> rows = households();
    // Declared last, so it is destroyed before the housing and the rows it was built with.
    std::unique_ptr<Calculator> calc;

    void SetUp() override {
        rt::fs::setSearchPath(rt::fs::SearchPath(testpaths::runDir()));
        // The program names its output relative to the current folder, so the file lands in the
        // temporary folder and not in the run tree. The search path still leads to the run tree.
        ASSERT_TRUE(rt::fs::setCurrentFolder(dir.path()));
        agency(s("MBX0000001"), s("OH000123456"));
    }
    // The session is the current one of the process, so an alias left open would reach the next
    // test. A test can fail before it has opened the tenants, hence the check before each close.
    void TearDown() override {
        rt::DataSession& session = rt::DataSession::current();
        for (const char* alias : {"tenants", "v_agency"})
            if (session.cursor(s(alias)))
                session.close(s(alias));
        releaseStringTables();
        rt::fs::setCurrentFolder(oldFolder);
        rt::fs::setSearchPath(oldPath);
    }

    // May be called again within a test to change the agency: the alias is closed first, then
    // opened over a new table of one row. The federal id is one character wider than its place in
    // the header, so OH000123456 is expected there as OH00012345.
    void agency(const QString& mailbox, const QString& federal) {
        rt::DataSession& session = rt::DataSession::current();
        if (session.cursor(s("v_agency")))
            session.close(s("v_agency"));
        auto c = rt::Cursor::create({{s("cmailboxid"), rt::Type::Character, 10},
                                     {s("cfederalid"), rt::Type::Character, 11}});
        c->appendBlank();
        c->setValue(0, rt::Value(mailbox));
        c->setValue(1, rt::Value(federal));
        session.open(std::move(c), s("v_agency"));
    }

    // Builds the records of `households` and writes the file; its result.
    bool write(const QList<Household>& households) {
        // The member is set before the cursor is made from it, so that the tenant data and the
        // list handed to the calculator hold the same households. Passing rows itself is harmless,
        // being an assignment to itself.
        rows = households;
        return write(tenantcursor(rows));
    }
    // The same over a tenant data of the households in `rows`.
    bool write(std::unique_ptr<rt::Cursor> tenants) {
        // A test may write more than once: the tenants of the call before are closed and a new
        // calculator is made, so that no records carry over. The records have to be built before
        // the text is written from them. The result is false when the write is refused or fails.
        rt::DataSession& session = rt::DataSession::current();
        if (session.cursor(s("tenants")))
            session.close(s("tenants"));
        session.open(std::move(tenants), s("tenants"));
        calc = std::make_unique<Calculator>(housing, rows);
        calc->s8create50058cursors(s("tenants"));
        return calc->s8createelect50058text();
    }

    // The name carries today's date, worked out anew at each call, so a test that runs across
    // midnight would look for another file than the one written.
    QString file() const {
        return dir.filePath(s("ARC50058/HA") + QDate::currentDate().toString(s("yyMMdd")) + s(".txt"));
    }
    QByteArray bytes() const {
        QFile f(file());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no file>");
    }
    QStringList lines() const {
        QStringList all = QString::fromLatin1(bytes()).split(s("\r\n"));
        // Text that ends with CR LF splits into its lines and one empty part after the last break:
        // "a", "b" and "" for two lines. That part is taken off and checked here, so the size of
        // the result is the number of lines.
        EXPECT_EQ(all.takeLast(), QString()) << "every line ends with CR LF";
        return all;
    }
};

TEST_F(ElectronicFile, EveryRecordHasItsLengthAndNumber) {
    ASSERT_TRUE(write(rows));
    const QStringList all = lines();
    // One row for the header and the first household, one for the household of eight, one for the
    // rest. Within a household the family record comes first, then members, incomes and the
    // program's own record. The household of eight has six member records, and the LR one has no
    // program record.
    const QStringList types = {"MHR58", "1", "2", "2", "2", "3", "3", "3", "6",
                               "1", "2", "2", "2", "2", "2", "2", "7",
                               "1", "2", "8", "1", "2", "1", "2", "7", "MND58"};
    const QMap<QString, int> lengths = {{"MHR58", 44}, {"1", 235}, {"2", 68}, {"3", 16},
                                        {"6", 209},    {"7", 252}, {"8", 197}, {"MND58", 10}};
    ASSERT_EQ(all.size(), types.size());
    for (int n = 0; n < all.size(); ++n) {
        SCOPED_TRACE(all[n].toStdString());
        EXPECT_TRUE(all[n].startsWith(types[n])) << "line " << n + 1;
        EXPECT_EQ(all[n].size(), lengths.value(types[n])) << "line " << n + 1;
        const int type = int(types[n].size());
        EXPECT_EQ(all[n].mid(type, 5), QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')));
    }
    EXPECT_EQ(calc->records.mir1.size(), 5);
    // Three members of the first household, six of the second, since its seventh and eighth get no
    // record, and one of each of the other three.
    EXPECT_EQ(calc->records.mir2.size(), 12);
    EXPECT_EQ(calc->ctenant, QString()) << "the tenant alias is put back";
    EXPECT_FALSE(calc->dataset.has_value()) << "the data set goes with the build";
}

// A tenant data that holds a household twice (a view joined to two of its leases) gives its
// records twice, each set in its place: the lines keep their numbers in order.
TEST_F(ElectronicFile, AHouseholdListedTwiceIsWrittenTwiceInOrder) {
    const Household h = simple("000201", "E", "111-22-3333");
    ASSERT_TRUE(write(QList<Household>{h, h}));
    const QStringList all = lines();
    const QStringList types = {"MHR58", "1", "2", "6", "1", "2", "6", "MND58"};
    ASSERT_EQ(all.size(), types.size());
    for (int n = 0; n < all.size(); ++n) {
        EXPECT_TRUE(all[n].startsWith(types[n])) << "line " << n + 1 << ": " << all[n].toStdString();
        EXPECT_EQ(all[n].mid(int(types[n].size()), 5), QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0')));
    }
}

// One expected piece of the file. The columns count from 1 and include both ends, as the program's
// own messages give them. The record, field and form names go into the failure text and take no
// part in the comparison.
struct Column {
    int line; // from 1
    const char* record;
    const char* field;
    int from, to;
    const char* form;
    const char* expected;
};

template <size_t N>
void expectcolumns(const QStringList& lines, const Column (&columns)[N]) {
    for (const Column& c : columns) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << ", " << c.record << " " << c.field
                                        << " (" << c.from << "-" << c.to << ", " << c.form << ")");
        // A failed ASSERT leaves this helper, not the test that called it. It keeps the index
        // below within the list when the file is shorter than the table expects.
        ASSERT_LT(c.line - 1, lines.size());
        // Columns 16 to 23 are read as mid(15, 8). The expected text must have the full width with
        // its blanks; a line that ends too early gives a shorter piece and fails.
        EXPECT_EQ(lines[c.line - 1].mid(c.from - 1, c.to - c.from + 1), s(c.expected));
    }
}

// clang-format off
const Column kColumns[] = {
    {1, "header", "fld1", 1, 5, "literal", "MHR58"},
    {1, "header", "fld2", 6, 10, "zeros", "00001"},
    {1, "header", "fld3", 11, 20, "text", "MBX0000001"},
    {1, "header", "fld4", 21, 30, "text", "OH00012345"},
    // fld5 (31-38) and fld6 (39-44), the day and time of the build: below
    {2, "family", "fld1", 1, 1, "literal", "1"},
    {2, "family", "fld2", 2, 6, "zeros", "00002"},
    {2, "family", "fld3", 7, 15, "blanks", " 12345678"},
    {2, "family", "fld4", 16, 23, "text", "        "},
    {2, "family", "fld5", 24, 31, "date", "03012026"},
    {2, "family", "fld6", 32, 33, "zeros", "03"},
    {2, "family", "fld7-11", 34, 48, "zeros", "000000000000000"},
    {2, "family", "fld12", 49, 54, "zeros", "000020"},
    {2, "family", "fld13", 55, 60, "zeros", "000041"},
    {2, "family", "fld14", 61, 66, "zeros", "000031"},
    {2, "family", "fld15", 67, 72, "zeros", "000051"},
    {2, "family", "fld16", 73, 74, "zeros", "61"},
    {2, "family", "fld17", 75, 80, "zeros", "000071"},
    {2, "family", "fld18", 81, 85, "zeros", "00081"},
    {2, "family", "fld19", 86, 90, "zeros", "00091"},
    {2, "family", "fld20", 91, 94, "zeros", "0101"},
    {2, "family", "fld21", 95, 99, "zeros", "00111"},
    {2, "family", "fld22", 100, 104, "zeros", "00121"},
    {2, "family", "fld23", 105, 109, "zeros", "00131"},
    {2, "family", "fld24", 110, 113, "zeros", "0000"},
    {2, "family", "fld25", 114, 119, "zeros", "000141"},
    {2, "family", "fld26", 120, 125, "zeros", "000151"},
    {2, "family", "fld27", 126, 130, "zeros", "00161"},
    {2, "family", "fld28", 131, 135, "zeros", "00171"},
    {2, "family", "fld29", 136, 140, "zeros", "00181"},
    {2, "family", "fld30", 141, 145, "zeros", "00191"},
    {2, "family", "fld31", 146, 153, "date", "05172019"},
    {2, "family", "fld32", 154, 158, "zeros", "43215"},
    {2, "family", "fld33", 159, 162, "zeros", "1234"},
    {2, "family", "fld34-39", 163, 168, "flags", "Y Y  Y"},
    {2, "family", "fld40", 169, 169, "zeros", "1"},
    {2, "family", "fld41", 170, 170, "zeros", "2"},
    {2, "family", "fld42", 171, 171, "text", "A"},
    {2, "family", "fld43", 172, 172, "zeros", "3"},
    {2, "family", "fld44", 173, 173, "zeros", "4"},
    {2, "family", "fld45", 174, 182, "blanks", " 12345678"},
    {2, "family", "fld46", 183, 183, "zeros", "3"},
    {2, "family", "fld47", 184, 208, "text", "O'BRIEN-MCALLISTER       "},
    {2, "family", "fld48", 209, 222, "text", "614-555-0199  "},
    {2, "family", "fld49", 223, 227, "zeros", "01235"},
    {2, "family", "fld50", 228, 229, "zeros", "03"},
    {2, "family", "tail", 230, 235, "literal", "000000"},
    {3, "member", "fld1", 1, 1, "literal", "2"},
    {3, "member", "fld2", 2, 6, "zeros", "00003"},
    {3, "member", "fld3", 7, 8, "zeros", "01"},
    {3, "member", "fld4", 9, 28, "text", "O'BRIEN-MCALLISTER  "},
    {3, "member", "fld5", 29, 48, "text", "MARY ELIZABETH KATHE"},
    {3, "member", "fld6", 49, 56, "date", "02031970"},
    {3, "member", "fld7", 57, 57, "text", "F"},
    {3, "member", "fld8", 58, 58, "text", "H"},
    {3, "member", "fld9", 59, 59, "text", "N"},
    {3, "member", "fld10", 60, 68, "blanks", " 12345678"},
    {4, "member", "fld3", 7, 8, "zeros", "02"},
    {4, "member", "fld4", 9, 28, "text", "DOE                 "},
    {4, "member", "fld6", 49, 56, "date", "12312010"},
    {4, "member", "fld8-9", 58, 59, "text", "YY"},
    {4, "member", "fld10", 60, 68, "blanks", "987654321"},
    {5, "member", "fld2-3", 2, 8, "zeros", "0000503"},
    {5, "member", "fld5", 29, 48, "text", "SEAN                "},
    {5, "member", "fld6", 49, 56, "date", "00000000"},
    {5, "member", "fld10", 60, 68, "blanks", "        0"},
    {6, "income", "fld1", 1, 1, "literal", "3"},
    {6, "income", "fld2", 2, 6, "zeros", "00006"},
    {6, "income", "fld3", 7, 8, "zeros", "01"},
    {6, "income", "fld4", 9, 10, "text", "SS"},
    {6, "income", "fld5", 11, 16, "zeros", "001200"},
    {7, "income", "fld3-5", 7, 16, "mixed", "01W 020001"},
    {8, "income", "fld2-5", 2, 16, "mixed", "0000803G 000075"},
    {9, "certificate", "fld1", 1, 1, "literal", "6"},
    {9, "certificate", "fld2", 2, 6, "zeros", "00009"},
    {9, "certificate", "fld3", 7, 7, "text", "2"},
    {9, "certificate", "fld4", 8, 47, "text", "1200 Long Meadow Road Northeast Building"},
    {9, "certificate", "fld5", 48, 57, "text", "Apt 4B    "},
    {9, "certificate", "fld6", 58, 82, "text", "Columbus                 "},
    {9, "certificate", "fld7", 83, 84, "text", "OH"},
    {9, "certificate", "fld8", 85, 89, "zeros", "43215"},
    {9, "certificate", "fld9", 90, 93, "zeros", "1234"},
    {9, "certificate", "fld10", 94, 128, "text", "Riverside Towers                   "},
    {9, "certificate", "fld11", 129, 137, "text", "012345678"},
    {9, "certificate", "fld12", 138, 145, "date", "11052018"},
    {9, "certificate", "fld13", 146, 147, "zeros", "02"},
    {9, "certificate", "fld14", 148, 148, "text", "C"},
    {9, "certificate", "fld15", 149, 149, "text", "D"},
    {9, "certificate", "fld16", 150, 154, "zeros", "00951"},
    {9, "certificate", "fld17", 155, 162, "text", "OH123456"},
    {9, "certificate", "fld18-27", 163, 172, "flags", "Y Y  Y   Y"},
    {9, "certificate", "fld28", 173, 177, "zeros", "00201"},
    {9, "certificate", "fld29", 178, 182, "zeros", "00211"},
    {9, "certificate", "fld30", 183, 187, "zeros", "00221"},
    {9, "certificate", "fld31", 188, 192, "zeros", "00231"},
    {9, "certificate", "fld32", 193, 197, "zeros", "00241"},
    {9, "certificate", "fld33", 198, 202, "zeros", "00251"},
    {9, "certificate", "fld34", 203, 203, "flag", "Y"},
    {9, "certificate", "fld35", 204, 208, "zeros", "00261"},
    {9, "certificate", "fld36", 209, 209, "text", "C"},
    {10, "family", "fld6-11", 32, 48, "zeros", "08007005000000000"},
    {10, "family", "fld46", 183, 183, "zeros", "4"},
    {17, "voucher", "fld1-3", 1, 7, "mixed", "700017 "},
    {17, "voucher", "fld4", 8, 47, "text", "10 Oak St                               "},
    {17, "voucher", "fld12-17", 138, 162, "mixed", "0000000008  00000        "},
    {17, "voucher", "fld18-27", 163, 172, "flags", "          "},
    {17, "voucher", "fld28-33", 173, 202, "zeros", "002010021100221002310024100251"},
    {17, "voucher", "fld34", 203, 207, "zeros", "00261"},
    {17, "voucher", "fld35", 208, 212, "zeros", "00271"},
    {17, "voucher", "fld36", 213, 217, "zeros", "00281"},
    {17, "voucher", "fld37", 218, 222, "zeros", "00291"},
    {17, "voucher", "fld38", 223, 227, "zeros", "00301"},
    {17, "voucher", "fld39", 228, 232, "zeros", "00311"},
    {17, "voucher", "fld40", 233, 237, "zeros", "00321"},
    {17, "voucher", "fld41", 238, 242, "zeros", "00331"},
    {17, "voucher", "fld42", 243, 247, "zeros", "00000"},
    {17, "voucher", "fld43", 248, 252, "zeros", "00351"},
    {20, "moderate rehabilitation", "fld1-2", 1, 6, "mixed", "800020"},
    {20, "moderate rehabilitation", "fld13-18", 146, 175, "zeros", "002010021100221002310024100251"},
    {20, "moderate rehabilitation", "fld19", 176, 176, "flag", " "},
    {20, "moderate rehabilitation", "fld20", 177, 181, "zeros", "00261"},
    {20, "moderate rehabilitation", "fld21", 182, 195, "text", "REHAB 12      "},
    {20, "moderate rehabilitation", "fld22", 196, 196, "text", "A"},
    {20, "moderate rehabilitation", "fld23", 197, 197, "text", "B"},
    {21, "family", "fld46", 183, 183, "zeros", "0"},
    {22, "member", "fld1-3", 1, 8, "mixed", "20002201"},
    {23, "family", "fld1-2", 1, 6, "mixed", "100023"},
    {25, "voucher", "fld42", 243, 247, "zeros", "00341"},
    {26, "footer", "fld1", 1, 5, "literal", "MND58"},
    {26, "footer", "fld2", 6, 10, "zeros", "00026"},
};
// clang-format on

TEST_F(ElectronicFile, EveryFieldIsInItsColumnsInItsForm) {
    const QDate day = QDate::currentDate();
    // The clock is read on both sides of the build, since the header holds the moment of the build
    // and can't be compared with one fixed time.
    const QTime before = QTime::currentTime();
    ASSERT_TRUE(write(rows));
    const QTime after = QTime::currentTime();
    const QStringList all = lines();
    ASSERT_EQ(all.size(), 26);
    expectcolumns(all, kColumns);
    const QString header = all[0];
    if (QDate::currentDate() == day) { // the build was not at midnight
        EXPECT_EQ(header.mid(30, 8), day.toString(s("MMddyyyy")));
    }
    const QTime built = QTime::fromString(header.mid(38, 6), s("HHmmss"));
    ASSERT_TRUE(built.isValid()) << header.mid(38, 6).toStdString();
    if (before <= after) {
        // The header has whole seconds, so the milliseconds are taken off the earlier reading: a
        // build at 10:15:20.900 is written as 101520, which would otherwise lie before a start at
        // 10:15:20.700. The check is left out when the clock has passed midnight and the later
        // reading is the smaller.
        EXPECT_TRUE(built >= before.addMSecs(-before.msec()) && built <= after);
    }
}

TEST_F(ElectronicFile, ATenantDataWithoutRowsGivesHeaderAndFooter) {
    // No households is not a failure: the write succeeds and the footer is numbered 2.
    ASSERT_TRUE(write(QList<Household>()));
    const QStringList all = lines();
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[0].startsWith(s("MHR5800001MBX0000001")));
    EXPECT_EQ(all[1], s("MND5800002"));
    ASSERT_EQ(ui.waitWindow.shown().size(), 1);
    // The message is compared letter by letter, so the spelling here has to follow the program's.
    EXPECT_EQ(ui.waitWindow.shown()[0].text, s("Genarating the electronic 50058 Please wait....!"));
    EXPECT_TRUE(ui.waitWindow.shown()[0].options.noWait);
}

TEST_F(ElectronicFile, MissingRequiredFieldsAndFiguresThatDoNotFitWriteNothing) {
    // Five faults in four kinds of places: the header, two dates or names left empty, and two
    // figures. A blank id counts as empty. The build has to go on past each fault, because one
    // message is expected to name them together.
    agency(s("MBX0000001"), s(" "));
    QList<Household> bad = rows;
    bad[0].hudeffdt = QDate();
    bad[1].members[2].first.clear();
    // Item 6 goes into fld16, two columns wide, so 99 is the largest value that fits. It is to be
    // refused, not cut to its first or last digits.
    bad[2].figures.insert(6, d("100"));
    bad[3].figures.insert(7, d("-1"));
    EXPECT_FALSE(write(bad));
    EXPECT_FALSE(QFile::exists(file()));
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    const rt::ui::ShownMessage shown = ui.messageBox.last();
    // Style 16 is the stop icon with a single OK button, so the user is told and not asked.
    EXPECT_EQ(shown.style, 16);
    EXPECT_EQ(shown.title, appName());
    for (const char* named : {"header, fld4 (columns 21-30): agency federal id is empty",
                              "family record of household 000101, fld5 (columns 24-31): HUD effective date is empty",
                              "member record of household 000102, fld5 (columns 29-48): first name is empty",
                              "family record of household 000103, fld16 (columns 73-74): 100 has more than 2 digits",
                              "family record of household 000104, fld17 (columns 75-80): -1 is negative"})
        EXPECT_TRUE(shown.text.contains(s(named))) << named << "\n" << shown.text.toStdString();
}

TEST_F(ElectronicFile, ALongListOfProblemsIsShownInPart) {
    QList<Household> bad;
    for (int n = 1; n <= 20; ++n) {
        // Gives 000001 to 000020. The temporary byte array lives until the end of the statement,
        // and simple has copied its text into strings by then.
        bad.append(simple(QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')).toLatin1().constData(),
                          "E", "111-22-3333"));
        bad.last().hudeffdt = QDate();
    }
    EXPECT_FALSE(write(bad));
    const QString text = ui.messageBox.last().text;
    // Each of the 20 households has one problem and the agency has none. The first 15 are listed
    // in the order of the tenants and the other 5 are only counted. The comma in the two checks
    // below closes the household number.
    EXPECT_EQ(text.count(s("HUD effective date is empty")), 15);
    EXPECT_TRUE(text.contains(s("household 000015,")));
    EXPECT_FALSE(text.contains(s("household 000016,")));
    EXPECT_TRUE(text.endsWith(s("\n... and 5 more."))) << text.toStdString();
}

TEST_F(ElectronicFile, AFileOfTheSameDayIsReplacedOnlyWhenTheUserSaysYes) {
    ASSERT_TRUE(QDir().mkpath(dir.filePath(s("ARC50058"))));
    {
        // The inner block closes the file, so that its text is on disk and no handle is open when
        // the program comes to replace it.
        QFile old(file());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the morning's file\r\n");
    }
    // Answers are queued ahead, because the question is asked and answered inside the write. After
    // No the old file must be the same byte for byte.
    ui.messageBox.queueAnswer(rt::ui::answer::No);
    EXPECT_FALSE(write(rows));
    EXPECT_EQ(bytes(), QByteArray("the morning's file\r\n"));
    ASSERT_EQ(ui.messageBox.shown().size(), 1);
    // Yes and No buttons (4), the question icon (32) and the second button as the default (256),
    // so that pressing Enter keeps the old file.
    EXPECT_EQ(ui.messageBox.last().style, 4 + 32 + 256);
    EXPECT_TRUE(ui.messageBox.last().text.contains(s("Do you want to replace it?")));

    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_TRUE(write(rows));
    EXPECT_TRUE(bytes().startsWith("MHR5800001"));
    EXPECT_EQ(lines().size(), 26);
    // One question for each of the two writes; the successful one adds no message of its own.
    EXPECT_EQ(ui.messageBox.shown().size(), 2);
}

TEST_F(ElectronicFile, AFolderThatCannotBeMadeIsSaid) {
    {
        // A plain file takes the name the folder needs, so the folder can't be made. It stays on
        // disk after the block has closed it.
        QFile blocker(dir.filePath(s("ARC50058")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(write(rows));
    EXPECT_EQ(ui.messageBox.last().text, s("Fatal error : Unable to create file"));
    EXPECT_EQ(ui.messageBox.last().style, 16);
}

TEST_F(ElectronicFile, AFullDiskKeepsTheOldFile) {
    SmallDisk disk(256);
    SKIP_WITHOUT_SMALL_DISK(disk);
    ASSERT_TRUE(rt::fs::setCurrentFolder(disk.path()));
    ASSERT_TRUE(QDir(disk.path()).mkpath(s("ARC50058")));
    // Relative to the current folder, which is now the small disk, so it names the same file as
    // the program does.
    const QString name = s("ARC50058/HA") + QDate::currentDate().toString(s("yyMMdd")) + s(".txt");
    disk.put(name, "the morning's file\r\n");
    // The order matters: the old file is put on the disk while there is room, then the rest of the
    // space is used up. The queued Yes lets the write get past the question, so that it is the
    // lack of space that stops it. The old file must then still be whole.
    disk.fill();
    ui.messageBox.queueAnswer(rt::ui::answer::Yes);
    EXPECT_FALSE(write(rows));
    EXPECT_EQ(disk.bytesOf(name), QByteArray("the morning's file\r\n"));
    EXPECT_EQ(ui.messageBox.last().text, s("Fatal error : Unable to write file"));
    EXPECT_EQ(ui.messageBox.last().style, 16);
}

// ---- the sample households of the housing database -------------------------------------------

rt::Decimal money(const rt::Cursor& c, const char* field) {
    return rt::Decimal::parse(c.value(s(field)).toString());
}
// Trimmed because character columns are padded with blanks. The results also serve as keys of the
// hashes below, where a padded and an unpadded id would not match.
QString text(const rt::Cursor& c, const char* field) {
    return c.value(s(field)).toString().trimmed();
}

// The callback gets the cursor itself, standing on the row, and has to copy what it wants to keep:
// the cursor moves on after each call and is gone at the end.
template <typename Each>
void eachrow(rt::Database& db, const char* table, Each each) {
    auto c = rt::Cursor::table(db, s(table));
    for (c->goTop(); !c->eof(); c->skip(1))
        each(*c);
}

// The households of the database as the rows hold them: tenant, unit, members in their order,
// and each member's income lines (benefits, welfare, other income, wages, the asset income).
QList<Household> samplehouseholds(rt::Database& db) {
    // Holds households filled in with their unit's values alone, by unit id. Each tenant then
    // starts as a copy of its unit's entry, so the units must be read before the tenants.
    QHash<QString, Household> units;
    eachrow(db, "S8UNIT", [&](const rt::Cursor& c) {
        Household& u = units[text(c, "cid")];
        u.address = text(c, "cadd1");
        u.unitno = text(c, "cunitno");
        u.city = text(c, "ccity");
        u.state = text(c, "cstate");
        u.zip = text(c, "czip");
        u.contractrent = money(c, "ncontrent");
        u.utilityallowance = money(c, "nutilallow");
        u.unititems.insert(9, money(c, "nbedrooms"));
    });
    QList<Household> households;
    eachrow(db, "TENANT", [&](const rt::Cursor& c) {
        // A tenant whose unit is not found gets an empty household, without an address. That is no
        // error here; the write is what refuses it, as the last test expects.
        Household h = units.value(text(c, "cunitid"));
        h.cid = text(c, "cid");
        h.cprogtype = text(c, "cprogtype");
        h.hudeffdt = c.value(s("dhudeffdt")).toDate();
        h.admitted = c.value(s("dmovein")).toDate();
        households.append(h);
    });
    QHash<QString, Member> members;
    QHash<QString, QList<std::pair<int, QString>>> order; // tenant -> (member number, member)
    eachrow(db, "MEMBER", [&](const rt::Cursor& c) {
        members.insert(text(c, "cid"), {text(c, "clstname"), text(c, "cfstname"),
                                        c.value(s("ddtbirth")).toDate(), text(c, "csex"),
                                        text(c, "crelation"), c.value(s("ldisabled")).toBool(),
                                        text(c, "csocseqno"), {}});
        // The member number is kept beside the id, since the rows of the table need not come in
        // the order of the numbers and the file's member lines follow that order.
        order[text(c, "ctenantid")].append({int(c.value(s("nmemberno")).toInt()), text(c, "cid")});
    });
    const auto incomes = [&](const char* table, const char* code, const char* amount, bool wages) {
        eachrow(db, table, [&](const rt::Cursor& c) {
            // An income of a member that is not in the member table makes an entry here that no
            // household picks up, because the households are put together from the ids in order.
            members[text(c, "cmemberid")].incomes.append({money(c, amount), text(c, code), wages});
        });
    };
    // The order of these calls is the order of a member's income lines. In the fourth household's
    // sample lines a T of 3600 comes before a C of 2400 and a W of 24000, and asset income follows
    // wages.
    incomes("S8BENEFT", "cdesc", "nbenamt", false);
    incomes("S8WELFAR", "cdesc", "nwlfamt", false);
    incomes("INCOME", "cdesc", "namt", false);
    incomes("S8EMPLOY", "cwagestype", "nwages", true);
    QHash<QString, rt::Decimal> assetincome;
    eachrow(db, "S8ASSET", [&](const rt::Cursor& c) {
        // Several assets of one member add up to a single amount; a member met for the first time
        // starts from zero. An AI line is added below only where the sum is above zero, so assets
        // without yearly income give none.
        assetincome[text(c, "cmemberid")] = assetincome[text(c, "cmemberid")] + money(c, "nyearinc");
    });
    for (auto it = assetincome.begin(); it != assetincome.end(); ++it)
        if (it.value() > rt::Decimal())
            members[it.key()].incomes.append({it.value(), s("AI")});
    for (Household& h : households) {
        auto& ids = order[h.cid];
        // Pairs compare by member number first and by id where two numbers are equal, so the order
        // is the same on each run.
        std::sort(ids.begin(), ids.end());
        for (const auto& [number, id] : ids)
            h.members.append(members.value(id));
    }
    return households;
}

// The run tree's housing database, copied, open in the session beside the tenant and agency
// data of the file's fixture; the agency row is the database's own.
struct SampleFile : ElectronicFile {
    // Points to the database the session has opened. It is set in SetUp and must not be used after
    // the session has closed the database in TearDown.
    rt::Database* db = nullptr;

    void SetUp() override {
        // The base comes first: it sets the current folder and opens an agency of its own, which
        // is closed below to make room for the database's agency under the same alias.
        ElectronicFile::SetUp();
        const QString copy = dir.filePath(s("TARVO.DBC"));
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + s("/DATA/TARVO.DBC"), copy));
        rt::DataSession& session = rt::DataSession::current();
        db = &session.openDatabase(copy);
        session.close(s("v_agency"));
        session.open(rt::Cursor::table(*db, s("Agency")), s("v_agency"));
        // The list comes from the same copy as the tenant cursor the tests pass in, so both know
        // the same ids. It includes the inactive households; the cursor's filter decides which of
        // them are written.
        rows = samplehouseholds(*db);
    }
    void TearDown() override {
        // The base closes the tenants and the agency, which are cursors over this database, before
        // the database itself is closed.
        ElectronicFile::TearDown();
        rt::DataSession::current().closeDatabase(s("TARVO"));
    }

    // The tenant table, the inactive households filtered out as the list of the active ones is.
    std::unique_ptr<rt::Cursor> activetenants() const {
        auto tenants = rt::Cursor::table(*db, s("TENANT"));
        tenants->setFilter([](const rt::RowView& r) {
            // A household is active when either of the two status columns is A, so one under just
            // one of the programs stays in.
            return r.value(s("cs8status")).toString() == QLatin1String("A") ||
                   r.value(s("clrstatus")).toString() == QLatin1String("A");
        });
        return tenants;
    }
};

// clang-format off
const Column kSampleColumns[] = {
    {1, "header", "fld3-4", 11, 30, "text", "PHA0042117ZZ901     "},
    {2, "family", "fld1-6", 1, 33, "mixed", "100002512447781        0401202604"},
    {2, "family", "fld31-33", 146, 162, "mixed", "04012019551020000"},
    {2, "family", "fld46", 183, 183, "zeros", "3"},
    {3, "member", "fld1-10", 1, 68, "mixed", "20000301ALVAREZ             MARIA               06141978FHN512447781"},
    {6, "member", "fld3-10", 7, 68, "mixed", "04ALVAREZ             MATEO               02202010MYN512448104"},
    {7, "income", "all", 1, 16, "mixed", "30000701W 028600"},
    {8, "income", "all", 1, 16, "mixed", "30000801AI000001"},
    {9, "income", "all", 1, 16, "mixed", "30000902W 031200"},
    {10, "certificate", "fld1-9", 1, 93, "mixed", "600010 1200 Lake Street Apt 101                A-101     Riverton                 MN551020000"},
    {10, "certificate", "fld13", 146, 147, "zeros", "03"},
    {10, "certificate", "fld28-30", 173, 187, "zeros", "011000011201212"},
    {11, "family", "fld3", 7, 15, "blanks", "398221046"},
    {11, "family", "fld46", 183, 183, "zeros", "4"},
    {12, "member", "fld9-10", 59, 68, "mixed", "Y398221046"},
    {14, "income", "fld3-5", 7, 16, "mixed", "01SS014400"},
    {15, "income", "fld3-5", 7, 16, "mixed", "01P 006000"},
    {16, "income", "fld3-5", 7, 16, "mixed", "01AI000060"},
    {17, "voucher", "fld1-2", 1, 6, "mixed", "700017"},
    {18, "family", "fld3", 7, 15, "blanks", " 12345678"},
    {20, "income", "fld3-5", 7, 16, "mixed", "01SI009600"},
    {21, "income", "fld3-5", 7, 16, "mixed", "01G 001200"},
    {22, "moderate rehabilitation", "fld1-4", 1, 47, "mixed", "800022 318 Third Street Room 12                "},
    {23, "family", "fld6-11", 32, 48, "zeros", "08010007000000000"},
    {29, "member", "fld3-4", 7, 28, "mixed", "06NGUYEN              "},
    {30, "income", "fld3-5", 7, 16, "mixed", "01T 003600"},
    {31, "income", "fld3-5", 7, 16, "mixed", "01C 002400"},
    {32, "income", "fld3-5", 7, 16, "mixed", "01W 024000"},
    {33, "income", "fld3-5", 7, 16, "mixed", "02W 026500"},
    {34, "income", "fld3-5", 7, 16, "mixed", "02AI000045"},
    {35, "income", "fld3-5", 7, 16, "mixed", "03SS008400"},
    {36, "voucher", "fld1-2", 1, 6, "mixed", "700036"},
    {37, "family", "fld46", 183, 183, "zeros", "0"},
    {39, "member", "fld10", 60, 68, "blanks", "455901187"},
    {40, "member", "fld5-6", 29, 56, "mixed", "DEV                 00000000"},
    {41, "income", "all", 1, 16, "mixed", "30004101W 035000"},
    {42, "income", "fld3-5", 7, 16, "mixed", "01AI000020"},
    {43, "income", "fld3-5", 7, 16, "mixed", "02A 001800"},
    {44, "income", "fld3-5", 7, 16, "mixed", "02B 006200"},
    {45, "footer", "all", 1, 10, "mixed", "MND5800045"},
};
// clang-format on

TEST_F(SampleFile, TheActiveHouseholdsAreWrittenInTheirColumns) {
    ASSERT_TRUE(write(activetenants())) << ui.messageBox.last().text.toStdString();
    const QStringList all = lines();
    ASSERT_EQ(all.size(), 45);
    // Looked up by the first character of the line, which tells the record types apart except for
    // header and footer, both M. The loop therefore stops before the footer, whose ten characters
    // are compared in the column table.
    const QMap<QChar, int> lengths = {{'M', 44}, {'1', 235}, {'2', 68}, {'3', 16},
                                      {'6', 209}, {'7', 252}, {'8', 197}};
    for (int n = 0; n < all.size() - 1; ++n)
        EXPECT_EQ(all[n].size(), lengths.value(all[n].at(0))) << "line " << n + 1;
    expectcolumns(all, kSampleColumns);
}

TEST_F(SampleFile, AHouseholdWithoutItsUnitIsNotWrittenAsBlanks) {
    // The table is passed without the filter, so household 000006 takes part. Its empty unit
    // address is enough to refuse the whole file, the sound households included.
    EXPECT_FALSE(write(rt::Cursor::table(*db, s("TENANT")))); // the inactive household too
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(ui.messageBox.last().text.contains(
        s("voucher record of household 000006, fld4 (columns 8-47): unit address is empty")))
        << ui.messageBox.last().text.toStdString();
}

} // namespace
