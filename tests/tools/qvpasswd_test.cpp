// qvpasswd: the stored form it prints and the user password it stores.
#include "platform/data/database.h"
#include "platform/security/passwordhash.h"
#include "support/paths.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the built qvpasswd as a child process, with the password on its standard input, and checks
// what it prints and which rows it changes. Tests that store a password work on a temporary copy
// of the run tree's database and read it back through rt::Database before or after the tool runs.
// Stored forms are checked with PasswordHash::verify rather than compared as text.
struct ToolRun {
    int status;
    QString out;
    QString err;
};

ToolRun qvpasswd(const QStringList& args, const QByteArray& input) {
    QProcess p;
    p.start(testpaths::binaryDir() + "/tools/qvpasswd", args);
    p.write(input);
    // Gives the tool the end of its input; a program reading to the end would otherwise wait until
    // the timeout.
    p.closeWriteChannel();
    p.waitForFinished(60000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(p.readAllStandardError()).trimmed()};
}

QString stored(const QString& db, const char* user) {
    auto d = rt::Database::open(db);
    auto st = d->connection().prepare("SELECT cuserpass FROM UserMast WHERE cuserid = ?");
    st->bind(1, rt::Value(QString::fromLatin1(user)));
    // An unknown user gives a null text and a user without a password an empty one, so isEmpty
    // holds for both.
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed() : QString();
}

TEST(Qvpasswd, PrintsTheStoredFormOfTheTrimmedCapitals) {
    // The outer blanks go and the inner one stays: "  master key " becomes MASTER KEY, which is
    // what verifies below.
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
    // QFile::copy carries the permissions over, so the copy of a read-only database could not be
    // written without this.
    QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(qvpasswd({db, "analyst"}, "secret\n").status, 0);
    EXPECT_TRUE(rt::PasswordHash::verify("SECRET", stored(db, "ANALYST")));
    // Setting one user's password must leave the other's empty.
    EXPECT_TRUE(stored(db, "SUPERVISOR").isEmpty());
    EXPECT_EQ(qvpasswd({db, "nobody"}, "secret\n").status, 1);
}

// The stored passwords by user key.
QHash<QString, QString> storedByKey(const QString& db) {
    auto d = rt::Database::open(db);
    auto st = d->connection().prepare("SELECT cid, cuserpass FROM UserMast");
    // Keyed by cid and not by user id, since the cases below add ids that differ only in case.
    QHash<QString, QString> out;
    const rt::FieldInfo text{QString(), rt::Type::Memo};
    while (st->next())
        out[st->value(0, text).toString().trimmed()] = st->value(1, text).toString().trimmed();
    return out;
}

TEST(Qvpasswd, FindsTheUserAsTheLoginDoesChangesThatOneRowAndSaysWhatItDid) {
    // Each case names the id as typed, the one row that may change and, where two ids match, the
    // key the tool must mention. A null key means that the tool must refuse.
    const struct {
        const char* name;
        const char* given;
        const char* key;   // the row changed; nullptr: none
        const char* other; // a key named on stderr as the same id, or nullptr
    } cases[] = {
        {"an id in other letter cases and blanks", "  Analyst ", "000002", nullptr},
        {"ids that differ only in case: the first the login finds", "mary", "000003", "000004"},
        {"letters beyond ASCII in capitals", "ÉLODIE", "000005", nullptr},
        {"letters beyond ASCII in small letters", "élodie", "000005", nullptr},
        {"a begins-with match is no match", "ANALY", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString db = dir.filePath("TARVO.DBC");
        ASSERT_TRUE(QFile::copy(testpaths::runDir() + "/DATA/TARVO.DBC", db));
        QFile(db).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            // The added rows are written and the database object is gone before the tool opens the
            // file.
            auto d = rt::Database::open(db);
            for (const char* row :
                 {"('000003', 'Mary', 'Mary One', '', 0)", "('000004', 'MARY', 'Mary Two', '', 0)",
                  "('000005', 'Élodie', 'Élodie Roux', '', 0)"})
                d->connection()
                    .prepare(QStringLiteral("INSERT INTO UserMast VALUES ") +
                             QString::fromUtf8(row))
                    ->execute();
        }
        // Snapshots on both sides of the run show changes in any row, not only in the one aimed
        // at.
        const QHash<QString, QString> before = storedByKey(db);
        const ToolRun r = qvpasswd({db, QString::fromUtf8(c.given)}, "secret\n");
        const QHash<QString, QString> after = storedByKey(db);
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            // With a null key each row takes the other branch, so a refused run must leave all
            // passwords as they were.
            if (c.key && it.key() == c.key) {
                EXPECT_TRUE(rt::PasswordHash::verify("SECRET", it.value()));
            } else {
                EXPECT_EQ(it.value(), before[it.key()]) << it.key().toStdString();
            }
        }
        if (!c.key) {
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains("no user")) << r.err.toStdString();
            continue;
        }
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("(key %1)").arg(c.key))) << r.out.toStdString();
        // When it stores a password, the tool reports the key but does not print the hash.
        EXPECT_FALSE(r.out.contains("$argon2id$"));
        // One check for both outcomes: for "mary" stderr must contain 000004, while without a
        // second match it must not contain "user key" at all.
        EXPECT_EQ(r.err.contains(c.other ? c.other : "user key"), c.other != nullptr)
            << r.err.toStdString();
    }
}

} // namespace
