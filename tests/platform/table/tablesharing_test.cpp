// Several users on one free table: exclusive and shared opens, record and file locks between two
// table objects, processes (forked children) appending at once without losing a row, and changes
// made all or none (beginChanges) beside other users: seen whole by openers, undone after a kill
// before anyone writes over them, and run by two processes at once without loss.
#include "dbfreadrunner.h"
#include "platform/error.h"
#include "platform/table/freetable.h"

#include <QJsonArray>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QFile>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using rt::FreeTable;
using rt::Value;

namespace {

int errorNumber(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// Runs body in a child process once the parent says go; the child's exit code is 0 when body
// returned true.
class Child {
public:
    explicit Child(const std::function<bool()>& body) {
        int fds[2];
        if (pipe(fds) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            ::close(fds[1]);
            char c;
            const bool go = read(fds[0], &c, 1) == 1;
            bool ok = false;
            try {
                ok = go && body();
            } catch (...) {
            }
            _exit(ok ? 0 : 1);
        }
        ::close(fds[0]);
        m_go = fds[1];
    }
    void start() {
        if (write(m_go, "g", 1) != 1) {}
        ::close(m_go);
    }
    // The child's exit code, -1 when it did not end normally.
    int wait() {
        if (m_ended) return m_code;
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) return -1;
        return end(status);
    }
    // Whether the child has ended, without waiting for it.
    bool ended() {
        int status = 0;
        if (!m_ended && m_pid > 0 && waitpid(m_pid, &status, WNOHANG) == m_pid) end(status);
        return m_ended || m_pid <= 0;
    }

private:
    int end(int status) {
        m_ended = true;
        m_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_code;
    }

    pid_t m_pid = -1;
    int m_go = -1;
    bool m_ended = false;
    int m_code = -1;
};

// A child process that runs its body in steps, told on by the parent, telling the parent in turn:
// the child calls tellParent() and waitParent(), the parent waitChild() and tellChild().
class Steps {
public:
    explicit Steps(const std::function<bool(Steps&)>& body) {
        if (pipe(m_up) != 0 || pipe(m_down) != 0) return;
        m_pid = fork();
        if (m_pid == 0) {
            ::close(m_up[0]);
            ::close(m_down[1]);
            bool ok = false;
            try {
                ok = body(*this);
            } catch (...) {
            }
            _exit(ok ? 0 : 1);
        }
        ::close(m_up[1]);
        ::close(m_down[0]);
    }
    ~Steps() {
        if (m_pid > 0 && !m_reaped) kill();
        ::close(m_up[0]);
        ::close(m_down[1]);
    }
    void tellParent() { if (write(m_up[1], "s", 1) != 1) {} }
    void waitParent() {
        char c;
        if (read(m_down[0], &c, 1) != 1) _exit(2);
    }
    bool waitChild() {
        char c;
        return read(m_up[0], &c, 1) == 1;
    }
    void tellChild() { if (write(m_down[1], "s", 1) != 1) {} }
    void kill() {
        ::kill(m_pid, SIGKILL);
        wait();
    }
    int wait() {
        int status = 0;
        if (m_pid <= 0 || waitpid(m_pid, &status, 0) != m_pid) return -1;
        m_reaped = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_up[2] = {-1, -1};
    int m_down[2] = {-1, -1};
    bool m_reaped = false;
};

class TableSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("shared.dbf");
        FreeTable t;
        t.create(path, {{"WRITER", 'N', 2}, {"SEQ", 'I'}, {"TEXT", 'C', 40}, {"NOTE", 'M'}});
        t.append({{"WRITER", Value(0.0)}, {"SEQ", 0}});
    }
    QTemporaryDir dir;
    QString path;
};

QString rowText(int writer, int seq) { return QStringLiteral("writer %1 row %2").arg(writer).arg(seq); }
QString noteOf(int writer, int seq) { return rowText(writer, seq).repeated(1 + seq % 5); }

// The body of a writer process: appends its rows 1 to rows, each with its text and memo.
std::function<bool()> appender(const QString& path, int id, int rows) {
    return [path, id, rows] {
        FreeTable t;
        t.open(path);
        for (int i = 1; i <= rows; ++i)
            t.append({{"WRITER", Value(double(id))}, {"SEQ", i}, {"TEXT", rowText(id, i)},
                      {"NOTE", Value::memo(noteOf(id, i))}});
        return true;
    };
}

} // namespace

