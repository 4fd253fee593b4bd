// The housing database's version check with its upgrade, on copies of the run tree's TARVO made
// into the databases older programs left: an older database is brought to the program's version
// in one transaction, a newer one is refused, and an upgrade killed at any of its file changes
// leaves the database as it was or upgraded whole.
#include "core/app/happlication.h"
#include "housing/hincprog.h"
#include "housing/tarvoupgrade.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/ui/scriptedui.h"
#include "support/olderhousingdb.h"
#include "support/paths.h"
#include "support/qt_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* const kStopped = "QV-UPGRADE-STOPPED";

QString fresh() { return testpaths::runDir() + QStringLiteral("/DATA/TARVO.DBC"); }

// Every table of the file (the catalogue's among them) with its declared columns and its rows in
// order, as text; and SQLite's own check of the file. The run tree's own is opened read-only.
QStringList snapshot(const QString& file, rt::Database::Mode mode = rt::Database::Shared) {
    auto db = rt::Database::open(file, mode);
    rt::Connection& conn = db->connection();
    const rt::FieldInfo text{QString(), rt::Type::Memo};
    QStringList out;
    auto check = conn.prepare("SELECT * FROM pragma_integrity_check");
    while (check->next()) out << "check: " + check->value(0, text).toString();
    auto tables = conn.prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
    QStringList names;
    while (tables->next()) names << tables->value(0, text).toString();
    for (const QString& table : names) {
        auto columns = conn.prepare("SELECT name, type FROM pragma_table_info(?)");
        columns->bind(1, rt::Value(table));
        QStringList declared;
        while (columns->next()) declared << columns->value(0, text).toString() + " " + columns->value(1, text).toString();
        out << table + ": " + declared.join(", ");
        auto rows = conn.prepare("SELECT * FROM " + conn.quoted(table) + " ORDER BY rowid");
        while (rows->next()) {
            QStringList cells;
            for (int c = 0; c < rows->columnCount(); ++c) cells << rows->value(c, text).toString();
            out << "  " + cells.join(" | ");
        }
    }
    return out;
}

QString tagOf(const QString& file) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare("SELECT msysmemo FROM SysMemo ORDER BY rowid LIMIT 1");
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString() : QString();
}

// The lines of a snapshot that describe one table, its rows among them.
QStringList tableIn(const QStringList& snap, const QString& table) {
    QStringList out;
    bool in = false;
    for (const QString& line : snap) {
        if (!line.startsWith(' ')) in = line.startsWith(table + ": ");
        if (in) out << line;
    }
    return out;
}

// The catalogue's definition of a view, as its row of rt_views.
QString viewIn(const QStringList& snap, const QString& view) {
    for (const QString& line : tableIn(snap, "rt_views"))
        if (line.startsWith("  " + view + " |")) return line;
    return QString();
}

