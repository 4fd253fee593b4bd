// The two-condition query builder over a table of tenants with a field of each type, opened
// through a view: the fields it offers, the condition each choice writes, and what the written
// condition selects when it becomes the cursor's filter.
#include "admin/csearchclass.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/data/cursorfilter.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/ui/scriptedui.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Stands outside the unnamed namespace so that GoogleTest's lookup on QString reaches it;
// mismatched conditions and key lists are then printed as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// TENANTS.DBC: tenant (cid, name, rent, lflag, notes, born, units, hidden) with four rows, the
// view lv_tenant over every field, and captions for all but cid and hidden.
QString makeTenants(const QString& dir) {
    const QString file = dir + "/TENANTS.DBC";
    auto db = rt::Database::create(file);
    rt::Connection& c = db->connection();
    c.execute("CREATE TABLE tenant (cid CHAR(6) PRIMARY KEY, name CHAR(20), rent NUMERIC(8,2), "
              "lflag LOGICAL, notes MEMO, born DATE, units INTEGER, hidden CHAR(10))");
    // The rows are chosen to tell rules apart: Smith and smithers share a beginning but not the
    // case of the first letter, notes are NULL in one row and empty in another, O'Neil holds a
    // quote, and one birth date is missing.
    c.execute("INSERT INTO tenant VALUES ('T00001', 'Smith', 750, 1, 'Pays by cheque', '1970-05-01', 2, 'x'), "
              "('T00002', 'smithers', 450, 0, 'ABC tenant', '1985-11-30', 1, 'y'), "
              "('T00003', 'Jones', 900, 0, NULL, '2001-01-15', 3, 'z'), "
              "('T00004', 'O''Neil', 999, 1, '', NULL, 4, NULL)");
    rt::ViewDefinition v;
    v.name = "lv_tenant";
    // The fixed order by cid lets the tests compare selected keys as ordered lists.
    v.sql = "SELECT cid, name, rent, lflag, notes, born, units, hidden FROM tenant ORDER BY cid";
    v.tables = QStringList{"tenant"};
    v.keyFields = QStringList{"cid"};
    db->catalog().defineView(v);
    const std::pair<const char*, const char*> captions[] = {
        {"name", "Name"}, {"rent", "Rent"},  {"lflag", "Flag"},
        {"notes", "Notes"}, {"born", "Born"}, {"units", "Units"}};
    // The captions are stored for the table's fields, not the view's, so the builder also finds
    // them when the table is opened directly.
    for (const auto& [field, caption] : captions) db->catalog().setFieldCaption("tenant", field, caption);
    // Just the path is handed back; the fixture opens the database through its own session.
    return file;
}

// The builder works on whatever cursor is selected in the active session, so SetUp opens and
// selects v_tenant before Init() reads its fields. The tests then fill the controls as a user
// would, read the condition text from searchexpr() and, where the result matters, apply it as a
// filter.
struct SearchBuilder : ::testing::Test {
    QTemporaryDir dir;
    rt::DataSession session;
    // Has to come after session, which it refers to. Members are destroyed in reverse order, so
    // the builder goes first, while the scripted user interface and the active session still
    // exist.
    rt::DataSession::Activation active{session};
    rt::ui::ScriptedUi ui;
    std::unique_ptr<csearchclass> builder = std::make_unique<csearchclass>();

    void SetUp() override {
        rt::Database& db = session.openDatabase(makeTenants(dir.path()));
        session.open(rt::Cursor::view(db, "lv_tenant"), "v_tenant");
        session.select("v_tenant");
        ASSERT_TRUE(builder->Init());
    }

    // One row of conditions as the user fills it in.
    void fill(int row, const QString& caption, const QString& op, const QString& value) {
        (row == 1 ? builder->cboFields1 : builder->cboFields2)->setValue(rt::Value(caption));
        (row == 1 ? builder->cboOperators1 : builder->cboOperators2)->setValue(rt::Value(op));
        (row == 1 ? builder->txtExpr1 : builder->txtExpr2)->setValue(rt::Value(value));
    }
    // The box keeps its setting between cases, so loops set it anew each time.
    void caseSensitive(bool on) { builder->chkCaseSensitive->setValue(rt::Value(on ? 1 : 0)); }

