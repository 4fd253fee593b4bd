#pragma once
// The PostgreSQL test server that ./test starts (tools/pgtest.sh), for the tests of remote data.
//
// Its connection details come from the environment (QV_PG_DSN, QV_PG_USER, QV_PG_PASSWORD).
// Without them a test skips, saying why, when a developer runs ctest by hand; under CI (CI=true)
// it fails, because there the server must be there. Each test works in a schema of its own,
// made for it and dropped with everything in it afterwards, so that tests run side by side.
#include "paths.h"
#include "platform/data/connectionstring.h"
#include "platform/data/odbcconnection.h"

#include <QAtomicInt>
#include <functional>
#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace pgtest {

// Skips the test, or fails it under CI, when the server is not there.
inline void requireServer() {
    if (!qEnvironmentVariable("QV_PG_DSN").isEmpty()) return;
    if (qEnvironmentVariable("CI") == QLatin1String("true"))
        GTEST_FAIL() << "CI=true but QV_PG_DSN is not set: the PostgreSQL test server of "
                         "tools/pgtest.sh is missing";
    else
        GTEST_SKIP() << "no PostgreSQL test server: QV_PG_DSN is not set (./test starts one)";
}

// The server's connection string with the login filled in; empty, after a skip or a failure,
// when the server is not there (the caller returns when the test IsSkipped() or failed).
inline QString serverString() {
    const QString dsn = qEnvironmentVariable("QV_PG_DSN");
    if (dsn.isEmpty()) {
        requireServer();
        return QString();
    }
    return rt::ConnectionString::fill(dsn + QStringLiteral("UID=;PWD=;"),
                                      qEnvironmentVariable("QV_PG_USER"),
                                      qEnvironmentVariable("QV_PG_PASSWORD"));
}

// A schema of the test's own on the server; its connection string searches it first.
class Schema {
public:
    explicit Schema(const QString& server) {
        static QAtomicInt serial;
        m_name = QStringLiteral("qv_%1_%2").arg(QCoreApplication::applicationPid())
                     .arg(serial.fetchAndAddRelaxed(1) + 1);
        m_string = server + QStringLiteral("ConnSettings=SET search_path TO %1;").arg(m_name);
        rt::OdbcConnection(server).execute(QStringLiteral("CREATE SCHEMA %1").arg(m_name));
        m_admin = std::make_unique<rt::OdbcConnection>(m_string);
    }
    ~Schema() {
        m_admin.reset();
        try {
            rt::OdbcConnection(m_server()).execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(m_name));
        } catch (const rt::Error&) {
        }
    }
    Schema(const Schema&) = delete;
    Schema& operator=(const Schema&) = delete;

    const QString& name() const { return m_name; }
    // For connections of the program under test.
    const QString& connectionString() const { return m_string; }
    // The same with empty "UID=" and "PWD=" clauses, as a connection template holds it.
    QString connectionTemplate() const {
        return qEnvironmentVariable("QV_PG_DSN") +
               QStringLiteral("UID=;PWD=;ConnSettings=SET search_path TO %1;").arg(m_name);
    }
    // A connection of the test's own, as another user of the server.
    rt::OdbcConnection& admin() { return *m_admin; }

    // Installs the key-drawing procedure of data/remote/postgresql.sql in the schema.
    void installKeys() {
        QFile f(QStringLiteral(QV_SOURCE_DIR "/data/remote/postgresql.sql"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QSqlQuery q(m_admin->database());
        ASSERT_TRUE(q.exec(QString::fromUtf8(f.readAll()))) << q.lastError().text().toStdString();
    }

    int count(const QString& sql) {
        auto st = m_admin->prepare(sql);
        return st->next() ? int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt()) : -1;
    }

private:
    QString m_server() const {
        return m_string.left(m_string.indexOf(QLatin1String("ConnSettings=")));
    }

    QString m_name;
    QString m_string;
    std::unique_ptr<rt::OdbcConnection> m_admin;
};

} // namespace pgtest
