// qvpasswd: the stored form it prints and the user password it stores.
#include "platform/data/database.h"
#include "platform/security/passwordhash.h"
#include "support/paths.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int status;
    QString out;
};

ToolRun qvpasswd(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(testpaths::binaryDir() + "/tools/qvpasswd", args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()).trimmed()};
}

QString stored(const QString& db, const char* user) {
    auto d = rt::Database::open(db);
    auto st = d->connection().prepare("SELECT cuserpass FROM UserMast WHERE cuserid = ?");
    st->bind(1, rt::Value(QString::fromLatin1(user)));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed() : QString();
}

TEST(Qvpasswd, PrintsTheStoredFormOfTheTrimmedCapitals) {
    const ToolRun r = qvpasswd({}, "  master key \n");
    ASSERT_EQ(r.status, 0);
    EXPECT_TRUE(r.out.startsWith("$argon2id$"));
    EXPECT_FALSE(r.out.contains("MASTER", Qt::CaseInsensitive));
    EXPECT_TRUE(rt::PasswordHash::verify("MASTER KEY", r.out));
    EXPECT_EQ(qvpasswd({}, "   \n").status, 1); // an empty password
}

TEST(Qvpasswd, StoresAUsersPasswordAndRefusesAnUnknownUser) {
    QTemporaryDir dir;
    const QString db = dir.filePath("TARVO.DBC");
    ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/DATA/TARVO.DBC", db));
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(qvpasswd({db, "analyst"}, "secret\n").status, 0);
    EXPECT_TRUE(rt::PasswordHash::verify("SECRET", stored(db, "ANALYST")));
    EXPECT_TRUE(stored(db, "SUPERVISOR").isEmpty());
    EXPECT_EQ(qvpasswd({db, "nobody"}, "secret\n").status, 1);
}

} // namespace
