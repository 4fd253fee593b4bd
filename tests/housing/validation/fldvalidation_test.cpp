// The housing tables' field rules, asked by name of an object created by name, as an entry
// form's save asks them, on the current record of a view over a real database.
#include "platform/data/datasession.h"
#include "platform/fs/filetools.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "support/paths.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

// Runs the field validation object against a table of cases and compares its message word for word
// with the expected one. For each case the fixture builds a small database, opens a view on its
// single row in a session and puts the case's values into the buffer. It then activates that
// session, creates the object by class name and calls the method named like the table. The housing
// procedures must be loaded before the object is created, which SetUp does. PrintTo stands in the
// global namespace beside QString because googletest finds it by argument-dependent lookup.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Load and release are given this same string, so both name the same entry of the module list.
const char* const kHousingProcedures = "progs\\hincprog.prg";

rt::Value text(const char* s) { return rt::Value(QString::fromUtf8(s)); }
rt::Value number(double n) { return rt::Value(n, 2); }
rt::Value day(int y, int m, int d) { return rt::Value(QDate(y, m, d)); }
// A default QDate is invalid and serves as the empty date. It is a date value without a day, built
// differently from the typed nulls of null().
rt::Value noDate() { return rt::Value(QDate()); }
// The null keeps its type. The cases need nulls apart from blanks because rules differ on them: a
// null nmonthamt is refused as empty, while a null namt passes its not-below-zero rule.
rt::Value null(rt::Type t) { return rt::Value::null(t); }

using Fields = std::vector<std::pair<const char*, rt::Value>>;

// One row of the rule table. The table name does three jobs: it names the SQL table, the view's
// source and the method that is looked up.
struct Case {
    const char* table;   // the view's first table, and the method asked
    const char* columns; // the table's fields besides its key cid
    // A field that is declared in columns but not listed here stays NULL, because the inserted row
    // sets only cid.
    Fields values;       // the current record, as the user left it in the buffer
    // An empty string means that the record passes. The comparison is exact, so doubled and
    // trailing blanks in a message count.
    const char* expected;
};

