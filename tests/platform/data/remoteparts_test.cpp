// The parts of remote data that need no server: the login in connection strings, the
// credential providers, parameters written for ODBC and the meaning of SQLSTATEs.
#include "platform/data/connectionstring.h"
#include "platform/data/credentialprovider.h"
#include "platform/data/filecredentials.h"
#include "platform/data/odbcerror.h"
#include "platform/data/odbcstatement.h"
#include "support/errorof.h"

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using rt::ConnectionString;

namespace {

} // namespace

// The filled string is passed on to withoutPassword, so the second step must find the password's
// clause again even where fill has put braces around the values.
TEST(ConnectionStrings, FillPutsTheLoginInAndWithoutPasswordTakesItOutAgain) {
    struct Case {
        const char* templ;
        const char* login;
        const char* password;
        const char* filled;
        const char* kept;
    };
    // A value with characters that mean something in the string is put in braces, and a closing
    // brace inside it is doubled: c}d{ becomes {c}}d{}. Plain values stay bare. Clauses are found
    // by key whatever the case, text inside another clause's braces is not taken for a clause, and
    // a template without UID and PWD comes back unchanged.
    const Case cases[] = {
        {"DRIVER={PostgreSQL Unicode};UID=;PWD=;", "ann", "secret",
         "DRIVER={PostgreSQL Unicode};UID=ann;PWD=secret;",
         "DRIVER={PostgreSQL Unicode};UID=ann;PWD=;"},
        // a password with the string's own characters cannot add a clause
        {"DSN=qv;UID=;PWD=;", "ann", "x;DRIVER={evil}", "DSN=qv;UID=ann;PWD={x;DRIVER={evil}}};",
         "DSN=qv;UID=ann;PWD=;"},
        // the values are trimmed
        {"dsn=qv;uid=;pwd=", " ann ", " padded ", "dsn=qv;uid=ann;pwd=padded",
         "dsn=qv;uid=ann;pwd="},
        // a login id with the string's own characters stays one whole value: no password in it
        {"DSN=qv;UID=;PWD=;", "annPWD=", "secret", "DSN=qv;UID={annPWD=};PWD=secret;",
         "DSN=qv;UID={annPWD=};PWD=;"},
        {"DSN=qv;UID=;PWD=;", "ann;PWD=x", "secret", "DSN=qv;UID={ann;PWD=x};PWD=secret;",
         "DSN=qv;UID={ann;PWD=x};PWD=;"},
        {"UID=;PWD=;", "a}b", "c}d{", "UID={a}}b};PWD={c}}d{};", "UID={a}}b};PWD=;"},
        {"UID=;PWD=;", "ann", "(x)@y!", "UID=ann;PWD={(x)@y!};", "UID=ann;PWD=;"},
        // only the keys UID and PWD themselves, compared whole
        {"XUID=;UID=;APWD=;PWD=;", "ann", "pw", "XUID=;UID=ann;APWD=;PWD=pw;",
         "XUID=;UID=ann;APWD=;PWD=;"},
        {"DRIVER={x;UID=;PWD=};UID=;PWD=", "ann", "pw", "DRIVER={x;UID=;PWD=};UID=ann;PWD=pw",
         "DRIVER={x;UID=;PWD=};UID=ann;PWD="},
        // every clause is filled, as the template may name the login twice
        {"UID=;PWD=;X=1;UID=;PWD=;", "a", "b", "UID=a;PWD=b;X=1;UID=a;PWD=b;",
         "UID=a;PWD=;X=1;UID=a;PWD=;"},
        {"DSN=qv;", "ann", "secret", "DSN=qv;", "DSN=qv;"},
    };
    for (const Case& c : cases) {
        const QString filled = ConnectionString::fill(c.templ, c.login, c.password);
        EXPECT_EQ(filled.toStdString(), c.filled) << c.templ;
        EXPECT_EQ(ConnectionString::withoutPassword(filled).toStdString(), c.kept) << c.templ;
    }
}

TEST(CredentialProviders, ASettingNamesTheSourceAndTheLoginIsReadFromThere) {
    qputenv("QV_TEST_UID", "ann");
    // The equals sign shows that the value is taken whole and not split again.
    qputenv("QV_TEST_PWD", "se=cret");
    auto env = rt::CredentialProvider::fromSetting("env:QV_TEST_UID, QV_TEST_PWD");
    EXPECT_EQ(env->login().id, "ann");
    EXPECT_EQ(env->login().password, "se=cret");
    qunsetenv("QV_TEST_PWD");
    // The variables are read at each login() and not when the provider is made, so the provider
    // that worked above fails once one of them is gone.
    EXPECT_EQ(errorOf([&] { env->login(); }), rt::errc::ConnectionFailed);
    qunsetenv("QV_TEST_UID");

    // A value left in the environment of whoever runs the tests would let the login below succeed.
    qunsetenv("QV_REMOTE_UID");
    // The message has to be looked at here, and errorOf gives only the number.
    try {
        rt::CredentialProvider::fromSetting("")->login();
        FAIL() << "a login without its variables";
    } catch (const rt::Error& e) {
        EXPECT_TRUE(e.message().contains("QV_REMOTE_UID")); // the default source
    }
    // A malformed setting is refused when the provider is made, before any login: one variable
    // name where two are needed, no known source, or a file without a path.
    for (const char* bad : {"env:ONLYONE", "secret", "file:", "registry:x"})
        EXPECT_EQ(errorOf([&] { rt::CredentialProvider::fromSetting(bad); }), rt::errc::InvalidArgument)
            << bad;
}