TEST_F(TableSharingTest, ExclusiveAndSharedOpensExcludeEachOther) {
    FreeTable shared;
    shared.open(path);
    FreeTable second;
    second.open(path); // shared beside shared is fine
    FreeTable exclusive;
    EXPECT_EQ(errorNumber([&] { exclusive.open(path, FreeTable::Access::Exclusive); }), rt::errc::FileInUseByAnother);
    EXPECT_FALSE(exclusive.isOpen());

    // Another process sees the same refusal.
    Child child([&] {
        FreeTable t;
        return errorNumber([&] { t.open(path, FreeTable::Access::Exclusive); }) == rt::errc::FileInUseByAnother;
    });
    child.start();
    EXPECT_EQ(child.wait(), 0);

    shared.close();
    second.close();
    exclusive.open(path, FreeTable::Access::Exclusive);
    EXPECT_EQ(errorNumber([&] { shared.open(path); }), rt::errc::FileInUseByAnother);
    try {
        shared.open(path);
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.message(), "File is in use by another user");
    }
    exclusive.close();
    shared.open(path);
    EXPECT_TRUE(shared.isOpen());
}

TEST_F(TableSharingTest, RecordAndFileLocksHoldOthersOff) {
    FreeTable a;
    FreeTable b;
    a.open(path);
    b.open(path);
    a.setLockWaitMsecs(30);
    b.setLockWaitMsecs(30);

    ASSERT_TRUE(a.lockRecord(1));
    EXPECT_TRUE(a.isRecordLocked(1));
    EXPECT_FALSE(b.lockRecord(1));
    EXPECT_FALSE(b.lockFile());
    EXPECT_EQ(errorNumber([&] { b.setValue("TEXT", "b was here"); }), rt::errc::RecordNotLocked);
    a.setValue("TEXT", "a holds it");
    b.append({{"TEXT", "appending is still fine"}}); // a record lock leaves the header free
    a.unlock();
    b.go(1);
    EXPECT_EQ(b.value("TEXT").toString().trimmed(), "a holds it");
    b.setValue("TEXT", "b now");

    ASSERT_TRUE(b.lockFile());
    EXPECT_FALSE(a.lockRecord(2));
    EXPECT_EQ(errorNumber([&] { a.append(); }), rt::errc::FileInUseByAnother);
    b.append({{"TEXT", "under the file lock"}});
    b.unlock();
    a.append({{"TEXT", "after"}});
    EXPECT_EQ(a.recordCount(), 4);
    a.go(1);
    EXPECT_EQ(a.value("TEXT").toString().trimmed(), "b now");
    a.go(3);
    EXPECT_EQ(a.value("TEXT").toString().trimmed(), "under the file lock");
}

TEST_F(TableSharingTest, LocksWaitForAShortHold) {
    FreeTable a;
    a.open(path);
    ASSERT_TRUE(a.lockFile());
    // Another process appends while a holds the file lock: it waits, and gets in once a unlocks.
    Child waiter([&] {
        FreeTable c;
        c.open(path);
        c.setLockWaitMsecs(5000);
        c.append({{"TEXT", "waited"}});
        return true;
    });
    waiter.start();
    usleep(200 * 1000);
    EXPECT_EQ(a.recordCount(), 1);
    a.unlock();
    EXPECT_EQ(waiter.wait(), 0);
    EXPECT_EQ(a.recordCount(), 2);
}

TEST_F(TableSharingTest, TwoProcessesAppendingLoseNoRow) {
    constexpr int kRows = 400;
    Child first(appender(path, 1, kRows));
    Child second(appender(path, 2, kRows));
    first.start();
    second.start();
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);

    FreeTable t;
    t.open(path, FreeTable::Access::Exclusive);
    ASSERT_EQ(t.recordCount(), 1 + 2 * kRows);
    QSet<QString> seen;
    for (qint64 n = 2; n <= t.recordCount(); ++n) {
        t.go(n);
        const int id = int(t.value("WRITER").toInt());
        const int seq = int(t.value("SEQ").toInt());
        ASSERT_TRUE(id == 1 || id == 2) << n;
        EXPECT_EQ(t.value("TEXT").toString().trimmed(), rowText(id, seq)) << n;
        EXPECT_EQ(t.value("NOTE").toString(), noteOf(id, seq)) << n;
        EXPECT_FALSE(t.deleted());
        seen.insert(rowText(id, seq));
    }
    EXPECT_EQ(seen.size(), 2 * kRows);
}