    // The keys of the rows the written condition lets through.
    QStringList selected(const QString& condition) {
        rt::Cursor& c = session.selected();
        // Each new condition takes the place of the filter before it; if filters added up, later
        // cases in a loop would find fewer and fewer rows.
        rt::CursorFilter::apply(c, condition, session.settings());
        QStringList keys;
        // No trimming is needed, as the keys fill all six characters of cid.
        for (c.goTop(); !c.eof(); c.skip(1)) keys << c.value("cid").toString();
        return keys;
    }
};

// An entry holds the caption, the field name in capitals and a type letter. The fields cid and
// hidden have no caption and so are not offered.
TEST_F(SearchBuilder, OffersTheCaptionedFieldsOfTheBaseTableInFieldOrder) {
    QStringList rows;
    for (const csearchclass::Caption& c : builder->acaptions) rows << c.caption + "|" + c.field + "|" + c.type;
    EXPECT_EQ(rows, (QStringList{"Name|NAME|C", "Rent|RENT|N", "Flag|LFLAG|L", "Notes|NOTES|M",
                                 "Born|BORN|D", "Units|UNITS|I"}));
    for (ccombobox* list : {builder->cboFields1, builder->cboFields2}) {
        EXPECT_EQ(list->count(), 6);
        EXPECT_EQ(list->currentText(), "Name");
    }
    for (ccombobox* list : {builder->cboOperators1, builder->cboOperators2}) {
        // Positions in this list matter as well as the texts: the test that picks operators by
        // index relies on 4, 5 and 6 being "is blank", "is NULL" and "contains".
        ASSERT_EQ(list->count(), 9);
        EXPECT_EQ(list->currentText(), "equals");
        EXPECT_EQ(list->itemText(8), "between");
    }
    // Value 1 joins with AND, 2 with OR.
    EXPECT_EQ(builder->optgrpAndOr->value().toInt(), 1);
    EXPECT_FALSE(builder->chkCaseSensitive->value().toBool());
    // A field and an operator are already chosen at this point, but the value box is empty, so no
    // condition is written.
    EXPECT_EQ(builder->searchexpr(), "");
    EXPECT_EQ(session.selected().alias(), "v_tenant");
}

// One filled row and the condition it should give. An empty text in written means that the row
// adds no condition, as with a blank value, a number too large to hold or a memo compared by
// equals.
struct ItemCase {
    const char* field;
    const char* op;
    const char* value;
    bool caseSensitive;
    const char* written;
};

