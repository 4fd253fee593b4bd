// The administration's SQL holders, called by name as a procedure, in a data session over the
// housing database of a run-tree copy: each leaves what its callers rely on, and a module code or
// user key handed in is a value, never query text.
#include "admin/adminholders.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"
#include "support/appfixture.h"

#include <QHash>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the global namespace
// beside QString, outside the unnamed one below. Failed comparisons then show quoted text instead
// of a list of characters.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The login test indexes this list and its expected row counts with the same i, so a change of
// order here has to be made there too.
const char* const kCatalogues[] = {"v_Menu", "v_Bar", "v_Pad", "v_FormMast", "v_FormDetail"};

// Each test starts with seven view cursors open under the aliases the holders look up: the five
// catalogues, the users and their rights. Holders take no cursor as argument; they work on the
// session that call() makes current and leave their results there as cursors, or in goApp.
struct AdminHolders : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        db = &session.openDatabase(tree->file(QStringLiteral("DATA/TARVO.DBC")));
        rt::Parameters none;
        // Module XX has no menu rows, so v_Menu starts empty. The login test counts on that when
        // it expects 0 rows there after a call for QV.
        rt::setParameter(none, QStringLiteral("vp_cmodule"), rt::Value(QStringLiteral("XX")));
        for (const char* alias : kCatalogues)
            open(alias, none);
        open("v_UserMast", {});
        open("v_UserAcc", {});
    }
    // The stored view carries an extra "l" before the alias: v_Bar is opened from lv_Bar. The
    // session takes over the new cursor, which is why it is fetched back by name before it is set
    // up.
    void open(const char* alias, const rt::Parameters& p) {
        const QString name = QString::fromLatin1(alias);
        session.open(rt::Cursor::view(*db, "l" + name, p), name);
        rt::Cursor& c = *session.cursor(name);
        // With table buffering, edits made by flags() and appended rows stay in the cursor until
        // they are reverted or requeried, so tests can change rights without writing them to the
        // database.
        c.setBuffering(rt::Buffering::OptimisticTable);
        c.requery(p);
    }
    // The activation lasts for this one call and makes the fixture's session the current one,
    // where the holder resolves its aliases.
    rt::Value call(const char* holder, const QList<rt::Value>& args = {}) {
        rt::DataSession::Activation current(session);
        return rt::ProcedureRegistry::instance().call(QString::fromLatin1(holder), args);
    }
    // A missing alias throws and so fails the test with its name, where a null pointer would crash
    // it. A test that expects a cursor to be absent has to ask the session directly.
    rt::Cursor& cursor(const char* alias) {
        rt::Cursor* c = session.cursor(QString::fromLatin1(alias));
        if (!c) throw rt::Error(rt::errc::AliasNotFound, QString::fromLatin1(alias));
        return *c;
    }
    // Sets laccess of every row of the catalogue: true on the rows named, false on the others.
    void flags(const char* alias, const QStringList& allowed) {
        rt::Cursor& c = cursor(alias);
        for (c.goTop(); !c.eof(); c.skip(1))
            c.setValue(QStringLiteral("laccess"),
                       rt::Value(allowed.contains(c.value("cname").toString().trimmed())));
        // The loop leaves the cursor past its last row; without this step a following value()
        // would have no current row to read.
        c.goTop();
    }
    // Reads by record number, so the cursor's position is left alone. Logical fields come out as
    // text too, which is why v_Repolist's laccess is compared with ".T.".
    QStringList column(const char* alias, const char* field) {
        rt::Cursor& c = cursor(alias);
        QStringList out;
        for (int recNo : c.visibleRecNos())
            out << c.valueAt(recNo, c.fieldIndex(QString::fromLatin1(field))).toString().trimmed();
        return out;
    }

    rt::DataSession session;
    rt::Database* db = nullptr;
};

int rows(rt::Cursor& c) {
    return int(c.visibleRecNos().size());
}

