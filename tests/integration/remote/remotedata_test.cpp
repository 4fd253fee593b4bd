// The program started on remote data: the application object connects through TARVO's
// connection template with the login of the configured credential provider, and disconnects at
// the end; a login that cannot be made ends the program with its message.
#include "core/app/capplication.h"
#include "platform/data/datasession.h"
#include "platform/data/remoteconnections.h"
#include "platform/remote/pgserver.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/scriptedui.h"
#include "progs/startup.h"
#include "support/runtreecopy.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the running program held while its event loop ran.
struct Seen {
    // Stays false when the start-up ends before its event loop runs the timer of start(), which is
    // how the tests of a failed login tell that the program never got going.
    bool ran = false;
    std::optional<int> handle;
    QString connString;
    // -1 means that the view had no cursor in the session, as distinct from 0 for a view that is
    // open but empty.
    int viewRows = -1;
};

struct RemoteStart : ::testing::Test {
    RunTreeCopy tree;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<pgtest::Schema> schema;
    QString folder;
    Seen seen;

    void SetUp() override {
        const QString server = pgtest::serverString();
        if (server.isEmpty()) return;
        schema = std::make_unique<pgtest::Schema>(server);
        schema->admin().execute("CREATE TABLE connect_check (cid CHAR(6) PRIMARY KEY)");
        // These two rows are the count that the first test expects of RV_CONNECT.
        schema->admin().execute("INSERT INTO connect_check VALUES ('000001'), ('000002')");
        // A folder beside the copied tree, not in it. The closing slash matters, since file names
        // are appended to it directly.
        folder = QFileInfo(tree.path()).path() + "/SQLDATA/";
        ASSERT_TRUE(QDir().mkpath(folder));
        auto db = rt::Database::create(folder + "TARVO.DBC");
        db->connection().execute("CREATE TABLE localdat (mstring MEMO)");
        // The template is bound as a parameter, so quotes or semicolons in it cannot upset the
        // statement.
        auto st = db->connection().prepare("INSERT INTO localdat VALUES (?)");
        st->bind(1, rt::Value(schema->connectionTemplate()));
        st->execute();
        db->catalog().defineConnection({"cn_SQL", "the remote server", QString(), QString()});
        rt::ViewDefinition v;
        v.name = "RV_CONNECT";
        v.sql = "SELECT cid FROM connect_check";
        v.tables = QStringList{"connect_check"};
        v.keyFields = QStringList{"cid"};
        v.connection = "cn_SQL";
        db->catalog().defineView(v);
        // Must follow the setting of folder, which it writes into the settings.
        useRemoteData();
        // The login travels in variables of its own, so a test can spoil the password there while
        // QV_PG_PASSWORD keeps the real one for the comparisons.
        qputenv("QV_TEST_START_UID", qgetenv("QV_PG_USER"));
        qputenv("QV_TEST_START_PWD", qgetenv("QV_PG_PASSWORD"));
    }
    // Environment, key buffer and connections belong to the whole process and would otherwise leak
    // into the next test. The connections close here, before the fixture's schema is destroyed.
    void TearDown() override {
        qunsetenv("QV_TEST_START_UID");
        qunsetenv("QV_TEST_START_PWD");
        rt::ui::KeyboardBuffer::instance().clear();
        rt::RemoteConnections::closeAll();
    }

    // The settings of the copy choose remote data, TARVO's folder and the login's source.
    void useRemoteData() {
        QFile f(tree.file("QV.ini"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString ini = QString::fromUtf8(f.readAll());
        f.close();
        // replace() does nothing when the text is absent, and the program would then start with
        // its settings unchanged.
        ASSERT_TRUE(ini.contains("Use Local Data=YES"));
        // One line becomes two, so the login entry lands in the same section as the switch.
        ini.replace("Use Local Data=YES",
                    "Use Local Data=NO\r\nRemote Login=env:QV_TEST_START_UID,QV_TEST_START_PWD");
        ini += "\r\n[DBC Locations - Remote]\r\nTARVO=" + folder + "\r\n";
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ini.toUtf8());
    }

    // Runs the whole program: setup() returns only when it has ended, and the zero timer fires
    // inside its event loop. As a local object the timer dies with this call, so if no loop ran,
    // it cannot fire later in another test.
    void start() {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            seen.ran = true;
            seen.handle = goApp->nconnhandle;
            seen.connString = goApp->cconnstring;
            if (rt::Cursor* c = rt::DataSession::current().cursor("RV_CONNECT")) seen.viewRows = c->recCount();
            // The key ends the event loop; without it setup() would not return.
            rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
        });
        timer.start(0);
        setup();
    }

    QStringList messages() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};

} // namespace

TEST_F(RemoteStart, ConnectsAtTheStartAndDisconnectsAtTheEnd) {
    start();
    ASSERT_TRUE(seen.ran) << messages().join(" | ").toStdString();
    ASSERT_TRUE(seen.handle.has_value());
    EXPECT_GT(*seen.handle, 0);
    EXPECT_EQ(seen.viewRows, 2);
    // The string kept by the application has the password blanked: for a user "joe" it holds
    // "UID=joe;PWD=;".
    EXPECT_TRUE(seen.connString.contains("UID=" + qEnvironmentVariable("QV_PG_USER") + ";PWD=;"));
    EXPECT_FALSE(seen.connString.contains(qEnvironmentVariable("QV_PG_PASSWORD")));
    EXPECT_FALSE(messages().contains("Error while connecting to remote data"));
    // The number was copied during the run, so it can still be looked up now.
    EXPECT_EQ(rt::RemoteConnections::byHandle(*seen.handle), nullptr); // closed at the end
    QFile ini(tree.file("QV.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains(qgetenv("QV_PG_PASSWORD")));
}

TEST_F(RemoteStart, ARefusedLoginEndsTheProgramWithTheConnectionMessage) {
    // Set after SetUp and before start(), so only the program's own login is refused.
    qputenv("QV_TEST_START_PWD", "not-the-Pa55word");
    start();
    EXPECT_FALSE(seen.ran);
    EXPECT_TRUE(messages().contains("Error while connecting to remote data"))
        << messages().join(" | ").toStdString();
    EXPECT_EQ(rt::RemoteConnections::find("cn_SQL"), nullptr);
}

TEST_F(RemoteStart, ALoginThatNeverGetsTheLockEndsTheProgramWithTheLoginMessage) {
    auto other = rt::Database::open(folder + "TARVO.DBC");
    // Has to stay in scope throughout start(), as it is what keeps LOCALDAT from the program.
    auto held = rt::Cursor::table(*other, "LOCALDAT", true);
    start();
    EXPECT_FALSE(seen.ran);
    EXPECT_TRUE(messages().contains("Could not Login into the system. Please retry after some time!"))
        << messages().join(" | ").toStdString();
    // The mask ignores other style bits: 52 passes, while 16 alone gives 16 and fails.
    EXPECT_EQ(ui.messageBox.last().style & 48, 48);
}
