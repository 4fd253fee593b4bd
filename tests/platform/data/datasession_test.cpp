/*
 * Drives sessions over a four-person database that the fixture writes into a temporary folder
 * before each test body. Cursors are made from a database or a field list, handed to a session,
 * and then reached by work area, alias or selection. Where two sessions are compared, the second
 * is built locally or is the default session, and a change made in one must not show in the other.
 * Settings made through rt::env reach the default session, so the test that changes them puts them
 * back at its end.
 */
#include "datafixture.h"

#include "platform/env/setcommand.h"
#include "platform/value/datetext.h"

using namespace datatest;
using rt::Cursor;

namespace {

class Sessions : public PeopleTest {};

} // namespace

TEST_F(Sessions, WorkAreasAndAliases) {
    EXPECT_EQ(session.selectedArea(), 1);
    EXPECT_EQ(errorOf([&] { session.selected(); }), rt::errc::NoTableOpen);
    EXPECT_EQ(session.open(Cursor::view(*db, "lv_person")), 1);
    EXPECT_EQ(session.open(Cursor::table(*db, "person"), "People"), 2);
    // Lookup ignores case, while alias() keeps the spelling given at open. A view opened without
    // an alias goes by its own name.
    EXPECT_EQ(session.areaOf("LV_Person"), 1);
    EXPECT_EQ(session.cursor("PEOPLE")->source(), "person");
    EXPECT_EQ(errorOf([&] { session.open(Cursor::table(*db, "person"), "people"); }),
              rt::errc::AliasInUse);
    EXPECT_EQ(errorOf([&] { session.open(Cursor::table(*db, "person"), "bad alias"); }),
              rt::errc::InvalidArgument);
    EXPECT_EQ(errorOf([&] { session.select("nosuch"); }), rt::errc::AliasNotFound);
    session.select("people");
    EXPECT_EQ(session.selected().alias(), "People");
    // This frees area 1 while People stays in 2, so the next open gets 1 and not 3. aliases()
    // follows the areas, so tmp comes first though it was opened last.
    session.close(1);
    EXPECT_EQ(session.open(Cursor::create({{"t", rt::Type::Character, 1, 0}}), "tmp"), 1);
    EXPECT_EQ(session.aliases(), (QStringList{"tmp", "People"}));
    session.closeDatabase("PEOPLE"); // closes its cursors, not the program's own
    EXPECT_EQ(session.aliases(), QStringList{"tmp"});
    EXPECT_EQ(session.currentDatabase(), nullptr);
}

TEST_F(Sessions, EachSessionHasItsOwnAreasSettingsAndDatabases) {
    rt::DataSession form;
    rt::Database& formDb = form.openDatabase(file);
    EXPECT_NE(&formDb, db);
    // Within one session a second open of the same file answers the database already open; another
    // session gets an object of its own.
    EXPECT_EQ(&form.openDatabase(file), &formDb);
    EXPECT_EQ(form.database("people"), &formDb);
    form.open(Cursor::view(formDb, "lv_person"));
    EXPECT_EQ(session.cursor("lv_person"), nullptr);
    form.settings().hideDeleted = true;
    EXPECT_FALSE(session.settings().hideDeleted);
    EXPECT_FALSE(rt::DataSession::defaultSession().settings().hideDeleted);

    Cursor& c = form.selected();
    c.deleteRow();
    c.goTop();
    EXPECT_EQ(c.recNo(), 2); // the form's session hides deleted rows
}

TEST_F(Sessions, TwoDigitYearsFollowTheSessionsOwnRollover) {
    rt::DataSession form;
    form.settings().rollover = 50;
    rt::DataSession& program = rt::DataSession::defaultSession();
    auto year = [](const rt::DataSession& s, const char* text) {
        return rt::parseDate(QString::fromLatin1(text), s.settings().dates()).year();
    };
    struct Case {
        const char* text;
        // With rollover 50, year 30 lies below it and becomes 2030, while 60 stays 1960. The
        // default session reads 04 as 2004 but 30 as 1930, so its rollover lies between those
        // years.
        int inForm;
        int inProgram;
    } const cases[] = {{"01/02/30", 2030, 1930}, {"01/02/60", 1960, 1960}, {"01/02/04", 2004, 2004}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(year(form, c.text), c.inForm);
        EXPECT_EQ(year(program, c.text), c.inProgram);
    }
    // SET CENTURY TO ... ROLLOVER is the default session's, as SET DATE and SET CENTURY are.
    const QString centuryTo = rt::env::get("CENTURYTO");
    const QString rollover = rt::env::get("ROLLOVER");
    rt::env::set("CENTURYTO", "20");
    // No year is below 0, so even 99 stays in the century just set and gives 2099.
    rt::env::set("ROLLOVER", "0");
    EXPECT_EQ(year(program, "01/02/30"), 2030);
    EXPECT_EQ(year(program, "01/02/99"), 2099);
    EXPECT_EQ(year(form, "01/02/99"), 1999);
    rt::env::set("CENTURYTO", centuryTo);
    rt::env::set("ROLLOVER", rollover);
    EXPECT_EQ(year(program, "01/02/30"), 1930);
}

TEST_F(Sessions, ActivationMakesASessionCurrentForItsLifetime) {
    EXPECT_EQ(&rt::DataSession::current(), &rt::DataSession::defaultSession());
    {
        rt::DataSession::Activation form(session);
        EXPECT_EQ(&rt::DataSession::current(), &session);
        rt::DataSession inner;
        {
            // Leaving this block must bring back the session that was current before it, which is
            // the fixture's and not the default one.
            rt::DataSession::Activation nested(inner);
            EXPECT_EQ(&rt::DataSession::current(), &inner);
        }
        EXPECT_EQ(&rt::DataSession::current(), &session);
    }
    EXPECT_EQ(&rt::DataSession::current(), &rt::DataSession::defaultSession());
}
