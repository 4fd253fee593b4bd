// mkrefdb: the reference database from the reference tables and their view definitions.
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/data/datafixture.h"
#include "support/paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>


namespace {

// ASSERT_TRUE leaves only this function, so after a failed open the calling test is marked failed
// but runs on. The file is closed when f goes out of scope, which puts the content on disk before
// mkrefdb is started.
void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Runs the built tool on a folder of CSV files and gives back its exit code. The tests expect 0
// for a database and 1 for refused input; a crash becomes -1, so it cannot pass for a refusal.
int runMkrefdb(const QString& folder, const QString& db, QString* errors = nullptr) {
    QProcess p;
    p.start(testpaths::binaryDir() + "/tools/mkrefdb", {folder, db});
    p.waitForFinished(60000);
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The state column selects rows but is not among the view's fields. The quoted note holds a comma,
// so a reader that split lines at every comma would see one cell too many.
const QByteArray kViews =
    "view,table,fields,year_field,state_field,cost_year_field,note\n"
    "v_Rates,v_Rates,year rate,year,state,,\"rates, by state\"\n";

// Of the four rows only the first and third are Ohio in 2003, so the view must give 41.5 and then
// 42, with the Iowa row between them left out.
TEST(MkRefDb, ViewsSelectTheirFieldsByTheirParametersInFileOrder) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"), kViews);
    writeFile(dir.filePath("v_Rates.csv"), "state,year,rate,status\nOhio,2003,41.5,x\n"
                                           "Iowa,2003,50,y\nOhio,2003,42,z\nOhio,2002,1,w\n");
    QString errors;
    ASSERT_EQ(runMkrefdb(dir.path(), dir.filePath("REF.DBC"), &errors), 0) << errors.toStdString();
    auto db = rt::Database::open(dir.filePath("REF.DBC"));
    // The parameter names follow from the definition: year_field "year" is asked for as vp_nyear,
    // state_field "state" as vp_cstate.
    rt::Parameters p;
    rt::setParameter(p, "vp_nyear", rt::Value(2003));
    rt::setParameter(p, "vp_cstate", rt::Value("Ohio"));
    // The catalogue holds the local view under "l" + the name; the bare name is the table's.
    EXPECT_EQ(db->catalog().viewNames(), QStringList{"lv_Rates"});
    auto c = rt::Cursor::view(*db, "lv_Rates", p);
    ASSERT_EQ(c->fields().size(), 2); // year, rate: neither the state nor the status
    EXPECT_EQ(c->fields()[1].name, "rate");
    ASSERT_EQ(c->recCount(), 2);
    EXPECT_EQ(c->value("rate").toDouble(), 41.5);
    // Records count from 1, and a new cursor stands on the first, which is why 41.5 was read
    // without a go().
    c->go(2);
    EXPECT_EQ(c->value("rate").toDouble(), 42);
}

// The table has "value" where the view asks for "rate". The message must name the lacking field,
// and no half-built file may stay behind.
TEST(MkRefDb, AFieldTheTableLacksLeavesNoDatabase) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"), kViews);
    writeFile(dir.filePath("v_Rates.csv"), "state,year,value\nOhio,2003,1\n");
    QString errors;
    EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("REF.DBC"), &errors), 1);
    EXPECT_TRUE(errors.contains("rate")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("REF.DBC")));
}

TEST(MkRefDb, ANameThatIsNoPlainNameIsRefused) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"), kViews);
    // Doubled quotes stand for one in CSV, so the third column is called rate"; DROP TABLE x; --
    // and its quote would end a quoted SQL name.
    writeFile(dir.filePath("v_Rates.csv"), "state,year,\"rate\"\"; DROP TABLE x; --\"\nOhio,2003,1\n");
    EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("REF.DBC")), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("REF.DBC")));
}

} // namespace

namespace {

// Two views share one table: v_People has a key and draws new ones by NEWID, v_PeopleList has no
// key.
const QByteArray kPeopleViews =
    "view,table,fields,key_fields,key_default\n"
    "v_People,People,cid cname since active,cid,NEWID\n"
    "v_PeopleList,People,cname,,\n";

// Here the header gives each field a type and a width, unlike the bare names of v_Rates.csv. Ben's
// empty date and his unquoted 007.50 are the edge cases the tests below look at.
const QByteArray kPeople =
    "cid C(6),cname C(20),since D,active L,notes M\n"
    "000001,Ada,2004-03-02,T,\"first, of all\"\n"
    "000002,Ben,,F,007.50\n";

// Each test gets a new folder and a newly built database, so what one test writes never reaches
// another. If the build fails, the ASSERT in SetUp keeps the test body from running.
struct PeopleDatabase : ::testing::Test {
    QTemporaryDir dir;
    QString file;
    void SetUp() override {
        writeFile(dir.filePath("views.csv"), kPeopleViews);
        writeFile(dir.filePath("People.csv"), kPeople);
        file = dir.filePath("PEOPLE.DBC");
        QString errors;
        ASSERT_EQ(runMkrefdb(dir.path(), file, &errors), 0) << errors.toStdString();
    }
};

} // namespace