TEST_F(TableSharingTest, AnOpenWaitsForChangesThatRunAndNeverSeesHalfOfThem) {
    Steps child([&](Steps& steps) {
        FreeTable t;
        t.open(path);
        t.beginChanges({1});
        t.setValue("TEXT", "changed");
        t.append({{"TEXT", "appended"}, {"NOTE", Value::memo("with a memo")}});
        steps.tellParent();
        steps.waitParent();
        t.commitChanges();
        return true;
    });
    ASSERT_TRUE(child.waitChild());
    FreeTable t;
    t.setLockWaitMsecs(100);
    EXPECT_EQ(errorNumber([&] { t.open(path, FreeTable::Access::Shared, true); }), rt::errc::FileInUseByAnother);
    EXPECT_TRUE(QFile::exists(path + "-journal")); // a running change's journal is left alone
    child.tellChild();
    t.setLockWaitMsecs(5000);
    t.open(path, FreeTable::Access::Shared, true); // waits for the commit
    EXPECT_EQ(t.recordCount(), 2);
    EXPECT_EQ(t.value("TEXT").toString().trimmed(), "changed");
    t.go(2);
    EXPECT_EQ(t.value("NOTE").toString(), "with a memo");
    EXPECT_EQ(child.wait(), 0);
    EXPECT_FALSE(QFile::exists(path + "-journal"));
}

TEST_F(TableSharingTest, ChangesCutOffByAKillAreUndoneBeforeAnotherUserWritesOverThem) {
    {
        FreeTable t;
        t.open(path);
        t.append({{"TEXT", "second"}});
    }
    FreeTable mine; // open all along, beside the process that is killed
    mine.open(path);
    Steps child([&](Steps& steps) {
        FreeTable t;
        t.open(path);
        t.lockRecord(1);
        t.beginChanges({1});
        t.setValue("TEXT", "half");
        t.append({{"TEXT", "never committed"}});
        steps.tellParent();
        steps.waitParent();
        return true;
    });
    ASSERT_TRUE(child.waitChild());
    child.kill();
    mine.go(1);
    EXPECT_EQ(mine.value("TEXT").toString().trimmed(), "half"); // what the kill left, as read before
    // This change, of the same record, undoes the cut-off changes first; nothing of them comes
    // back over it later.
    mine.setValue("TEXT", "mine");
    EXPECT_FALSE(QFile::exists(path + "-journal"));
    EXPECT_EQ(mine.recordCount(), 2);
    FreeTable later;
    later.open(path, FreeTable::Access::Shared, true);
    ASSERT_EQ(later.recordCount(), 2);
    EXPECT_EQ(later.value("TEXT").toString().trimmed(), "mine");
    later.go(2);
    EXPECT_EQ(later.value("TEXT").toString().trimmed(), "second");
}