// The program as the version check sees it: the application object of the housing layer at the
// program's version, the UI doubles, the run tree as the current folder (its messages' title),
// and a session that has the database open.
struct Program {
    struct InRunTree {
        QString kept = rt::fs::currentFolder();
        InRunTree() { rt::fs::setCurrentFolder(testpaths::runDir()); }
        ~InRunTree() { rt::fs::setCurrentFolder(kept); }
    } folder;
    rt::ui::ScriptedUi ui;
    happlication app;
    rt::DataSession session;
    explicit Program(const QString& file) {
        app.cexeversion = QStringLiteral("2.32");
        goApp = &app;
        session.openDatabase(file);
    }
    ~Program() { goApp = nullptr; }
    // The system values through their view, as the program reads them: "key=value" in order.
    QStringList sysValues() {
        auto values = rt::Cursor::view(*session.database("TARVO"), "lv_SysValue");
        QStringList out;
        for (int recNo : values->visibleRecNos())
            out << values->valueAt(recNo, 0).toString().trimmed() + "=" + values->valueAt(recNo, 1).toString().trimmed();
        return out;
    }
    bool check() {
        rt::DataSession::Activation active(session);
        return DBVerCheckProcess(nullptr);
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};

class VersionUpgrade : public ::testing::Test {
protected:
    // A copy of the run tree's housing database at the version given, in a folder of that name.
    QString database(const QString& version, const QString& folder = QStringLiteral("db")) {
        QDir().mkpath(dir.filePath(folder));
        const QString file = dir.filePath(folder + "/TARVO.DBC");
        QFile::remove(file);
        EXPECT_TRUE(QFile::copy(fresh(), file));
        QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        testdb::makeOlderHousingDatabase(file, version);
        return file;
    }
    QTemporaryDir dir;
};

TEST_F(VersionUpgrade, AnOlderDatabaseIsBroughtToTheProgramsVersionAndPasses) {
    const QStringList current = snapshot(fresh(), rt::Database::ReadOnly);
    for (const char* version : {"2.20", "2.31"}) {
        SCOPED_TRACE(version);
        const QString file = database(version);
        const QStringList before = snapshot(file);
        {
            Program program(file);
            EXPECT_TRUE(program.check());
            EXPECT_EQ(program.boxes(), QStringList());
            // The session that was upgraded reads the new layout at once.
            EXPECT_EQ(program.sysValues(), QStringList{"KEEP_LOG_TRACK=N"});
        }
        const QStringList after = snapshot(file);
        EXPECT_EQ(tagOf(file), "<DBC_VERSION 2.32>");
        // The system values as a database of the program's own version has them.
        EXPECT_EQ(tableIn(after, "SysValue"), tableIn(current, "SysValue"));
        EXPECT_EQ(viewIn(after, "lv_SysValue"), viewIn(current, "lv_SysValue"));
        EXPECT_NE(tableIn(before, "SysValue"), tableIn(after, "SysValue"));
        // Everything else is as it was, but the tag and the catalogue row of the new view.
        QStringList others = after, othersBefore = before;
        for (QStringList* s : {&others, &othersBefore}) {
            for (const QString& line : tableIn(*s, "SysValue")) s->removeOne(line);
            s->removeOne(viewIn(*s, "lv_SysValue"));
            for (QString& line : *s) line.replace(QRegularExpression("<DBC_VERSION [0-9.]+>"), "<tag>");
        }
        EXPECT_EQ(others, othersBefore);
        // The next start finds the versions agree.
        Program again(file);
        EXPECT_TRUE(again.check());
        EXPECT_EQ(again.boxes(), QStringList());
    }
}

TEST_F(VersionUpgrade, The231SystemValuesKeepTheirRowsAndTakeLongerValues) {
    const QString file = database("2.31");
    {
        auto db = rt::Database::open(file);
        testdb::sqlOn(*db, "INSERT INTO SysValue VALUES ('DBC_VERSION', '2.31 of the agency')");
        testdb::sqlOn(*db, "UPDATE SysValue SET cvalue = 'Y' WHERE ckey = 'KEEP_LOG_TRACK'");
    }
    Program program(file);
    ASSERT_TRUE(program.check());
    EXPECT_EQ(program.sysValues(), (QStringList{"KEEP_LOG_TRACK=Y", "DBC_VERSION=2.31 of the agency"}));
    rt::Database& db = *program.session.database("TARVO");
    const QList<rt::FieldInfo> fields = db.connection().tableFields("SysValue");
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[1].width, 60);
}

