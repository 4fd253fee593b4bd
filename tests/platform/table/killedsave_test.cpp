// Saves of free tables killed at every instant that matters: a child process runs the save with a
// hook in the table layer's file-write calls (rt::tableio) that ends the process right after its
// Nth file-changing call, for N = 1, 2, ... until the save runs to its end. After each kill the
// parent (another process) opens the table, which recovers what the kill left, and finds either
// the table as it was or as the save makes it, never a mix; dbfread (another program) then reads
// the same files. A cursor's commit is also read by dbfread as the kill left it, before any
// recovery: half a commit must still be a readable table.
#include "dbfreadrunner.h"
#include "platform/data/cursor.h"
#include "platform/error.h"
#include "platform/table/freetable.h"
#include "platform/table/tableio.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

using rt::FreeTable;
using rt::Value;

namespace {

constexpr int kKilled = 77;
int g_killAfter = 0;
int g_calls = 0;

void dieAfterTheNthChange() {
    if (++g_calls == g_killAfter) _exit(kKilled);
}

enum class Outcome { Finished, Killed, Failed };

// Runs the save in a child process killed after its nth file-changing call.
Outcome runKilledAfter(int n, const std::function<void()>& save) {
    const pid_t pid = fork();
    if (pid == 0) {
        g_killAfter = n;
        g_calls = 0;
        rt::tableio::setChangeHook(dieAfterTheNthChange);
        try {
            save();
        } catch (...) {
            _exit(3);
        }
        _exit(0);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return Outcome::Failed;
    return WEXITSTATUS(status) == 0 ? Outcome::Finished : WEXITSTATUS(status) == kKilled ? Outcome::Killed : Outcome::Failed;
}

// Every row as "mark NAME=NOTE", in record order ("*" marks a deleted row).
QStringList dump(const QString& path) {
    FreeTable t;
    t.open(path);
    QStringList rows;
    for (qint64 n = 1; n <= t.recordCount(); ++n) {
        t.go(n);
        rows << QString(t.deleted() ? "*" : " ") + t.value("NAME").toString().trimmed() + "|" +
                    t.value("NUM").toString() + "=" + t.value("NOTE").toString();
    }
    return rows;
}

// The same rows as dbfread gives them ("mark NAME=NOTE", sorted: it keeps deleted rows apart).
QStringList sortedWithoutNumbers(QStringList rows) {
    for (QString& r : rows) r.remove(QRegularExpression("\\|[^=]*"));
    rows.sort();
    return rows;
}

QStringList fromDbfread(const QJsonObject& table) {
    QStringList rows;
    for (const char* part : {"records", "deleted"})
        for (const QJsonValue& v : table[part].toArray())
            rows << QString(QLatin1String(part) == QLatin1String("deleted") ? "*" : " ") +
                        v.toObject()["NAME"].toString().trimmed() + "=" + v.toObject()["NOTE"].toString();
    rows.sort();
    return rows;
}

void copyTable(const QString& fromDir, const QString& toDir) {
    QDir().mkpath(toDir);
    for (const char* name : {"t.dbf", "t.fpt"}) {
        QFile::remove(toDir + "/" + name);
        ASSERT_TRUE(QFile::copy(fromDir + "/" + name, toDir + "/" + name));
    }
}

class KilledSave : public ::testing::Test {
protected:
    // t.dbf: NAME C(12), NUM N(6), NOTE M; six rows with memos, rows 3 and 5 marked deleted.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        original = dir.filePath("original");
        QDir().mkpath(original);
        FreeTable t;
        t.create(original + "/t.dbf", {{"NAME", 'C', 12}, {"NUM", 'N', 6}, {"NOTE", 'M'}});
        for (int i = 1; i <= 6; ++i)
            t.append({{"NAME", QString("row %1").arg(i)}, {"NUM", Value(double(i), 0)},
                      {"NOTE", Value::memo(QString("memo of row %1. ").arg(i).repeated(i * 3))}});
        for (int n : {3, 5}) {
            t.go(n);
            t.deleteRecord();
        }
    }

    struct Tally {
        int kills = 0;
        int partial = 0;
        int unreadable = 0;
    };

    // Kills the save after each of its file-changing calls in turn; checks every state left.
    Tally killAtEveryCall(const char* what, const std::function<void(const QString&)>& save, bool rawReadable) {
        const QStringList before = dump(original + "/t.dbf");
        const QString reference = dir.filePath(QString("%1-done").arg(what));
        copyTable(original, reference);
        save(reference + "/t.dbf");
        const QStringList after = dump(reference + "/t.dbf");
        EXPECT_NE(before, after);

        Tally tally;
        QStringList recovered, raw;
        const QString work = dir.filePath(QString("%1-work").arg(what));
        for (int n = 1; n < 1000; ++n) {
            copyTable(original, work);
            QFile::remove(work + "/t.dbf-journal");
            const Outcome outcome = runKilledAfter(n, [&] { save(work + "/t.dbf"); });
            EXPECT_NE(outcome, Outcome::Failed) << what << " after call " << n;
            if (outcome != Outcome::Killed) {
                EXPECT_EQ(dump(work + "/t.dbf"), after) << what << " run to its end";
                break;
            }
            ++tally.kills;
            const QString state = dir.filePath(QString("%1-%2").arg(what).arg(n));
            if (rawReadable) {
                copyTable(work, state + "-raw");
                raw << state + "-raw/t.dbf";
            }
            QStringList rows;
            try {
                rows = dump(work + "/t.dbf"); // recovers what the kill left
            } catch (const rt::Error& e) {
                ++tally.unreadable;
                ADD_FAILURE() << what << " killed after call " << n << ": " << e.what();
                continue;
            }
            if (rows != before && rows != after) {
                ++tally.partial;
                ADD_FAILURE() << what << " killed after call " << n << " left a partial save:\n"
                              << rows.join("\n").toStdString();
            }
            EXPECT_FALSE(QFile::exists(work + "/t.dbf-journal")) << what << " after call " << n;
            copyTable(work, state);
            recovered << state + "/t.dbf";
        }
        EXPECT_GT(tally.kills, 2) << what; // the hook saw the save's calls

        // Another program reads every state: as the recovery left it, and the same rows.
        const QJsonObject read = readWithDbfread(recovered + raw);
        for (const QString& path : recovered) {
            const QJsonObject table = read[path].toObject();
            EXPECT_FALSE(table.contains("error")) << path.toStdString() << ": " << table["error"].toString().toStdString();
            if (table.contains("error")) ++tally.unreadable;
            else EXPECT_EQ(fromDbfread(table), sortedWithoutNumbers(dump(path))) << path.toStdString();
        }
        for (const QString& path : raw) {
            const QJsonObject table = read[path].toObject();
            EXPECT_FALSE(table.contains("error")) << "before recovery, " << path.toStdString() << ": "
                                                  << table["error"].toString().toStdString();
        }
        std::cout << what << ": " << tally.kills << " kills, " << tally.partial << " partial saves, "
                  << tally.unreadable << " unreadable tables\n";
        return tally;
    }

    QTemporaryDir dir;
    QString original;
};

} // namespace

