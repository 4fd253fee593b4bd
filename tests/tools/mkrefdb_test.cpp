// mkrefdb: the reference database from the reference tables and their view definitions.
#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "support/paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

int runMkrefdb(const QString& folder, const QString& db, QString* errors = nullptr) {
    QProcess p;
    p.start(testpaths::binaryDir() + "/tools/mkrefdb", {folder, db});
    p.waitForFinished(60000);
    if (errors) *errors = QString::fromUtf8(p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

const QByteArray kViews =
    "view,table,fields,year_field,state_field,cost_year_field,note\n"
    "v_Rates,v_Rates,year rate,year,state,,\"rates, by state\"\n";

TEST(MkRefDb, ViewsSelectTheirFieldsByTheirParametersInFileOrder) {
    QTemporaryDir dir;
    writeFile(dir.filePath("views.csv"), kViews);
    writeFile(dir.filePath("v_Rates.csv"), "state,year,rate,status\nOhio,2003,41.5,x\n"
                                           "Iowa,2003,50,y\nOhio,2003,42,z\nOhio,2002,1,w\n");
    QString errors;
    ASSERT_EQ(runMkrefdb(dir.path(), dir.filePath("REF.DBC"), &errors), 0) << errors.toStdString();
    auto db = rt::Database::open(dir.filePath("REF.DBC"));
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
    c->go(2);
    EXPECT_EQ(c->value("rate").toDouble(), 42);
}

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
    writeFile(dir.filePath("v_Rates.csv"), "state,year,\"rate\"\"; DROP TABLE x; --\"\nOhio,2003,1\n");
    EXPECT_EQ(runMkrefdb(dir.path(), dir.filePath("REF.DBC")), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("REF.DBC")));
}

} // namespace