TEST_F(TableSharingTest, TwoProcessesMakingChangesAtOnceLoseNothing) {
    constexpr int kRounds = 25;
    {
        FreeTable t;
        t.open(path);
        t.append({{"WRITER", Value(2.0)}, {"SEQ", 0}}); // row 2 is writer 2's counter, row 1 writer 1's
        t.go(1);
        t.update({{"WRITER", Value(1.0)}});
    }
    auto writer = [&](int id) {
        return [&, id](Steps&) {
            FreeTable t;
            t.open(path);
            for (int i = 1; i <= kRounds; ++i) {
                if (!t.lockRecord(id)) return false;
                t.beginChanges({id});
                t.go(id);
                t.update({{"SEQ", i}, {"NOTE", Value::memo(rowText(id, i))}});
                t.append({{"WRITER", Value(double(id))}, {"SEQ", i}, {"NOTE", Value::memo(rowText(id, i))}});
                t.commitChanges();
                t.unlock();
            }
            return true;
        };
    };
    Steps first(writer(1));
    Steps second(writer(2));
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);
    FreeTable t;
    t.open(path, FreeTable::Access::Shared, true);
    ASSERT_EQ(t.recordCount(), 2 + 2 * kRounds);
    for (int id : {1, 2}) {
        t.go(id);
        EXPECT_EQ(t.value("SEQ").toInt(), kRounds);
        EXPECT_EQ(t.value("NOTE").toString(), rowText(id, kRounds));
    }
    QSet<QString> seen;
    for (qint64 n = 3; n <= t.recordCount(); ++n) {
        t.go(n);
        const QString note = t.value("NOTE").toString();
        EXPECT_EQ(note, rowText(int(t.value("WRITER").toInt()), int(t.value("SEQ").toInt())));
        seen.insert(note);
    }
    EXPECT_EQ(seen.size(), 2 * kRounds);
}

// Two writers append while a third, which makes changes with a journal and appends of its own, is
// killed again and again at instants a random generator of fixed seed picks: whatever instant a
// kill lands on (the changes half made, an append half written, an append of a live writer waiting
// for the lock the killed one held), no row of the live writers is lost or spoilt, and the table
// stays readable for this layer and for dbfread.
TEST_F(TableSharingTest, WritersLoseNoRowWhileAThirdIsKilledInTheMiddleOfItsChanges) {
    constexpr int kRows = 600;
    constexpr int kMostKills = 120;
    auto victim = [&](Steps&) {
        FreeTable t;
        t.open(path);
        for (int i = 1;; ++i) {
            t.beginChanges({1});
            t.go(1);
            t.update({{"SEQ", i}, {"NOTE", Value::memo(rowText(3, i))}});
            t.append({{"WRITER", Value(3.0)}, {"SEQ", i}, {"NOTE", Value::memo(rowText(3, i))}});
            t.commitChanges();
            t.append({{"WRITER", Value(4.0)}, {"SEQ", i}, {"NOTE", Value::memo(rowText(4, i))}});
        }
        return true;
    };
    Child first(appender(path, 1, kRows));
    Child second(appender(path, 2, kRows));
    first.start();
    second.start();
    std::mt19937 random(20261228);
    int kills = 0;
    while (kills < kMostKills && !(first.ended() && second.ended())) {
        Steps killed(victim);
        usleep(useconds_t(500 + random() % 8000));
        killed.kill();
        ++kills;
    }
    ASSERT_EQ(first.wait(), 0);
    ASSERT_EQ(second.wait(), 0);
    EXPECT_GT(kills, 5); // the writers were still at work while the kills went on

    FreeTable t;
    t.open(path); // the opener recovers what the last kill left
    QSet<QString> seen;
    qint64 live = 0;
    for (qint64 n = 2; n <= t.recordCount(); ++n) {
        t.go(n);
        const int id = int(t.value("WRITER").toInt());
        if (id != 1 && id != 2) continue;
        const int seq = int(t.value("SEQ").toInt());
        EXPECT_EQ(t.value("TEXT").toString().trimmed(), rowText(id, seq)) << n;
        EXPECT_EQ(t.value("NOTE").toString(), noteOf(id, seq)) << n;
        seen.insert(rowText(id, seq));
        ++live;
    }
    EXPECT_EQ(live, 2 * kRows);
    EXPECT_EQ(seen.size(), 2 * kRows);
    const qint64 count = t.recordCount();
    t.close();

    const QJsonObject read = readWithDbfread({path})[path].toObject();
    ASSERT_FALSE(read.contains("error")) << read["error"].toString().toStdString();
    const QJsonArray records = read["records"].toArray();
    EXPECT_EQ(records.size() + read["deleted"].toArray().size(), count);
    QSet<QString> theirs;
    for (const QJsonValue& r : records) {
        const int id = r.toObject()["WRITER"].toInt();
        if (id == 1 || id == 2) theirs.insert(r.toObject()["TEXT"].toString().trimmed() + "|" + r.toObject()["NOTE"].toString());
    }
    EXPECT_EQ(theirs.size(), 2 * kRows);
}