// Text values are trimmed, lose one enclosing pair of quotes or brackets and are written in
// brackets, with an inner ] doubled: a]b becomes [a]]b]. Unless case counts, both sides are put in
// capitals and the field is trimmed. A list for "in" is split at its commas and keeps inner
// blanks, so "a, b" gives [a] and [ b].
TEST_F(SearchBuilder, WritesEachConditionAsALiteralOfTheFieldsType) {
    // Numbers get four decimals. Outside "in" and "between" a comma is dropped, so 9,99 reads as
    // 999; "between" uses a single value for both ends and ignores a third. One number that
    // overflows cancels the whole condition. For logical fields yes and no words give LFLAG or
    // !LFLAG under equals, contains, between and in, while other comparisons write .T. or .F.; a
    // value typed with dots is copied as it stands. Dates get braces unless they already have
    // them.
    const ItemCase cases[] = {
        {"Name", "equals", "smith", false, "UPPER(ALLT(NAME))=UPPER([smith])"},
        {"Name", "equals", "smith", true, "NAME=[smith]"},
        {"Name", "equals", "'smith'", true, "NAME=[smith]"},
        {"Name", "equals", "\"smith\"", false, "UPPER(ALLT(NAME))=UPPER([smith])"},
        {"Name", "not equals", "[smith]", true, "NAME<>[smith]"},
        {"Name", "more than", "a]b", true, "NAME>[a]]b]"},
        {"Name", "less than", "  O'Neil ", true, "NAME<[O'Neil]"},
        {"Name", "equals", "   ", true, ""},
        {"Name", "in", "a, b", true, "INLIST(NAME,[a],[ b])"},
        {"Name", "contains", "mit", false, "AT(UPPER([mit]),UPPER(ALLT(NAME)))>0"},
        {"Name", "is NULL", "", false, "ISNULL(UPPER(ALLT(NAME)))"},
        {"Name", "is blank", "", true, "xEMPTY(NAME)"},
        {"Rent", "between", "500,900", false, "BETWEEN(RENT,500.0000,900.0000)"},
        {"Rent", "between", "500", false, "BETWEEN(RENT,500.0000,500.0000)"},
        {"Rent", "between", "1,2,3", false, "BETWEEN(RENT,1.0000,2.0000)"},
        {"Rent", "equals", "9,99", false, "RENT=999.0000"},
        {"Rent", "more than", "12abc", false, "RENT>12.0000"},
        {"Rent", "more than", "1e999", false, ""},
        {"Rent", "in", "1,1e999", false, ""},
        {"Rent", "equals", "1.5e2", false, "RENT=150.0000"},
        {"Rent", "in", "450,999", false, "INLIST(RENT,450.0000,999.0000)"},
        {"Rent", "is blank", "", false, "xEMPTY(RENT)"},
        {"Units", "less than", "3", false, "UNITS<3.0000"},
        {"Flag", "equals", "n", false, "!LFLAG"},
        {"Flag", "equals", "F", false, "!LFLAG"},
        {"Flag", "equals", "yes", false, "LFLAG"},
        {"Flag", "equals", ".F.", false, "LFLAG=.F."},
        {"Flag", "not equals", ".t.", false, "LFLAG<>.t."},
        {"Flag", "contains", ".T.", false, "LFLAG=.T."},
        {"Flag", "between", "no", false, "!LFLAG"},
        {"Flag", "in", "N", false, "!LFLAG"},
        {"Flag", "equals", "No", false, "!LFLAG"},
        {"Flag", "equals", "false", false, "!LFLAG"},
        {"Flag", "equals", "0", false, "!LFLAG"},
        {"Flag", "equals", "TRUE", false, "LFLAG"},
        {"Flag", "equals", "t", false, "LFLAG"},
        {"Flag", "equals", "Y", false, "LFLAG"},
        {"Flag", "equals", "1", false, "LFLAG"},
        {"Flag", "not equals", "yes", false, "LFLAG<>.T."},
        {"Flag", "not equals", "n", false, "LFLAG<>.F."},
        {"Flag", "more than", "false", false, "LFLAG>.F."},
        {"Flag", "in", "0", false, "!LFLAG"},
        {"Notes", "contains", "abc", false, "AT(UPPER([abc]),UPPER(ALLT(NOTES)))>0"},
        {"Notes", "equals", "abc", false, ""},
        {"Notes", "is blank", "", false, "xEMPTY(UPPER(ALLT(NOTES)))"},
        {"Born", "more than", "12/27/1980", false, "BORN>{12/27/1980}"},
        {"Born", "equals", "{05/01/1970}", false, "BORN={05/01/1970}"},
        {"Born", "between", "01/01/1980,12/31/1999", false, "BETWEEN(BORN,{01/01/1980},{12/31/1999})"},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.value);
        caseSensitive(c.caseSensitive);
        fill(1, c.field, c.op, c.value);
        EXPECT_EQ(builder->searchitem(builder->cboFields1, builder->cboOperators1, builder->txtExpr1),
                  c.written);
        // The second row is left empty throughout, so the whole expression has to equal the first
        // row's condition, with no joining word added.
        EXPECT_EQ(builder->searchexpr(), c.written);
    }
}