// Each case gets a database of its own with its table and a view over it; the view's current
// record takes the case's values.
class FldValidationRules : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no case runs without
        // its folder or library. TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        modules().load(QString::fromLatin1(kHousingProcedures));
        // The folder rule asks the path tools, which need their library in the program folder.
        rt::fs::setProgramFolder(dir.path());
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/" + rt::fs::fileToolsLibrary(),
                                dir.path() + "/" + rt::fs::fileToolsLibrary()));
    }
    void TearDown() override {
        // The module list and the program folder outlive the fixture, so both are put back here.
        // Otherwise the next test would start with a program folder that the temporary directory
        // has already deleted.
        modules().release(QString::fromLatin1(kHousingProcedures));
        rt::fs::setProgramFolder(QString());
    }
    // Returns a reference to the shared list, so that SetUp, TearDown and the last test work on
    // the same one.
    static rt::ModuleList& modules() { return rt::loadedModules(rt::ModuleKind::ProcedureFile); }

    // Opens the case's view in the session, on its one row, with the case's values.
    rt::Cursor& openCase(const Case& c, int n) {
        // The number n keeps cases apart within one test: case 3 lives in folder db3 under the
        // alias v_case3. Callers must pass a different n each time, since the session keeps the
        // earlier cases open.
        const QString folder = dir.path() + QStringLiteral("/db%1").arg(n);
        QDir().mkpath(folder);
        auto db = rt::Database::create(folder + "/HOUSING.DBC");
        db->connection().execute(QStringLiteral("CREATE TABLE %1 (cid CHAR(6) PRIMARY KEY, %2)")
                                     .arg(c.table, c.columns));
        // The row has to exist before the view is opened, because goTop below needs a record to
        // stand on. Only the key is filled.
        db->connection().execute(QStringLiteral("INSERT INTO %1 (cid) VALUES ('000001')").arg(c.table));
        rt::ViewDefinition v;
        v.name = QStringLiteral("lv_case");
        v.sql = QStringLiteral("SELECT * FROM %1").arg(c.table);
        v.tables = QStringList{c.table};
        // cid identifies the row for the view, which is why every case's table gets that column
        // without listing it.
        v.keyFields = QStringList{"cid"};
        db->catalog().defineView(v);
        // The creating handle is given up before the session opens the same file, so the view is
        // found through the session's own database object.
        db.reset();
        rt::Database& opened = session.openDatabase(folder + "/HOUSING.DBC");
        session.open(rt::Cursor::view(opened, "lv_case"), QStringLiteral("v_case%1").arg(n));
        // The session holds the cursor, and the reference returned to the caller is good only as
        // long as the session keeps it open.
        rt::Cursor& cursor = *session.cursor(QStringLiteral("v_case%1").arg(n));
        // Buffering must be switched on before the values are set, so that they stay pending in
        // the buffer, the state in which a save would ask the rules.
        cursor.setBuffering(rt::Buffering::OptimisticTable); // nothing written while moving
        cursor.goTop();
        for (const auto& [field, value] : c.values) {
            // Reports a misspelled field name in a case. An ASSERT cannot stand here, because it
            // returns without a value and this method returns a reference.
            EXPECT_GE(cursor.fieldIndex(field), 0) << field;
            cursor.setValue(cursor.fieldIndex(field), value);
        }
        return cursor;
    }

    // What the validation object's method named after the table answers for the alias (the
    // method is found without regard to case, as the save finds it); "<no method>" when there
    // is none.
    QString ask(const QString& table, const QString& alias) {
        // The method receives nothing but an alias, so the session that knows this alias must be
        // the active one during the call. Being declared first, the activation also ends last,
        // after the validation object is destroyed.
        rt::DataSession::Activation active(session);
        session.select(alias);
        std::unique_ptr<QObject> validation = rt::ClassRegistry::instance().create("FldValidation");
        const QMetaObject* meta = validation->metaObject();
        // Counting from 0 takes in the methods inherited from the base classes too. The first one
        // whose name matches is called, and the search ends there.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (QString::fromLatin1(m.name()).compare(table, Qt::CaseInsensitive) != 0) continue;
            QString message;
            // invoke returns false when the signature does not fit, and message would then stay
            // empty and look like a passed record. The direct connection runs the method at once
            // in this thread, which the return value needs.
            EXPECT_TRUE(m.invoke(validation.get(), Qt::DirectConnection,
                                 Q_RETURN_ARG(QString, message), Q_ARG(QString, alias)));
            return message;
        }
        // This must differ from the empty string, which means that a method ran and found nothing
        // wrong.
        return QStringLiteral("<no method>");
    }

    QTemporaryDir dir;
    rt::DataSession session;
};