TEST_F(VersionUpgrade, ANewerDatabaseOrOneOfAnUnknownVersionIsRefusedAndLeftAlone) {
    const struct {
        const char* version;
        const char* message;
    } cases[] = {
        {"2.40", "Exe Version  :2.32 DBC Version  : 2.40\n"
                 "The database is of a newer version than this program, which does not open it."},
        {"3", "Exe Version  :2.32 DBC Version  : 3\n"
              "The database is of a newer version than this program, which does not open it."},
        {"2.30", "Exe Version  :2.32 DBC Version  : 2.30"}, // no upgrade starts there
        {"1.0", "Exe Version  :2.32 DBC Version  : 1.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        const QString file = database(c.version);
        const QStringList before = snapshot(file);
        Program program(file);
        EXPECT_FALSE(program.check());
        EXPECT_EQ(program.boxes(), QStringList{c.message});
        EXPECT_EQ(program.ui.beeper.beeps(), 1);
        EXPECT_EQ(snapshot(file), before);
    }
}

TEST_F(VersionUpgrade, AStepThatFailsUndoesTheStepsBeforeItAndTheSessionSeesTheOldCatalogue) {
    // The second step's working table is taken: the first step has run when the second fails.
    const QString file = database("2.20");
    {
        auto db = rt::Database::open(file);
        testdb::sqlOn(*db, "CREATE TABLE SysValue_232 (cnote CHAR(10))");
        testdb::sqlOn(*db, "INSERT INTO SysValue_232 VALUES ('kept')");
    }
    const QStringList before = snapshot(file);
    Program program(file);
    EXPECT_FALSE(program.check());
    ASSERT_EQ(program.boxes().size(), 1);
    EXPECT_TRUE(program.boxes()[0].startsWith(
        "Exe Version  :2.32 DBC Version  : 2.20\n"
        "The database could not be brought to the program's version and is left as it was: "))
        << program.boxes()[0].toStdString();
    rt::Database& db = *program.session.database("TARVO");
    EXPECT_FALSE(db.catalog().view("lv_SysValue"));
    EXPECT_EQ(db.connection().transactionLevel(), 0);
    EXPECT_EQ(snapshot(file), before);
}

TEST(VersionUpgradePath, StepsRunFromTheDatabasesVersionToTheProgramsAndNoFurther) {
    const struct {
        double from, to;
        QStringList steps;
    } cases[] = {
        {2.20, 2.32, {"2.20-2.31", "2.31-2.32"}},
        {2.2, 2.31, {"2.20-2.31"}},
        {2.31, 2.32, {"2.31-2.32"}},
        {2.32, 2.32, {}},
        {2.30, 2.32, {}},
        {2.20, 2.33, {}}, // a program version no step leads to
        {2.31, 2.20, {}},
    };
    for (const auto& c : cases) {
        QStringList steps;
        for (const TarvoUpgrade::Step& s : TarvoUpgrade::path(c.from, c.to))
            steps << QString::fromLatin1(s.from) + "-" + QString::fromLatin1(s.to);
        EXPECT_EQ(steps, c.steps) << c.from << " to " << c.to;
    }
    EXPECT_EQ(TarvoUpgrade::retagged("built <DBC_VERSION 2.20> on <DBC_VERSION 2.20>", "2.32"),
              "built <DBC_VERSION 2.32> on <DBC_VERSION 2.20>");
    EXPECT_EQ(TarvoUpgrade::retagged("<DBC_VERSION2.2", "2.32"), "<DBC_VERSION 2.32>");
}

// --- The upgrade killed midway ---------------------------------------------------------------
//
// The upgrading process is this test program run again for UpgradeChild.Run alone. Its SQLite
// files go through a VFS of the test's own over the default one, which counts the calls that
// change a file (a write, a truncation, a flush to the disk, a removal) once the database is
// open; after the Nth it tells the parent and waits, and the parent kills it with SIGKILL.

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_counting;
sqlite3_io_methods g_methods;
int g_stopAt = 0;
int g_calls = 0;
bool g_count = false;

void changed() {
    if (!g_count || ++g_calls != g_stopAt) return;
    const QByteArray line = QByteArray("\n") + kStopped + "\n";
    if (::write(STDOUT_FILENO, line.constData(), size_t(line.size())) < 0) _exit(4);
    for (;;) pause(); // until the parent's SIGKILL
}

struct CountedFile {
    sqlite3_file base;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
sqlite3_file* realOf(sqlite3_file* f) { return reinterpret_cast<CountedFile*>(f)->real(); }
const sqlite3_io_methods* io(sqlite3_file* f) { return realOf(f)->pMethods; }

int counted(int rc) {
    if (rc == SQLITE_OK) changed();
    return rc;
}

void makeMethods(int version) {
    g_methods = sqlite3_io_methods{};
    g_methods.iVersion = version;
    g_methods.xClose = [](sqlite3_file* f) { return io(f)->xClose(realOf(f)); };
    g_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 at) { return io(f)->xRead(realOf(f), b, n, at); };
    g_methods.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 at) {
        return counted(io(f)->xWrite(realOf(f), b, n, at));
    };
    g_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 n) { return counted(io(f)->xTruncate(realOf(f), n)); };
    g_methods.xSync = [](sqlite3_file* f, int flags) { return counted(io(f)->xSync(realOf(f), flags)); };
    g_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* n) { return io(f)->xFileSize(realOf(f), n); };
    g_methods.xLock = [](sqlite3_file* f, int l) { return io(f)->xLock(realOf(f), l); };
    g_methods.xUnlock = [](sqlite3_file* f, int l) { return io(f)->xUnlock(realOf(f), l); };
    g_methods.xCheckReservedLock = [](sqlite3_file* f, int* r) { return io(f)->xCheckReservedLock(realOf(f), r); };
    g_methods.xFileControl = [](sqlite3_file* f, int op, void* a) { return io(f)->xFileControl(realOf(f), op, a); };
    g_methods.xSectorSize = [](sqlite3_file* f) { return io(f)->xSectorSize(realOf(f)); };
    g_methods.xDeviceCharacteristics = [](sqlite3_file* f) { return io(f)->xDeviceCharacteristics(realOf(f)); };
    if (version < 2) return;
    g_methods.xShmMap = [](sqlite3_file* f, int p, int s, int e, void volatile** m) {
        return io(f)->xShmMap(realOf(f), p, s, e, m);
    };
    g_methods.xShmLock = [](sqlite3_file* f, int o, int n, int flags) { return io(f)->xShmLock(realOf(f), o, n, flags); };
    g_methods.xShmBarrier = [](sqlite3_file* f) { io(f)->xShmBarrier(realOf(f)); };
    g_methods.xShmUnmap = [](sqlite3_file* f, int d) { return io(f)->xShmUnmap(realOf(f), d); };
    if (version < 3) return;
    g_methods.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) { return io(f)->xFetch(realOf(f), at, n, p); };
    g_methods.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) { return io(f)->xUnfetch(realOf(f), at, p); };
}