TEST(CredentialProviders, ALoginFileIsReadOnlyWhenNobodyButItsOwnerMayReadIt) {
    QTemporaryDir dir;
    const QString file = dir.filePath("login");
    // The path is not looked at until login(), so a provider can be made for a file that does not
    // exist yet. The same provider then serves each state of the file below.
    auto provider = rt::CredentialProvider::fromSetting("file:" + file);
    EXPECT_EQ(errorOf([&] { provider->login(); }), rt::errc::FileNotFound);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file mixes a comment line, CRLF ends, keys in either case and blanks around the values.
    // The password line is split at its first equals sign, so "  a b=c \t" gives "a b=c" with the
    // inner blank kept.
    f.write("# remote login\r\nuid= ann \r\nPWD=  a b=c \t\r\n");
    f.close();
    // Read permission for the group alone is enough to have the file refused.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(errorOf([&] { provider->login(); }), rt::errc::FileAccessDenied);
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const rt::CredentialProvider::Login l = provider->login();
    EXPECT_EQ(l.id, "ann");
    EXPECT_EQ(l.password, "a b=c"); // the blanks around the values are no part of them
    // Rewriting the existing file keeps its owner-only permissions, so the error below comes from
    // the missing PWD line.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("UID=ann\n");
    f.close();
    EXPECT_EQ(errorOf([&] { provider->login(); }), rt::errc::ConnectionFailed);
}

TEST(CredentialProviders, ALoginSourceThatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo");
    // Mode 0600 passes the owner-only rule, so the FIFO has to be refused for what it is. A plain
    // open for reading would block until a writer came.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"a FIFO", fifo}, {"a folder", dir.path()}, {"a device", QStringLiteral("/dev/null")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = rt::CredentialProvider::fromSetting("file:" + c.path);
        // The login runs in a thread of its own, so that one which blocks shows up as a timeout
        // and does not hang the test.
        auto attempt =
            std::async(std::launch::async, [&] { return errorOf([&] { provider->login(); }); });
        if (attempt.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the login waits on it";
            // A writer that comes and goes lets the waiting reader go, so that the test can end.
            const int writer = ::open(QFile::encodeName(c.path).constData(), O_WRONLY | O_NONBLOCK);
            // With O_NONBLOCK the open fails when nobody is reading, instead of blocking in its
            // turn, so there may be nothing to close.
            if (writer >= 0) ::close(writer);
            // The thread uses the provider by reference and must be done before this round's
            // variables go.
            attempt.wait();
            continue;
        }
        EXPECT_EQ(attempt.get(), rt::errc::FileAccessDenied);
    }
}

TEST(OdbcParameters, NamedParametersBecomePositionalOnesThatRememberTheirNames) {
    struct Case {
        const char* sql;
        const char* text;
        QStringList names;
    };
    // Each marker adds one name, in order, so x used twice is listed twice and must be bound
    // twice. A bare ? adds an empty name to keep the positions in step, and names are lowered, as
    // vp_A shows. Markers in quotes or after -- up to the line's end are left as they are.
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = ?vp_A AND b = ?", "SELECT * FROM t WHERE a = ? AND b = ?", {"vp_a", ""}},
        {"WHERE a = ?x OR c = ?x", "WHERE a = ? OR c = ?", {"x", "x"}},
        {"WHERE a = '?x' -- ?y\n AND \"?z\" = ?_w1", "WHERE a = '?x' -- ?y\n AND \"?z\" = ?", {"_w1"}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, since the call hands the names back through it.
        QStringList names;
        EXPECT_EQ(rt::OdbcStatement::positionalParameters(c.sql, names).toStdString(), c.text);
        EXPECT_EQ(names, c.names) << c.sql;
    }
}

TEST(OdbcErrors, TheSqlStateGivesTheRunTimesNumber) {
    struct Case {
        const char* state;
        const char* text;
        int number;
    };
    // State 23000 covers several kinds of constraint, so the text decides: with UNIQUE in it the
    // number is UniqueIndex, while a foreign key falls back to ConnectionFailed. A missing state
    // ends there too. The more exact 23505 and 23502 have numbers of their own.
    const Case cases[] = {
        {"23505", "duplicate key", rt::errc::UniqueIndex},
        {"23000", "Violation of UNIQUE KEY constraint", rt::errc::UniqueIndex},
        {"23000", "foreign key", rt::errc::ConnectionFailed},
        {"23502", "null value", rt::errc::NullNotAllowed},
        {"55P03", "lock not available", rt::errc::RecordNotLocked},
        {"40001", "could not serialize", rt::errc::RecordNotLocked},
        {"42P01", "relation does not exist", rt::errc::FileNotFound},
        {"42501", "permission denied", rt::errc::FileAccessDenied},
        {"08001", "could not connect", rt::errc::ConnectionFailed},
        {"", "no diagnostic", rt::errc::ConnectionFailed},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rt::odbcError(c.state, c.text, "stmt").number(), c.number) << c.state << " " << c.text;
}