TEST_F(SearchBuilder, JoinsTwoConditionsWithoutParentheses) {
    fill(1, "Name", "equals", "smith");
    fill(2, "Rent", "more than", "500");
    EXPECT_EQ(builder->searchexpr(), "UPPER(ALLT(NAME))=UPPER([smith]) AND RENT>500.0000");
    // The same two rows are joined again; just the word between them changes.
    builder->optgrpAndOr->setValue(rt::Value(2));
    EXPECT_EQ(builder->searchexpr(), "UPPER(ALLT(NAME))=UPPER([smith]) OR RENT>500.0000");
    // With the first row empty, the second stands alone and no AND or OR is left in front of it.
    fill(1, "Name", "equals", "");
    EXPECT_EQ(builder->searchexpr(), "RENT>500.0000");
    fill(1, "Flag", "equals", "n");
    // A memo field takes no "less than", so this row drops out although it has a value.
    fill(2, "Notes", "less than", "x");
    EXPECT_EQ(builder->searchexpr(), "!LFLAG");
}

TEST_F(SearchBuilder, WritesDoubleQuotesForARemoteServer) {
    // Text is now enclosed in double quotes, and a double quote inside it is doubled.
    builder->remotedelimeter = true;
    caseSensitive(true);
    // The value ends with a quote but does not begin with one, so it is not taken for an enclosed
    // text and both inner quotes survive.
    fill(1, "Name", "contains", "say \"hi\"");
    EXPECT_EQ(builder->searchexpr(), "AT(\"say \"\"hi\"\"\",NAME)>0");
    // Enclosing brackets are still removed from what was typed, even though they are no longer the
    // delimiter written.
    EXPECT_EQ(builder->dataexpr("C", "[x]"), "\"x\"");
    EXPECT_EQ(builder->dataexpr("Y", "1,234.5"), "1234.5000");
    // Asked directly, dataexpr() answers an unreadable logical value with an empty text instead of
    // throwing.
    EXPECT_EQ(builder->dataexpr("L", "x"), "");
}

TEST_F(SearchBuilder, WrittenConditionsSelectTheRowsTheyDescribe) {
    struct Selection {
        const char* field;
        const char* op;
        const char* value;
        bool caseSensitive;
        QStringList keys;
    };
    // The ends of "between" count: 450 and 750 are themselves found. "is NULL" finds T00003 alone,
    // whereas "is blank" also takes T00004 with its empty notes. With case counting, "smith" loses
    // T00001 because of its capital S.
    const Selection cases[] = {
        // The inexact rule: "smith" also finds "smithers"; case only counts when asked.
        {"Name", "equals", "smith", false, {"T00001", "T00002"}},
        {"Name", "equals", "smith", true, {"T00002"}},
        {"Name", "equals", "o'neil", false, {"T00004"}},
        {"Name", "contains", "ONE", false, {"T00003"}},
        {"Rent", "between", "450,750", false, {"T00001", "T00002"}},
        {"Rent", "in", "900,999", false, {"T00003", "T00004"}},
        {"Flag", "equals", "n", false, {"T00002", "T00003"}},
        {"Flag", "equals", ".T.", false, {"T00001", "T00004"}},
        {"Flag", "equals", "no", false, {"T00002", "T00003"}},
        {"Flag", "equals", "0", false, {"T00002", "T00003"}},
        {"Flag", "equals", "true", false, {"T00001", "T00004"}},
        {"Flag", "not equals", "yes", false, {"T00002", "T00003"}},
        {"Flag", "not equals", "false", false, {"T00001", "T00004"}},
        {"Notes", "contains", "abc", false, {"T00002"}},
        {"Notes", "is NULL", "", true, {"T00003"}},
        {"Notes", "is blank", "", true, {"T00003", "T00004"}},
        // A null date passes no comparison, but is blank.
        {"Born", "less than", "01/01/1980", false, {"T00001"}},
        {"Born", "is blank", "", false, {"T00004"}},
        {"Units", "more than", "2", false, {"T00003", "T00004"}},
    };
    for (const Selection& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.op + " " + c.value);
        caseSensitive(c.caseSensitive);
        fill(1, c.field, c.op, c.value);
        // Compares order as well as content, so expected keys have to be listed by cid.
        EXPECT_EQ(selected(builder->searchexpr()), c.keys);
    }
}