void installCountingVfs() {
    g_real = sqlite3_vfs_find(nullptr);
    g_counting = *g_real;
    g_counting.zName = "qv-counting";
    g_counting.szOsFile = int(sizeof(CountedFile)) + g_real->szOsFile;
    g_counting.xOpen = [](sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
        f->pMethods = nullptr;
        const int rc = g_real->xOpen(g_real, name, realOf(f), flags, out);
        if (rc != SQLITE_OK || !realOf(f)->pMethods) return rc;
        if (!g_methods.xClose) makeMethods(realOf(f)->pMethods->iVersion);
        f->pMethods = &g_methods;
        return rc;
    };
    g_counting.xDelete = [](sqlite3_vfs*, const char* name, int syncDir) {
        return counted(g_real->xDelete(g_real, name, syncDir));
    };
    sqlite3_vfs_register(&g_counting, 1);
}

TEST(UpgradeChild, Run) {
    const QString file = qEnvironmentVariable("QV_UPGRADE_DB");
    if (file.isEmpty()) GTEST_SKIP() << "runs only as the upgrading process of the kill test";
    g_stopAt = qEnvironmentVariableIntValue("QV_UPGRADE_STOP");
    installCountingVfs();
    {
        Program program(file);
        g_count = true;
        ASSERT_TRUE(program.check()) << program.boxes().join("\n").toStdString();
    } // the database closes: its log goes into the file
    std::printf("\nchanging calls: %d\n", g_calls);
}

enum class Ending { Killed, Finished, Failed };

Ending upgradeKilledAfter(const QString& file, int n) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_UPGRADE_DB", file);
    env.insert("QV_UPGRADE_STOP", QString::number(n));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=UpgradeChild.Run"});
    if (!child.waitForStarted(30000)) return Ending::Failed;
    QByteArray out;
    while (!out.contains(kStopped) && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        out += child.readAllStandardOutput();
    }
    if (out.contains(kStopped)) {
        child.kill(); // SIGKILL
        child.waitForFinished(30000);
        return child.exitStatus() == QProcess::CrashExit ? Ending::Killed : Ending::Failed;
    }
    child.waitForFinished(30000);
    out += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        ADD_FAILURE() << out.toStdString();
        return Ending::Failed;
    }
    return Ending::Finished;
}

TEST_F(VersionUpgrade, AnUpgradeKilledAfterAnyFileChangeLeavesTheOldDatabaseWholeOrTheNewOne) {
    const QString original = database("2.20", "original");
    const QStringList before = snapshot(original);
    const QString reference = database("2.20", "reference");
    {
        Program program(reference);
        ASSERT_TRUE(program.check());
    }
    const QStringList after = snapshot(reference);
    ASSERT_NE(before, after);

    int old = 0, upgraded = 0;
    bool finished = false;
    for (int n = 1; n < 500 && !finished; ++n) {
        QDir().mkpath(dir.filePath("work"));
        const QString work = dir.filePath("work/TARVO.DBC");
        for (const char* extra : {"", "-wal", "-shm"}) QFile::remove(work + extra);
        ASSERT_TRUE(QFile::copy(original, work));
        QFile(work).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const Ending ending = upgradeKilledAfter(work, n);
        ASSERT_NE(ending, Ending::Failed) << "after call " << n;
        finished = ending == Ending::Finished;
        const QStringList state = snapshot(work); // opens what the kill left
        if (finished) {
            EXPECT_EQ(state, after) << "run to its end";
        } else if (state == before) {
            ++old;
            EXPECT_EQ(tagOf(work), "<DBC_VERSION 2.20>");
        } else {
            EXPECT_EQ(state, after) << "killed after call " << n << " left neither database:\n"
                                    << state.join("\n").toStdString();
            ++upgraded;
        }
    }
    EXPECT_TRUE(finished);
    // Kills fell before the commit (the old database, whole) and after it (the new one).
    EXPECT_GT(old, 2);
    EXPECT_GT(upgraded, 0);
    std::cout << old << " kills left the old database, " << upgraded << " the upgraded one\n";
}

} // namespace