TEST_F(PeopleDatabase, DeclaredFieldsKeepTheirTypes) {
    auto db = rt::Database::open(file);
    const QList<rt::FieldInfo> f = db->connection().tableFields("People");
    ASSERT_EQ(f.size(), 5);
    EXPECT_EQ(f[0].type, rt::Type::Character);
    EXPECT_EQ(f[0].width, 6);
    EXPECT_EQ(f[2].type, rt::Type::Date);
    EXPECT_EQ(f[3].type, rt::Type::Logical);
    EXPECT_EQ(f[4].type, rt::Type::Memo);
    // The table has this key because v_People names cid in key_fields; asking for "people" also
    // shows that the case of the table name does not matter.
    EXPECT_EQ(db->connection().primaryKey("people"), QStringList{"cid"});
    auto c = rt::Cursor::view(*db, "lv_People");
    ASSERT_EQ(c->recCount(), 2);
    EXPECT_EQ(c->value("since").toDate(), QDate(2004, 3, 2));
    EXPECT_TRUE(c->value("active").toBool());
    c->go(2);
    EXPECT_FALSE(c->value("active").toBool());
    EXPECT_TRUE(rt::isEmpty(c->value("since")));
    // A memo that reads like a number keeps its text, as built and as written.
    const auto notes = [&](const char* cid) {
        auto st = db->connection().prepare("SELECT notes FROM People WHERE cid = ?");
        st->bind(1, rt::Value(cid));
        return st->next() ? st->value(0, f[4]).toString() : QString("<none>");
    };
    // Taken as a number, the text would come back as 7.5; likewise 000006 below would come back as
    // 6.
    EXPECT_EQ(notes("000002"), "007.50");
    auto st = db->connection().prepare("UPDATE People SET notes = ? WHERE cid = '000001'");
    st->bind(1, rt::Value::memo("000006"));
    st->execute();
    EXPECT_EQ(notes("000001"), "000006");
}

// The inner block closes the database after the writes, so the checks after it read what reached
// the file and not what a cursor still holds.
TEST_F(PeopleDatabase, AViewWithKeyFieldsWritesBackAndDrawsNewKeys) {
    {
        auto db = rt::Database::open(file);
        // The highest cid in the table is 000002; the next one is 000003, with its zeros kept to
        // the width of 6.
        EXPECT_EQ(db->fieldDefault("People", "cid").toString(), "000003"); // past the rows there
        auto c = rt::Cursor::view(*db, "lv_People");
        c->setValue("cname", rt::Value("Ada Fenwick"));
        c->commit();
        auto list = rt::Cursor::view(*db, "lv_PeopleList");
        // Committing a change through the view without a key raises no error, yet the table must
        // stay as it was, which the last check confirms.
        EXPECT_EQ(errorOf([&] { list->setValue("cname", rt::Value("x")); list->commit(); }), 0);
    }
    auto db = rt::Database::open(file);
    auto c = rt::Cursor::view(*db, "lv_People");
    EXPECT_EQ(c->value("cname").toString().trimmed(), "Ada Fenwick");
    auto list = rt::Cursor::view(*db, "lv_PeopleList");
    EXPECT_EQ(list->value("cname").toString().trimmed(), "Ada Fenwick"); // the list wrote nothing
}

