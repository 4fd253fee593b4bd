// The letters' data: the two letter-wizard environments created by name over a copy of the housing
// database, the letter views with their parameters, the letter type's merge fields read by the
// application, and the letters' SQL holders, which check what they are given before they run it.
#include "core/app/happlication.h"
#include "core/data/cdeloader.h"
#include "housing/housingdatacopy.h"
#include "housing/letterholders.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"
#include "platform/object/procedureregistry.h"
#include "support/paths.h"
#include "support/qt_print.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Row = CDataEnvironment::SaveListRow;
using rt::FieldInfo;
using rt::Type;
using rt::Value;

// Exercises the housing views and SQL holders against a real database copy, with each test making
// its own data session current before anything is opened. Environments and holders leave their
// results in that session as cursors, which the tests then find by alias and read with column().
// Two of the tests build their source cursors in memory through source(), so the expected rows can
// be worked out from the values written beside them.
class LetterData : public HousingDataCopy {
protected:
    void SetUp() override { useHousingData({"LIBS\\CORE.VCX"}); }

    // The loader has to be created while the test's session is active, because the tests look for
    // the views in that session after Init() returns.
    void openEnvironment(CDELoader& loader, const char* name) {
        loader.clogenvironment.clear();
        loader.cdataenvironment = QString::fromLatin1(name);
        ASSERT_TRUE(loader.Init());
        ASSERT_NE(loader.oDataEnvironment, nullptr);
    }
    // Parameters go in as character values under the names the view declares. The rows of the
    // earlier query are replaced, and goTop() then puts the cursor on the first new row, so no
    // caller depends on where the last query left it.
    static void requery(rt::Cursor& c, const QList<std::pair<const char*, const char*>>& parameters) {
        rt::Parameters p;
        for (const auto& [name, value] : parameters) rt::setParameter(p, name, Value(QString::fromLatin1(value)));
        c.requery(p);
        c.goTop();
    }
    // Values are matched to fields by position, so a row must follow the order of the field list.
    // The session takes ownership of the cursor, which is why the result is looked up again by
    // alias: c is empty after the move. The reference lasts only while that alias stays open.
    static rt::Cursor& source(rt::DataSession& s, const QString& alias, const QList<FieldInfo>& fields,
                              const QList<QList<Value>>& rows) {
        auto c = rt::Cursor::create(fields);
        for (const QList<Value>& r : rows) {
            c->appendBlank();
            for (int i = 0; i < r.size(); ++i) c->setValue(i, r[i]);
        }
        s.open(std::move(c), alias);
        return *s.cursor(alias);
    }
};

// Reads by record number in the cursor's visible order, so the expected lists check order as well
// as content. Trimming removes the padding of fixed-width character fields; an empty cursor gives
// an empty list.
QStringList column(rt::Cursor& c, const char* field) {
    QStringList out;
    for (int recNo : c.visibleRecNos()) out << c.valueAt(recNo, c.fieldIndex(field)).toString().trimmed();
    return out;
}

