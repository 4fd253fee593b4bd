#pragma once
// A database in a temporary folder with a table of people and views over it, for the data tests.
#include "platform/data/datasession.h"
#include "support/errorof.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Failures show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace datatest {

inline rt::Value text(const char* s) { return rt::Value(QString::fromUtf8(s)); }

inline rt::ViewDefinition personView(const QString& name, const QString& sql, rt::WhereType where) {
    rt::ViewDefinition v;
    v.name = name;
    v.sql = sql;
    v.tables = QStringList{"person"};
    v.keyFields = QStringList{"cid"};
    v.updatableFields = QStringList{"cid", "cname", "cstate", "nage"};
    v.whereType = where;
    return v;
}

// Creates PEOPLE.DBC with table person (cid, cname, cstate, nage) holding `rows` people keyed
// "P00001".., half in "OH" and half in "TX", and views lv_person (every row) and
// lv_personbystate (?vp_cstate), both updating person by cid.
inline QString makePeople(const QString& dir, int rows, rt::WhereType where = rt::WhereType::KeyAndModified) {
    const QString file = dir + QStringLiteral("/PEOPLE.DBC");
    auto db = rt::Database::create(file);
    rt::Connection& c = db->connection();
    c.execute(QStringLiteral("CREATE TABLE person (cid CHAR(6) PRIMARY KEY, cname CHAR(30), "
                             "cstate CHAR(2), nage NUMERIC(3,0))"));
    c.begin();
    auto st = c.prepare(QStringLiteral("INSERT INTO person VALUES (?, ?, ?, ?)"));
    for (int i = 1; i <= rows; ++i) {
        st->reset();
        st->bind(1, rt::Value(QStringLiteral("P%1").arg(i, 5, 10, QLatin1Char('0'))));
        st->bind(2, rt::Value(QStringLiteral("Person %1").arg(i)));
        st->bind(3, rt::Value(i % 2 ? QStringLiteral("OH") : QStringLiteral("TX")));
        st->bind(4, rt::Value(double(20 + i % 50), 0));
        st->execute();
    }
    st.reset();
    c.commit();
    db->catalog().defineView(personView("lv_person",
                                        "SELECT cid, cname, cstate, nage FROM person ORDER BY cid", where));
    db->catalog().defineView(personView(
        "lv_personbystate",
        "SELECT cid, cname, cstate, nage FROM person WHERE cstate = ?vp_cstate ORDER BY cid", where));
    return file;
}

// What the table holds now, read by a connection of its own.
inline QString nameInFile(const QString& file, const QString& cid) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT cname FROM person WHERE cid = ?"));
    st->bind(1, rt::Value(cid));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString()
                      : QStringLiteral("<none>");
}

inline int rowsInFile(const QString& file) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT COUNT(*) FROM person"));
    st->next();
    return int(st->value(0, rt::FieldInfo{QString(), rt::Type::Integer}).toInt());
}

class PeopleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = makePeople(dir.path(), rowCount());
        db = &session.openDatabase(file);
    }
    virtual int rowCount() const { return 4; }

    QTemporaryDir dir;
    QString file;
    rt::DataSession session;
    rt::Database* db = nullptr;
};

// Runs a statement and answers the number of the rt::Error it threw, 0 when none.
} // namespace datatest