TEST_F(AdminHolders, TheLoginsCataloguesAreReadForTheModuleHandedInAsAValue) {
    // A good code comes first, so v_Bar has to fall from 14 rows to 0 at the first quoted text; a
    // holder that skipped its requery would still show 14. The " qv " case shows that blanks and
    // lower case do not matter.
    const struct {
        const char* module;
        QList<int> rows; // v_Menu (left as it was), v_Bar, v_Pad, v_FormMast, v_FormDetail
    } cases[] = {
        {"QV", {0, 14, 5, 10, 13}},
        {" qv ", {0, 14, 5, 10, 13}},
        {"QV' OR '1'='1", {0, 0, 0, 0, 0}},
        {"%", {0, 0, 0, 0, 0}},
        {"QV\"; DELETE FROM Bar; --", {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        call("hs8commfpasswreque1", {rt::Value(QString::fromUtf8(c.module))});
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rows(cursor(kCatalogues[i])), c.rows[i]) << kCatalogues[i];
    }
    // A flag left in the buffer is dropped: the rows come as stored.
    flags("v_Bar", {"Login"});
    call("hs8commfpasswreque1", {rt::Value(QStringLiteral("QV"))});
    EXPECT_FALSE(cursor("v_Bar").value("laccess").toBool());
    // Fourteen rows again also shows that the DELETE text handed in above did not run against Bar.
    EXPECT_EQ(rows(cursor("v_Bar")), 14);
}

// The four fillers copy the catalogue cursors into arrays of name and flag on the global goApp, so
// the catalogues have to be read for the module first. The array sizes equal the row counts of the
// login test.
TEST_F(AdminHolders, TheFillersGiveTheRightsArraysByUpperCaseName) {
    call("hs8commfpasswreque1", {rt::Value(QStringLiteral("QV"))});
    flags("v_Bar", {"Login", "Exit"});
    flags("v_Pad", {"File"});
    call("hs8commfpasswfilla1");
    call("hs8commfpasswfilla2");
    call("hs8commfpasswfilla3");
    call("hs8commfpasswfilla4");
    // The size is asserted, not just expected, because first() and at() on too short a list would
    // abort the whole run.
    ASSERT_EQ(goApp->abar.size(), 14);
    EXPECT_EQ(goApp->abar.first(), (std::pair<QString, bool>{"LOGIN", true}));
    EXPECT_EQ(goApp->abar.at(1), (std::pair<QString, bool>{"CHANGE LOGIN PASSWORD", false}));
    EXPECT_EQ(goApp->abar.at(4), (std::pair<QString, bool>{"EXIT", true}));
    ASSERT_EQ(goApp->apad.size(), 5);
    EXPECT_EQ(goApp->apad.first(), (std::pair<QString, bool>{"FILE", true}));
    ASSERT_EQ(goApp->abuttons.size(), 13);
    // A button's key joins the form name and the control name with a comma, all in capitals.
    EXPECT_EQ(goApp->abuttons.first().first, "CHANGEPASSWORDENTRYFORM,CMDDISCARD");
    ASSERT_EQ(goApp->aForms.size(), 10);
    EXPECT_EQ(goApp->aForms.first().first, "VELKARFORM");
}

TEST_F(AdminHolders, TheBarsAndPadsFollowTheMenuRowsOfTheirPrompt) {
    call("hs8commfpasswreque1", {rt::Value(QStringLiteral("QV"))});
    rt::Parameters qv;
    rt::setParameter(qv, QStringLiteral("vp_cmodule"), rt::Value(QStringLiteral("QV")));
    // The login holder leaves v_Menu alone, so it still holds the empty result for XX and has to
    // be requeried here before flags() can find a row.
    cursor("v_Menu").requery(qv);
    flags("v_Menu", {"Login", "Velkar"}); // File > Login and Modules > Velkar allowed
    flags("v_Bar", {"Contents", "Exit"}); // the user's flags before the menu was edited
    flags("v_Pad", {"Help"});
    call("hs8commfcsecuputac1");
    call("hs8commfcsecuputac2");
    rt::Cursor& bars = cursor("cBar");
    ASSERT_EQ(rows(bars), 14);
    // The result keeps v_Bar's rows and their order; what the menu changes is the flags.
    EXPECT_EQ(column("cBar", "cname"), column("v_Bar", "cname"));
    QHash<QString, bool> flag;
    for (bars.goTop(); !bars.eof(); bars.skip(1))
        flag[bars.value("cname").toString().trimmed()] = bars.value("laccess").toBool();
    EXPECT_TRUE(flag["Login"]); // the menu allows it
    EXPECT_TRUE(flag["Velkar"]);
    EXPECT_FALSE(flag["Exit"]);    // the menu has it, and now denies it
    EXPECT_TRUE(flag["Contents"]); // no menu row: the user's flag stays
    EXPECT_FALSE(flag["Cascade"]);
    rt::Cursor& pads = cursor("cPad");
    ASSERT_EQ(rows(pads), 5);
    EXPECT_EQ(column("cPad", "cname"), (QStringList{"File", "Edit", "Modules", "Window", "Help"}));
    pads.goTop();
    EXPECT_FALSE(pads.value("laccess").toBool()); // File: a menu row, denied
    pads.goBottom();
    EXPECT_TRUE(pads.value("laccess").toBool()); // Help: no menu row
}

TEST_F(AdminHolders, TheUserFormsHoldersLeaveTheirCursors) {
    call("hs8commfcbobausereinit1");
    EXPECT_EQ(column("cBasedOn", "cusername"),
              (QStringList{"Supervisor", "Traffic Safety Analyst"}));
    EXPECT_EQ(column("cBasedOn", "cid"), (QStringList{"000001", "000002"}));
    // A user being added is not offered; the refresh sees the change.
    rt::Cursor& users = cursor("v_UserMast");
    // The new row exists in the buffer alone. cBasedOn stays at two users, while the supervisor
    // count sees the buffer and goes from 1 to 2.
    users.appendBlank();
    users.setValue(QStringLiteral("cid"), rt::Value(QStringLiteral("000003")));
    users.setValue(QStringLiteral("cusername"), rt::Value(QStringLiteral("New Clerk")));
    users.setValue(QStringLiteral("lsupaccess"), rt::Value(true));
    call("hs8commfusererefre1");
    EXPECT_EQ(rows(cursor("cBasedOn")), 2);
    EXPECT_EQ(call("hs8commfuserebefor1").toDouble(), 2); // the buffered supervisor counts
    users.revert(rt::Scope::AllRows);
    EXPECT_EQ(call("hs8commfuserebefor1").toDouble(), 1);

    call("hs8commfuserebefor2");
    EXPECT_EQ(column("v_Repolist", "creponame"), (QStringList{"User List", "Form Catalogue"}));
    EXPECT_EQ(column("v_Repolist", "laccess"), (QStringList{".T.", ".T."}));
    call("hs8commfreposload1");
    EXPECT_EQ(column("cRepCursor", "cfullname"), (QStringList{"User List", "Form Catalogue"}));
}

TEST_F(AdminHolders, TheBaseRightsRowIsFoundByTheKeyAndModuleAsValues) {
    // Key and module are both trimmed, and the module may be in lower case. Misses follow hits, so
    // a row kept from the case before would show up as a wrong count.
    const struct {
        const char* key;
        const char* module;
        int rows;
    } cases[] = {
        {"000002", "QV", 1}, {" 000002 ", "qv", 1},    {"000001", "QV", 0}, // the supervisor has no
                                                                            // rights row
        {"000002", "WL", 0}, {"' OR '1'='1", "QV", 0}, {"%", "%", 0},       {"", "QV", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "/" + c.module);
        call("hs8commfuserebefor3",
             {rt::Value(QString::fromUtf8(c.key)), rt::Value(QString::fromUtf8(c.module))});
        rt::Cursor& base = cursor("cBaseRec");
        ASSERT_EQ(rows(base), c.rows);
        if (c.rows) {
            EXPECT_EQ(base.value("cuserid").toString().trimmed(), "000002");
            // The fifth character is 0, so a default of all ones would not pass for the stored
            // string.
            EXPECT_EQ(base.value("mmenuint").toString(), "111101111111");
        }
    }
}

TEST_F(AdminHolders, WithoutTheRightsViewNoEarlierUsersRightsRowIsLeftBehind) {
    // This first call has to find a row; otherwise there would be no earlier cBaseRec that could
    // be left behind.
    call("hs8commfuserebefor3", {rt::Value(QStringLiteral("000002")), rt::Value(QStringLiteral("QV"))});
    ASSERT_EQ(rows(cursor("cBaseRec")), 1);
    session.close(QStringLiteral("v_UserAcc"));
    call("hs8commfuserebefor3", {rt::Value(QStringLiteral("000003")), rt::Value(QStringLiteral("QV"))});
    EXPECT_EQ(session.cursor(QStringLiteral("cBaseRec")), nullptr)
        << "a new user would be given the rights of the user asked for before";
}

} // namespace