TEST_F(LetterData, TheWizardsEnvironmentsOpenTheLetterViewsAndSaveWhatEachWizardChanges) {
    // The save list is not the list of opened views: v_letters, v_letttype and v_letquery are read
    // in both cases below, though each save list names only two of them. Only v_letquery in the
    // entry environment carries true.
    const struct {
        const char* name;
        QList<Row> saveList;
    } cases[] = {{"LetterEntryEnvironment", {{"v_letters", false}, {"v_letquery", true}}},
                 {"LetterPrintEnvironment", {{"v_letters", false}, {"v_letttype", false}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A session for each case keeps the first environment's cursors from answering for the
        // second. The loader is declared last and so is destroyed first, while its session is
        // still active.
        rt::DataSession session;
        rt::DataSession::Activation current(session);
        CDELoader loader;
        openEnvironment(loader, c.name);
        EXPECT_EQ(loader.oDataEnvironment->InitialSelectedAlias, "v_letters");
        EXPECT_EQ(loader.oDataEnvironment->aUpdateCursors, c.saveList);
        rt::Cursor& letters = *session.cursor("v_letters");
        // The environment opens the view without rows; they arrive with the first requery that
        // gives a module. The LR requery below then has to empty the same cursor again.
        EXPECT_EQ(letters.recCount(), 0);
        requery(letters, {{"vp_cmodule", "QV"}});
        EXPECT_EQ(column(letters, "cdiskfile"), (QStringList{"WELCOME1", "INSPNOTE"}));
        requery(letters, {{"vp_cmodule", "LR"}});
        EXPECT_EQ(letters.recCount(), 0);
        rt::Cursor& types = *session.cursor("v_letttype");
        requery(types, {{"vp_cmodule", "QV"}});
        EXPECT_EQ(column(types, "ctype"), (QStringList{"Tenant Letter", "Inspection Notification"}));
        EXPECT_EQ(session.cursor("v_letquery")->buffering(), rt::Buffering::OptimisticTable);
        EXPECT_TRUE(host.errors.isEmpty()) << host.errors.join("; ").toStdString();
    }
}

TEST_F(LetterData, TheQueriesOfALetterTypeAndOfOneLetter) {
    rt::DataSession session;
    rt::DataSession::Activation current(session);
    CDELoader loader;
    openEnvironment(loader, "LetterEntryEnvironment");
    rt::Cursor& queries = *session.cursor("v_letquery");
    requery(queries, {{"vp_ctypeid", "000001"}, {"vp_clettid", ""}});
    // Two queries share type 000001 but only the first names a letter, and the third belongs to
    // another type. That is enough to tell the type filter from the letter filter in the requeries
    // below.
    const struct {
        const char* desc;
        const char* type;
        const char* letter;
    } added[] = {{"Active tenants", "000001", "000001"}, {"Moved in this year", "000001", ""}, {"Failed", "000002", "000002"}};
    for (const auto& a : added) {
        queries.appendBlank();
        // A new query takes the next key of the table, as the setup wizard gives it.
        queries.setValue("cid", session.database("TARVO")->call("NEWID", {Value("LetQuery")}));
        queries.setValue("cdesc", Value(a.desc));
        queries.setValue("ctypeid", Value(a.type));
        queries.setValue("clettid", Value(a.letter));
    }
    // The view is table-buffered, so the three appended rows are pending until this commit.
    // AllRows is needed because the cursor stands on the last one only, and the requeries below
    // read the rows back from the table.
    queries.commit(rt::Scope::AllRows);
    // An empty letter parameter means no filter on the letter: both queries of type 000001 come
    // back. With letter 000001 only "Active tenants" is left, since a query without a letter is
    // not counted as that letter's.
    requery(queries, {{"vp_ctypeid", "000001"}, {"vp_clettid", ""}});
    EXPECT_EQ(column(queries, "cdesc"), (QStringList{"Active tenants", "Moved in this year"}));
    requery(queries, {{"vp_ctypeid", "000001"}, {"vp_clettid", "000001"}});
    EXPECT_EQ(column(queries, "cdesc"), (QStringList{"Active tenants"}));
    // Each new query got a key of its own.
    requery(queries, {{"vp_ctypeid", "000002"}, {"vp_clettid", ""}});
    // column() trims, so a length of 6 means the key fills its field. value(0) gives an empty
    // string when there is no row, which fails the comparison instead of reading past the list.
    EXPECT_EQ(column(queries, "cid").value(0).size(), 6);
}

TEST_F(LetterData, TheApplicationReadsTheLetterTypesMergeFields) {
    happlication app;
    rt::DataSession session;
    rt::DataSession::Activation current(session);
    // Three memos for three cases: names parted by commas, blanks and a line break, which must
    // come out bare; an empty memo; and a single name.
    rt::Cursor& types =
        source(session, "v_LettType", {{"mcaptions", Type::Memo}},
               {{Value::memo("tenantname, unitaddress,\r\n unitcity")}, {Value::memo("")}, {Value::memo("one")}});
    types.goTop();
    app.fillfieldarray(&session);
    EXPECT_EQ(app.aDataFields, (QStringList{"tenantname", "unitaddress", "unitcity"}));
    // Filled already: kept, whatever the current type is.
    types.skip();
    // Only an array of more than one entry counts as filled. Three names therefore survive the
    // move to the empty memo; once cleared, the array takes one empty entry from it, and that
    // single entry is replaced by "one" on the next row.
    app.fillfieldarray(&session);
    EXPECT_EQ(app.aDataFields.size(), 3);
    app.aDataFields.clear();
    app.fillfieldarray(&session);
    EXPECT_EQ(app.aDataFields, QStringList{""});
    // One field is filled again from the current type each time.
    types.skip();
    app.fillfieldarray(&session);
    EXPECT_EQ(app.aDataFields, QStringList{"one"});
    session.close("v_LettType");
    app.aDataFields.clear();
    EXPECT_THROW(app.fillfieldarray(&session), rt::Error);
}

TEST_F(LetterData, TheLetterListIsTheModulesLetters) {
    rt::DataSession session;
    rt::DataSession::Activation current(session);
    CDELoader loader;
    openEnvironment(loader, "LetterPrintEnvironment");
    // Both holders write to the same alias, cLetList, so the second pass must replace the cursor
    // of the first. The module is passed with a trailing blank and still has to match the letters
    // of QV.
    for (const char* holder : {"hs8hwizalettereque1", "hs8hwizalettereque2"}) {
        SCOPED_TRACE(holder);
        rt::ProcedureRegistry::instance().call(holder, {Value("QV ")});
        rt::Cursor& list = *session.cursor("cLetList");
        EXPECT_EQ(column(list, "cname"), (QStringList{"Welcome Letter", "Inspection Notice"}));
        EXPECT_EQ(list.fields().size(), 4);
        EXPECT_EQ(column(list, "cdiskfile"), (QStringList{"WELCOME1", "INSPNOTE"}));
        // A module code is a value, never part of the query.
        rt::ProcedureRegistry::instance().call(holder, {Value("QV' OR 1=1 --")});
        EXPECT_EQ(session.cursor("cLetList")->recCount(), 0);
    }
}

TEST_F(LetterData, TheHoldersSelectFromTheSourcesUnderACheckedCondition) {
    rt::DataSession session;
    rt::DataSession::Activation current(session);
    // The two sources list their keys in different orders (1, 2, 3 against 3, 1, 2), so rows
    // paired by position instead of by cid would show the wrong unit numbers.
    source(session, "v_tenant",
           {{"cid", Type::Character, 6}, {"lselected", Type::Logical}, {"clstname", Type::Character, 20},
            {"dmovein", Type::Date}},
           {{Value("000001"), Value(true), Value("Alvarez"), Value(QDate(2026, 12, 1))},
            {Value("000002"), Value(false), Value("Okafor"), Value(QDate(2025, 3, 4))},
            {Value("000003"), Value(true), Value("Brennan"), Value(QDate(2024, 1, 31))}});
    source(session, "v_unit", {{"cid", Type::Character, 6}, {"cunitno", Type::Character, 10}},
           {{Value("000003"), Value("SRO-12")}, {Value("000001"), Value("A-101")}, {Value("000002"), Value("B-7")}});

    // The join pairs three rows, the unit condition drops Okafor in B-7, and the descending order
    // puts Brennan before Alvarez. The result has the four fields of v_tenant only; v_unit serves
    // the condition and adds no columns.
    hs8hwizalettegetre1("v_tenant", "v_tenant,v_unit", "v_tenant.cid=v_unit.cid AND v_unit.cunitno <> 'B-7'",
                        "clstname DESC");
    rt::Cursor& first = *session.cursor("cFirst1");
    EXPECT_EQ(first.fields().size(), 4);
    EXPECT_EQ(column(first, "clstname"), (QStringList{"Brennan", "Alvarez"}));
    hs8hwizalettegetre1("v_tenant", "v_tenant", ".T.", "");
    EXPECT_EQ(column(*session.cursor("cFirst1"), "cid"), (QStringList{"000001", "000002", "000003"}));

    hs8hcustholewcreat2("clstname,DTOC(dmovein) AS dmovein,cunitno", "v_tenant,v_unit",
                        "v_tenant.lselected = .T. AND v_tenant.cid=v_unit.cid");
    rt::Cursor& data = *session.cursor("cPrnData");
    ASSERT_EQ(data.fields().size(), 3);
    EXPECT_EQ(data.fields()[1].name, "dmovein");
    // The result column has the name of the source's date field but holds the text DTOC made of
    // it, such as 12/01/26 for 1 December 2026.
    EXPECT_EQ(data.fields()[1].type, Type::Character);
    EXPECT_EQ(column(data, "clstname"), (QStringList{"Alvarez", "Brennan"}));
    EXPECT_EQ(column(data, "dmovein"), (QStringList{"12/01/26", "01/31/24"}));
    EXPECT_EQ(column(data, "cunitno"), (QStringList{"A-101", "SRO-12"}));
    // A constant column uses no field of the source, yet still gives one row for each of the three
    // tenants.
    hs8hcustholewcreat2(".T. AS lDummy", "v_tenant", ".T.");
    EXPECT_EQ(session.cursor("cPrnData")->fields()[0].name, "lDummy");
    EXPECT_EQ(session.cursor("cPrnData")->recCount(), 3);

    // What is no field of the sources, or no condition, is refused before a row is read.
    const struct {
        const char* columns;
        const char* sources;
        const char* condition;
    } refused[] = {{"cpassword", "v_tenant", ".T."},
                   {"clstname", "v_tenant", "cssn = '1'"},
                   {"clstname", "v_tenant", "1; DROP TABLE TENANT"},
                   {"clstname", "v_nosuch", ".T."},
                   {"clstname) FROM x --", "v_tenant", ".T."},
                   {"clstname", "v_tenant", "SYS(2) = 1"}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.columns) + " / " + r.sources + " / " + r.condition);
        // A result left by the calls above would make the null check below fail, so it is closed
        // first. A null cursor afterwards then shows that the refused call opened nothing.
        if (session.cursor("cPrnData")) session.close("cPrnData");
        EXPECT_THROW(hs8hcustholewcreat2(r.columns, r.sources, r.condition), rt::Error);
        EXPECT_EQ(session.cursor("cPrnData"), nullptr);
    }
    EXPECT_THROW(hs8hwizalettegetre1("v_tenant", "v_tenant", ".T.", "clstname; DELETE"), rt::Error);
}

} // namespace