// The cases share one session, and ask selects the alias anew each time, so the views left open by
// earlier cases do not matter.
TEST_F(FldValidationRules, TheFirstRuleARecordBreaksGivesTheMessage) {
    const char* tenant = "ctentno CHAR(11), clstname CHAR(20), cfstname CHAR(20), "
                         "clrstatus CHAR(1), cs8status CHAR(1)";
    // The declared width of value is the limit under test: with CHAR(10) a maxlength of 10 passes
    // and 11 is refused. The FAID case has no value column, and there even 99 passes.
    const char* id = "maxlength NUMERIC(3,0), value CHAR(10)";
    // Decimals are weighed against the length: type N with length 8 and 8 decimals is refused,
    // while length 10 with 0 decimals passes in goodRecset.
    const char* recset = "crectype CHAR(2), nfldno NUMERIC(3,0), cfldname CHAR(10), cfldtype CHAR(1), "
                         "nfldlen NUMERIC(3,0), nflddec NUMERIC(3,0), cdtformat CHAR(10)";
    const char* agent = "cagcode CHAR(6), caglstnm CHAR(20), cagfstnm CHAR(20), cagtype CHAR(1), "
                        "cagaddr1 CHAR(30), cagtaxid CHAR(10)";
    // The first name is blank on purpose. With type "O" the record passes, while the same blank
    // with type "P" is refused.
    const Fields goodAgent{{"cagcode", text("A1")},     {"caglstnm", text("Oak Homes")},
                           {"cagfstnm", text("")},      {"cagtype", text("O")},
                           {"cagaddr1", text("1 Elm")}, {"cagtaxid", text("12-34")}};
    // The empty cdtformat is allowed because the type is "C". With type "D" the same blank brings
    // the date format message.
    const Fields goodRecset{{"crectype", text("01")}, {"nfldno", number(1)},
                            {"cfldname", text("name")}, {"cfldtype", text("C")},
                            {"nfldlen", number(10)},  {"nflddec", number(0)},
                            {"cdtformat", text("")}};
    // Cases that break several rules pin the order of the rules. With both ctentno and clstname
    // empty, the answer is the social security message. The date cases probe both sides of a
    // limit: with a due date of March 10, completion on March 9 is refused and on March 10 passes,
    // whereas a contract end equal to its start is refused.
    const std::vector<Case> cases{
        // The first failing rule decides.
        {"TENANT", tenant, {{"ctentno", text("")}, {"clstname", text("")}},
         "Tenant Social Security Number can not be empty"},
        {"TENANT", tenant,
         {{"ctentno", text("123-45-6789")}, {"clstname", text("Doe")}, {"cfstname", text("")}},
         "Applicant first name cannot be empty."},
        // Active in both programs only when both are exactly "A".
        {"TENANT", tenant,
         {{"ctentno", text("1")}, {"clstname", text("Doe")}, {"cfstname", text("Jo")},
          {"clrstatus", text("A")}, {"cs8status", text("A")}},
         "Tenant cannot be active in Section 8 and Low Rent program at a time"},
        {"TENANT", tenant,
         {{"ctentno", text("1")}, {"clstname", text("Doe")}, {"cfstname", text("Jo")},
          {"clrstatus", text("A")}, {"cs8status", text("a")}},
         ""},
        {"TENANT", tenant,
         {{"ctentno", text("1")}, {"clstname", text("Doe")}, {"cfstname", text("Jo")},
          {"clrstatus", null(rt::Type::Character)}, {"cs8status", text("A")}},
         ""},
        {"TENANT", "ctentno CHAR(11), clstname CHAR(20), cfstname CHAR(20), cs8status CHAR(1)",
         {{"ctentno", text("1")}, {"clstname", text("Doe")}, {"cfstname", text("Jo")},
          {"cs8status", text("A")}},
         ""},
        // A view without a rule's field skips that rule.
        {"TENANT", "clstname CHAR(20)", {{"clstname", text("Doe")}}, ""},
        // The method is found without regard to case.
        {"tenant", "ctentno CHAR(11)", {{"ctentno", text(" ")}},
         "Tenant Social Security Number can not be empty"},
        // A number that may not be empty may not be 0; not below 0 lets 0 and null pass.
        {"LRINST", "ctypecode CHAR(2), nmonthamt NUMERIC(8,2)",
         {{"ctypecode", text("RT")}, {"nmonthamt", number(0)}}, "Monthly Amount cannot be empty."},
        {"LRINST", "ctypecode CHAR(2), nmonthamt NUMERIC(8,2)",
         {{"ctypecode", text("RT")}, {"nmonthamt", null(rt::Type::Numeric)}},
         "Monthly Amount cannot be empty."},
        {"INCOME", "cdesc CHAR(20), namt NUMERIC(8,2)",
         {{"cdesc", text("Wages")}, {"namt", number(0)}}, ""},
        {"INCOME", "cdesc CHAR(20), namt NUMERIC(8,2)",
         {{"cdesc", text("Wages")}, {"namt", number(-0.01)}}, "Amount Cannot Less Than Zero"},
        {"INCOME", "cdesc CHAR(20), namt NUMERIC(8,2)",
         {{"cdesc", text("Wages")}, {"namt", null(rt::Type::Numeric)}}, ""},
        // Dashes count as blanks in the social security numbers, elsewhere they do not.
        {"MEMBER", "csocseqno CHAR(11), cfstname CHAR(20)",
         {{"csocseqno", text("--- - ----")}, {"cfstname", text("Jo")}}, "Member SS# cannot be empty."},
        {"MEMBER", "csocseqno CHAR(11), cfstname CHAR(20)",
         {{"csocseqno", text("---1")}, {"cfstname", text("")}}, "Member first name cannot be empty"},
        {"WLTENHIS", "cssn CHAR(11)", {{"cssn", text("-")}},
         "Social Security No.  cannot be empty for Tenant."},
        {"TENANT", "ctentno CHAR(11)", {{"ctentno", text("---")}}, ""},
        // Not earlier than, or empty.
        {"S8STAFSC", "cactsbacid CHAR(6), dduedt DATE, dcompdt DATE",
         {{"cactsbacid", text("X1")}, {"dduedt", day(2024, 3, 10)}, {"dcompdt", noDate()}}, ""},
        {"S8STAFSC", "cactsbacid CHAR(6), dduedt DATE, dcompdt DATE",
         {{"cactsbacid", text("X1")}, {"dduedt", day(2024, 3, 10)}, {"dcompdt", day(2024, 3, 9)}},
         "Completion Date can not be less than Due Date"},
        {"S8STAFSC", "cactsbacid CHAR(6), dduedt DATE, dcompdt DATE",
         {{"cactsbacid", text("X1")}, {"dduedt", day(2024, 3, 10)}, {"dcompdt", day(2024, 3, 10)}},
         ""},
        {"S8STAFSC", "cactsbacid CHAR(6), dduedt DATE, dfurdt DATE",
         {{"cactsbacid", text("X1")}, {"dduedt", day(2024, 3, 10)}, {"dfurdt", day(2023, 12, 31)}},
         "Followup Action Date can not be less than Due Date"},
        {"S8STAFSC", "cactsbacid CHAR(6), dduedt DATE", {{"cactsbacid", text("X1")}, {"dduedt", noDate()}},
         "Due Date can not be Empty"},
        // Later than: the same day and an empty end date are refused.
        {"S8FSS", "dcntrctstr DATE, dinitcntrc DATE",
         {{"dcntrctstr", day(2024, 1, 1)}, {"dinitcntrc", day(2024, 1, 1)}},
         "Contract End Date must be greater than Contract Start Date"},
        {"S8FSS", "dcntrctstr DATE, dinitcntrc DATE",
         {{"dcntrctstr", day(2024, 1, 1)}, {"dinitcntrc", noDate()}},
         "Contract End Date must be greater than Contract Start Date"},
        {"S8FSS", "dcntrctstr DATE, dinitcntrc DATE",
         {{"dcntrctstr", day(2024, 1, 1)}, {"dinitcntrc", day(2024, 1, 2)}}, ""},
        {"S8FSS", "nselectpre NUMERIC(2,0), ntotyrssch NUMERIC(2,0)",
         {{"nselectpre", number(1)}, {"ntotyrssch", number(-1)}},
         "Years of School Completed can not be less than zero"},
        // Field types, decimals and the date format.
        {"S8RECSET", recset, goodRecset, ""},
        {"S8RECSET", recset, {{"cfldtype", text("D")}, {"cdtformat", text("")}},
         "Record Type for field cannot be empty"},
        {"S8RECSET", recset,
         {{"crectype", text("01")}, {"nfldno", number(1)}, {"cfldname", text("born")},
          {"cfldtype", text("D")}, {"nfldlen", number(8)}, {"nflddec", number(0)},
          {"cdtformat", text("")}},
         "Date format can not be empty for date field"},
        {"S8RECSET", recset,
         {{"crectype", text("01")}, {"nfldno", number(1)}, {"cfldname", text("amt")},
          {"cfldtype", text("N")}, {"nfldlen", number(8)}, {"nflddec", number(8)}},
         "Invalid decimal length selected"},
        {"S8RECSET", recset,
         {{"crectype", text("01")}, {"nfldno", number(1)}, {"cfldname", text("x")},
          {"cfldtype", text("L")}, {"nfldlen", number(1)}},
         "Invalid field type selected"},
        {"S8RECSET", recset,
         {{"crectype", text("01")}, {"nfldno", number(1)}, {"cfldname", text("x")},
          {"cfldtype", text(" ")}, {"nfldlen", number(1)}},
         "Invalid field type selected"},
        {"S8RECSET", recset,
         {{"crectype", text("01")}, {"nfldno", number(1)}, {"cfldname", text("x")},
          {"cfldtype", null(rt::Type::Character)}, {"nfldlen", number(4)}, {"nflddec", number(1)}},
         ""},
        // The maximum length against the defined width of 'value'.
        {"ID", id, {{"maxlength", number(10)}}, ""},
        {"WOID", id, {{"maxlength", number(11)}},
         "Max length must be less than or equal to the size of the 'value' field."},
        {"LRID", id, {{"maxlength", number(11)}},
         "Max length must be less than or equal to the size of field 'value' field."},
        {"FAID", "maxlength NUMERIC(3,0)", {{"maxlength", number(99)}}, ""},
        // The first name of an agent of type "P" only.
        {"S8AGENT", agent, goodAgent, ""},
        {"S8AGENT", agent,
         {{"cagcode", text("A1")}, {"caglstnm", text("Doe")}, {"cagfstnm", text(" ")},
          {"cagtype", text("P")}},
         "First Name cannot be empty."},
        {"S8AGENT", agent,
         {{"cagcode", text("A1")}, {"caglstnm", text("Doe")}, {"cagfstnm", null(rt::Type::Character)},
          {"cagtype", text("P")}},
         "First Name cannot be empty."},
        // Above 0.
        {"S8INSTAL", "deffdate DATE, nbegbal NUMERIC(8,2), ninstdurat NUMERIC(3,0)",
         {{"deffdate", day(2024, 5, 1)}, {"nbegbal", number(0)}},
         "Begining Balance can not be less than or equal to zero"},
        {"S8INSTAL", "deffdate DATE, nbegbal NUMERIC(8,2), ninstdurat NUMERIC(3,0)",
         {{"deffdate", day(2024, 5, 1)}, {"nbegbal", number(5)}, {"ninstdurat", number(-2)}},
         "Number of monthly installment can not be zero or negative"},
        // A control table's rules refuse an empty field like every other.
        {"S8CONT", "cvar CHAR(10), ctype CHAR(1), cvalue CHAR(10)",
         {{"cvar", text("late")}, {"ctype", text("C")}, {"cvalue", text("")}},
         "Variable value cannot be empty."},
        {"WLCONT", "cvar CHAR(10), ctype CHAR(1), cvalue CHAR(10)",
         {{"cvar", text("late")}, {"ctype", text("C")}, {"cvalue", text("5")}}, ""},
        // Messages with their own wording and blanks.
        {"WLCERTI", "ccertno CHAR(8)", {{"ccertno", text("")}},
         "Certificate #  cannot be empty & must be unique."},
        {"WLPREFMS", "cprogid CHAR(6)", {{"cprogid", text("")}},
         "Program not  specified for this preference!"},
        {"WOVEHMN", "cidnum CHAR(8), clicense CHAR(8)", {{"cidnum", text("R1")}, {"clicense", text("")}},
         "License No. cannot be empty."},
        {"WLPROG", "cwlprogid CHAR(6), cappid CHAR(6), ddate DATE",
         {{"cwlprogid", text("P1")}, {"cappid", text("A1")}, {"ddate", noDate()}},
         "Program date need not be empty!"},
        // A logical false is empty too.
        {"LETTERS", "cname LOGICAL", {{"cname", rt::Value(false)}}, "Letter name can not be empty"},
        // A table without a method.
        {"BUGS", "section CHAR(20)", {{"section", text("")}}, "<no method>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number in the trace is also the n of the folder and the alias, so a failure can be
        // matched to its database.
        SCOPED_TRACE(QStringLiteral("case %1: %2").arg(n).arg(c.table).toStdString());
        rt::Cursor& cursor = openCase(c, n);
        EXPECT_EQ(ask(c.table, cursor.alias()), QString::fromUtf8(c.expected));
        ++n;
    }
}

TEST_F(FldValidationRules, TheCompanyPathMustNameAnExistingFolder) {
    const char* columns = "ccompno CHAR(4), ccomppath CHAR(200)";
    // GL is the only folder made here. The path ending in GL/none therefore names nothing, and the
    // path with blanks around it passes only if they are trimmed.
    QDir(dir.path()).mkdir("GL");
    const struct {
        QString path;
        const char* expected;
    } cases[]{
        {dir.path() + "/GL", ""},
        {"  " + dir.path() + "/GL  ", ""},
        {dir.path() + "/GL/none", "Invalid Directory "},
        {"", "Invalid Directory "},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // text() takes a C string, so the UTF-8 bytes are held in a local while the case is built.
        const QByteArray path = c.path.toUtf8();
        // The last member of this Case is only a filler, since openCase does not read expected.
        // The comparison below uses the entry of the local table.
        rt::Cursor& cursor = openCase(
            {"S8GLSET", columns, {{"ccompno", text("01")}, {"ccomppath", text(path.constData())}}, ""}, n++);
        EXPECT_EQ(ask("S8GLSET", cursor.alias()), QString::fromUtf8(c.expected));
    }
    // ccomppath is not listed and stays NULL, yet the answer is about the company number.
    rt::Cursor& noCompany = openCase({"S8GLSET", columns, {{"ccompno", text("")}}, ""}, n++);
    EXPECT_EQ(ask("S8GLSET", noCompany.alias()), "Company Number should not be empty");
}

TEST_F(FldValidationRules, OnlyTheCurrentRecordIsTestedAndARecordOffTheEndPasses) {
    rt::Cursor& cursor = openCase({"LETTERS", "cname CHAR(20)", {{"cname", text("Late rent")}}, ""}, 0);
    // The new blank record becomes the current one, while the first record keeps its pending "Late
    // rent" in the buffer.
    cursor.appendBlank();
    EXPECT_EQ(ask("LETTERS", cursor.alias()), "Letter name can not be empty");
    cursor.goTop();
    // The blank record is still in the buffer, so an empty answer shows that the rules do not scan
    // the other rows.
    EXPECT_EQ(ask("LETTERS", cursor.alias()), "");
    cursor.goBottom();
    cursor.skip(1);
    // Without this check, a cursor still standing on a record would make the next expectation test
    // something else.
    ASSERT_FALSE(cursor.hasCurrentRow());
    EXPECT_EQ(ask("LETTERS", cursor.alias()), "");
}

TEST_F(FldValidationRules, TheClassIsThereOnlyWhileTheHousingProceduresAreLoaded) {
    // The two spellings of the class name show that the registry ignores case.
    EXPECT_TRUE(rt::ClassRegistry::instance().exists("FLDVALIDATION"));
    EXPECT_TRUE(rt::ClassRegistry::instance().isA("FldValidation", "ccustom"));
    // TearDown releases the same name once more, so release has to accept a file that is no longer
    // loaded.
    modules().release(QString::fromLatin1(kHousingProcedures));
    EXPECT_FALSE(rt::ClassRegistry::instance().exists("FldValidation"));
}

} // namespace