TEST_F(KilledSave, ACursorCommitIsAllOrNone) {
    const Tally tally = killAtEveryCall("commit", [](const QString& path) {
        auto c = rt::Cursor::freeTable(path);
        c->setBuffering(rt::Buffering::OptimisticTable);
        c->go(1);
        c->setValue("NAME", Value("first"));
        c->setValue("NOTE", Value::memo(QString("a longer memo than before. ").repeated(20)));
        c->go(2);
        c->deleteRow();
        c->go(3);
        c->recall();
        c->go(4);
        c->setValue("NUM", Value(44.0, 0));
        c->appendBlank();
        c->setValue("NAME", Value("seventh"));
        c->setValue("NOTE", Value::memo("memo of the seventh row"));
        c->appendBlank();
        c->setValue("NAME", Value("eighth"));
        c->commit(rt::Scope::AllRows);
    }, true);
    EXPECT_EQ(tally.partial, 0);
    EXPECT_EQ(tally.unreadable, 0);
}

TEST_F(KilledSave, APackLeavesTheOldTableOrTheNewOne) {
    const Tally tally = killAtEveryCall("pack", [](const QString& path) {
        FreeTable t;
        t.open(path, FreeTable::Access::Exclusive);
        t.pack();
    }, false);
    EXPECT_EQ(tally.partial, 0);
    EXPECT_EQ(tally.unreadable, 0);
}

TEST_F(KilledSave, AZapLeavesTheOldTableOrAnEmptyOne) {
    const Tally tally = killAtEveryCall("zap", [](const QString& path) {
        FreeTable t;
        t.open(path, FreeTable::Access::Exclusive);
        t.zap();
    }, false);
    EXPECT_EQ(tally.partial, 0);
    EXPECT_EQ(tally.unreadable, 0);
}

TEST_F(KilledSave, AnAppendLeavesTheOldRowsOrTheNewRowWhole) {
    const Tally tally = killAtEveryCall("append", [](const QString& path) {
        FreeTable t;
        t.open(path); // shared, as writers beside others append
        t.append({{"NAME", Value("seventh")}, {"NUM", Value(7.0, 0)},
                  {"NOTE", Value::memo(QString("memo of the seventh row. ").repeated(30))}});
    }, true);
    EXPECT_EQ(tally.partial, 0);
    EXPECT_EQ(tally.unreadable, 0);
}
