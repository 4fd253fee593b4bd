// Condition texts as cursor filters (rt::CursorFilter over rt::RowViewAccess), and the field
// captions of the catalogue.
#include "datafixture.h"
#include "platform/data/cursorfilter.h"

using datatest::makePeople;

namespace {

struct ConditionFilter : ::testing::Test {
    // Declared before the session, so it is destroyed after it, when the file is closed.
    QTemporaryDir dir;
    rt::DataSession session;
    rt::Cursor* people = nullptr;

    void SetUp() override {
        rt::Database& db = session.openDatabase(makePeople(dir.path(), 6));
        // The alias differs from the view's name, and it is the alias that a condition uses as a
        // prefix, as in v_person.cstate.
        session.open(rt::Cursor::view(db, "lv_person"), "v_person");
        people = session.cursor("v_person");
        people->setValue("cname", rt::Value("Smithers"));   // P00001
        people->go(4);
        people->setValue("cname", rt::Value("Smith"));      // P00004
    }
    // Collects the visible rows in order and leaves the pointer at the end of the cursor.
    QStringList keys() {
        QStringList k;
        for (people->goTop(); !people->eof(); people->skip(1)) k << people->value("cid").toString();
        return k;
    }
    void apply(const QString& condition) { rt::CursorFilter::apply(*people, condition, session.settings()); }
};

TEST_F(ConditionFilter, SelectsTheRowsTheConditionHoldsForAndKeepsItsText) {
    // Both sides are put in capitals and ALLT drops the padding. With exact off "SMITHERS" also
    // matches "SMITH", but P00001 is in OH, so the state test leaves only P00004.
    apply("UPPER(ALLT(CNAME))=UPPER([smith]) AND v_person.cstate=[TX]");
    EXPECT_EQ(people->filterText(), "UPPER(ALLT(CNAME))=UPPER([smith]) AND v_person.cstate=[TX]");
    EXPECT_EQ(keys(), QStringList{"P00004"});
    apply("UPPER(ALLT(CNAME))=UPPER([smith])");
    EXPECT_EQ(keys(), (QStringList{"P00001", "P00004"}));
    // The session's exact setting holds: "Smithers" no longer begins-equals "SMITH".
    session.settings().exact = true;
    apply("UPPER(ALLT(CNAME))=UPPER([smith])");
    EXPECT_EQ(keys(), QStringList{"P00004"});
    // Both limits belong to the range: ages 22, 23 and 24 are P00002 to P00004, and the list adds
    // P00006, whose age is 26.
    apply("BETWEEN(NAGE,22,24) OR INLIST(CID,[P00006])");
    EXPECT_EQ(keys(), (QStringList{"P00002", "P00003", "P00004", "P00006"}));
    people->setFilter({});
    EXPECT_EQ(people->filterText(), "");
    EXPECT_EQ(keys().size(), 6);
}

TEST_F(ConditionFilter, RefusesATextItCannotTakeAndKeepsTheFilterItHad) {
    apply("CSTATE=[OH]");
    // In order: an unclosed text, more text after a complete condition, a field the cursor does
    // not have, a number compared with a text, a value that is not logical, and a function the
    // filter does not take.
    const struct {
        const char* text;
        int error;
    } refused[] = {
        {"CSTATE=[OH", rt::errc::SyntaxError},
        {"CSTATE=[OH]; DROP TABLE person", rt::errc::SyntaxError},
        {"CCITY=[Boston]", rt::errc::FieldNotFound},
        {"NAGE=[x]", rt::errc::DataTypeMismatch},
        {"NAGE", rt::errc::DataTypeMismatch},
        {"SYS(2)", rt::errc::SyntaxError},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.text);
        try {
            apply(r.text);
            ADD_FAILURE() << "accepted";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), r.error);
        }
        // A refused text must change neither the kept text nor the rows shown: OH still gives the
        // odd rows.
        EXPECT_EQ(people->filterText(), "CSTATE=[OH]");
        EXPECT_EQ(keys(), (QStringList{"P00001", "P00003", "P00005"}));
    }
}

TEST(CatalogCaptions, AreKeptInTheDatabaseAndReadByCatalogsMadeBeforeThem) {
    QTemporaryDir dir;
    const QString file = makePeople(dir.path(), 1);
    {
        // Each block closes its database at the end, so the next one reads the captions from the
        // file and not from memory.
        auto db = rt::Database::open(file);
        db->catalog().setFieldCaption("PERSON", "CNAME", "Name");
        EXPECT_THROW(db->catalog().setFieldCaption("person", "ccity", "City"), rt::Error);
    }
    {
        auto db = rt::Database::open(file);
        EXPECT_EQ(db->catalog().fieldCaption("person", "cname"), "Name");
        EXPECT_EQ(db->catalog().fieldCaption("person", "cstate"), "");
        // A catalogue from before captions: its rules still load, and a caption can be set.
        db->catalog().setFieldRule("person", "cstate", "StateGiven", "A state.");
        // Dropping the column gives the file the shape of a catalogue without captions. The name's
        // caption goes with it and reads as empty after the next open.
        db->connection().execute("ALTER TABLE rt_fields DROP COLUMN caption");
    }
    auto db = rt::Database::open(file);
    EXPECT_EQ(db->catalog().rules("person").fields.value("cstate").message, "A state.");
    EXPECT_EQ(db->catalog().fieldCaption("person", "cname"), "");
    db->catalog().setFieldCaption("person", "cstate", "State");
    // Reads the catalogue from the file again, which shows that the caption was stored although
    // the column had been missing.
    db->catalog().reload();
    EXPECT_EQ(db->catalog().fieldCaption("person", "cstate"), "State");
    EXPECT_EQ(db->catalog().rules("person").fields.value("cstate").rule, "StateGiven");
}

} // namespace