// The second caption is filed under "people" and "SINCE" but is found for People.since, so names
// match without regard to case. A field with no caption gives an empty text.
TEST(MkRefDb, CaptionsGoIntoTheCatalogueAndNameFieldsThatExist) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"), kPeopleViews);
    writeFile(dir.filePath("People.csv"), kPeople);
    writeFile(dir.filePath("captions.csv"), "table,field,caption\nPeople,cname,Name\npeople,SINCE,Member since\n");
    QString errors;
    ASSERT_EQ(runMkrefdb(dir.path(), dir.filePath("P.DBC"), &errors), 0) << errors.toStdString();
    {
        auto db = rt::Database::open(dir.filePath("P.DBC"));
        EXPECT_EQ(db->catalog().fieldCaption("people", "cname"), "Name");
        EXPECT_EQ(db->catalog().fieldCaption("People", "since"), "Member since");
        EXPECT_EQ(db->catalog().fieldCaption("People", "cid"), "");
    }
    // Replaces the captions with one for a field People lacks. The output gets a new name, Q.DBC,
    // since P.DBC from the first run is still there and would spoil the check for a missing file.
    writeFile(dir.filePath("captions.csv"), "table,field,caption\nPeople,ccity,City\n");
    EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("Q.DBC"), &errors), 1);
    EXPECT_TRUE(errors.contains("ccity")) << errors.toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("Q.DBC")));
}

// Each case breaks one rule and gives a piece of the message expected for it: an unknown key
// field, two views with different keys for one table, an unknown key default, the date 2004-02-30,
// three characters in a C(2) field, and three cells under two fields.
TEST(MkRefDb, RefusesFaultyDefinitionsAndCells) {
    struct Case {
        const char* views;
        const char* table;
        const char* says;
    } cases[] = {
        {"view,table,fields,key_fields\nv,People,cid cname,cnone\n", "cid C(6),cname C(20)\n1,a\n", "cnone"},
        {"view,table,fields,key_fields\nv,People,cid,cid\nw,People,cid cname,cname\n",
         "cid C(6),cname C(20)\n1,a\n", "different keys"},
        {"view,table,fields,key_fields,key_default\nv,People,cid,cid,MYKEY\n", "cid C(6)\n1\n", "MYKEY"},
        {"view,table,fields\nv,People,cid\n", "cid C(6),since D\n1,2004-02-30\n", "a date"},
        {"view,table,fields\nv,People,cid\n", "cid C(2)\n123\n", "at most 2 characters"},
        {"view,table,fields\nv,People,cid\n", "cid C(6),n N(3)\n1,2,3\n", "3 cells"},
    };
    for (const Case& k : cases) {
        // Adds the view definition to a failure message, which would otherwise not tell which case
        // failed.
        SCOPED_TRACE(k.views);
        QTemporaryDir dir;
        writeFile(dir.filePath("views.csv"), k.views);
        writeFile(dir.filePath("People.csv"), k.table);
        QString errors;
        EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("P.DBC"), &errors), 1);
        EXPECT_TRUE(errors.contains(k.says)) << errors.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("P.DBC")));
    }
}

// cform must always match, while cid is also listed as optional and filters only when it is given
// a value.
TEST(MkRefDb, ParameterFieldsSelectTextWithoutCaseAndAnEmptyOptionalOneSelectsAll) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"),
              "view,table,fields,key_fields,parameter_fields,optional_parameter_fields\n"
              "v_Saved,Saved,cid cform cname,cid,cform,cid\n");
    writeFile(dir.filePath("Saved.csv"), "cid C(6),cform C(20),cname C(20)\n"
                                         "000001,ListForm,a\n000002,ListForm,b\n000003,Other,c\n");
    QString errors;
    ASSERT_EQ(runMkrefdb(dir.path(), dir.filePath("S.DBC"), &errors), 0) << errors.toStdString();
    auto db = rt::Database::open(dir.filePath("S.DBC"));
    struct Case {
        const char* form;
        const char* cid;
        int rows;
    } const cases[] = {{"LISTFORM ", "", 2}, {"listform", "000002", 1}, {"ListForm", "000003", 0}, {"x", "", 0}};
    // "LISTFORM " finds both ListForm rows despite its case and trailing blank, and the empty cid
    // does not narrow them. "000003" exists but belongs to Other, so together with ListForm it
    // gives 0 rows: both conditions must hold.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        rt::Parameters p;
        rt::setParameter(p, "vp_cform", rt::Value(c.form));
        rt::setParameter(p, "vp_cid", rt::Value(c.cid));
        EXPECT_EQ(rt::Cursor::view(*db, "lv_Saved", p)->recCount(), c.rows);
    }
    // A parameter field the table lacks is refused, as any other field.
    writeFile(dir.filePath("views.csv"), "view,table,fields,parameter_fields\nv_Saved,Saved,cid,cuser\n");
    // Saved.csv is unchanged, so cuser in the new definition is the one thing that can be refused.
    EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("T.DBC"), &errors), 1);
    EXPECT_TRUE(errors.contains("cuser")) << errors.toStdString();
}