TEST_F(SearchBuilder, ALogicalValueThatIsNeitherYesNorNoIsRefused) {
    // The whole word has to match: yess, fn and nF begin with an accepted letter and are still
    // refused. Of the digits just 0 and 1 count, and dots around a letter do not make it a logical
    // value.
    for (const char* typed : {"maybe", "yess", "2", "fn", "nF", ".X."}) {
        SCOPED_TRACE(typed);
        fill(1, "Flag", "equals", typed);
        try {
            builder->searchexpr();
            // Reached when no error was thrown. ADD_FAILURE() records the failure without
            // throwing, so the handler below sees errors from the builder alone.
            ADD_FAILURE() << "no error";
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::DataTypeMismatch);
            // The message has to repeat what was typed, so that the user can tell which value was
            // refused.
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(typed))) << e.message().toStdString();
        }
    }
}

TEST_F(SearchBuilder, ChoosingAnOperatorWithoutValueEmptiesAndDisablesTheValueBox) {
    fill(1, "Name", "equals", "smith");
    // Moving the index stands for a choice in the list, and the builder reacts at once: the typed
    // smith is removed, so it cannot slip into a condition that takes no value.
    builder->cboOperators1->setCurrentIndex(4); // the user picks "is blank"
    EXPECT_EQ(builder->txtExpr1->value().toString(), "");
    EXPECT_FALSE(builder->txtExpr1->isEnabled());
    // Each operator list governs the value box of its own row.
    EXPECT_TRUE(builder->txtExpr2->isEnabled());
    builder->cboOperators1->setCurrentIndex(6); // "contains"
    EXPECT_TRUE(builder->txtExpr1->isEnabled());
    builder->cboOperators2->setCurrentIndex(5); // "is NULL"
    EXPECT_FALSE(builder->txtExpr2->isEnabled());
}

TEST_F(SearchBuilder, OffersTheFieldsOfATableOpenedDirectly) {
    // The open database is found under its file name without the extension.
    rt::Database& db = *session.database("TENANTS");
    session.open(rt::Cursor::table(db, "tenant"), "tenant");
    session.select("tenant");
    // A second builder is needed because the fixture's one was set up for the view in SetUp.
    csearchclass other;
    ASSERT_TRUE(other.Init());
    EXPECT_EQ(other.acaptions.size(), 6);
    EXPECT_EQ(session.selected().alias(), "tenant");
}

TEST_F(SearchBuilder, RefusesAnAliasWithoutBaseTable) {
    // This cursor is built in memory with no table behind it, so there are no captions to look up
    // and Init() returns false.
    session.open(rt::Cursor::create({{"name", rt::Type::Character, 20, 0}}), "scratch");
    session.select("scratch");
    csearchclass onProgramCursor;
    EXPECT_FALSE(onProgramCursor.Init());
    // Nothing is open in work area 9, which covers the case of no cursor at all.
    session.select(9);
    csearchclass onNothing;
    EXPECT_FALSE(onNothing.Init());
    // One message for each refused builder; the fixture's own successful Init() showed none.
    ASSERT_EQ(ui.waitWindow.shown().size(), 2);
    for (const rt::ui::ShownWait& w : ui.waitWindow.shown()) {
        EXPECT_EQ(w.text, "Filter not allowed");
        // The message is shown without the no-wait option, so it holds the user up until it is
        // dismissed.
        EXPECT_FALSE(w.options.noWait);
    }
}

// The text has the right shape, month first, but February has no 30th day. The error is a syntax
// error, unlike the type mismatch a bad logical value gives, so callers can tell the two apart.
TEST_F(SearchBuilder, ADateThatIsNoDateIsRefused) {
    fill(1, "Born", "equals", "02/30/1980");
    try {
        builder->searchexpr();
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::SyntaxError);
    }
}

} // namespace
