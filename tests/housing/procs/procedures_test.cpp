// The housing procedure file's procedures, called by name as the housing forms and the 50058
// processing call them, in the program made from a copy of the run tree: the writable copies of
// the catalogues and templates, objects created with creation arguments, the COH500 holders over
// the housing database TARVO, and the unit inspection of the housing list toolbar.
#include "core/app/ccustom.h"
#include "housing/coh500holders.h"
#include "housing/metadatacopies.h"
#include "housing/objectprocs.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"
#include "platform/table/freetable.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QFile>
#include <QVariantList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Runs the housing procedures by name through the registry, and some directly as functions, and
// checks the cursors, objects and arrays they leave behind. The procedures are given no session
// and work on the current one, so the fixture makes its own session current and opens the housing
// database in it. Scratch cursors opened beforehand show which aliases a procedure replaces,
// closes or leaves selected. Table files are read separately from their copies, to show that a
// change to a copy does not reach the file.
rt::ProcedureRegistry& procedures() { return rt::ProcedureRegistry::instance(); }

// Gives the number of the rt::Error thrown by f, or 0 if it returns normally. Other exceptions
// pass through and fail the test.
int errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rt::Error& e) {
        return e.number();
    }
    return 0;
}

// Lower case makes comparisons independent of how a table spells its names; the order of the
// fields still counts.
QStringList fieldNames(const rt::Cursor& c) {
    QStringList names;
    for (const rt::FieldInfo& f : c.fields()) names << f.name.toLower();
    return names;
}

// The program with a data session of the test's own, current, on the copy's housing database.
struct HousingProcedures : AppFixture {
    std::unique_ptr<rt::DataSession> session;
    std::unique_ptr<rt::DataSession::Activation> active;
    void SetUp() override {
        AppFixture::SetUp();
        // Relative paths then lead into this test's copy of the run tree.
        ASSERT_TRUE(rt::fs::setCurrentFolder(tree->path()));
        session = std::make_unique<rt::DataSession>();
        // From here on the procedures find this session as the current one.
        active = std::make_unique<rt::DataSession::Activation>(*session);
        session->openDatabase(tree->file("DATA/TARVO.DBC"));
    }
    void TearDown() override {
        // The activation refers to the session and has to end first. Both are reset here because
        // members would otherwise be destroyed only after the base TearDown has run.
        active.reset();
        session.reset();
        AppFixture::TearDown();
    }
    rt::Cursor* cursor(const QString& alias) const { return session->cursor(alias); }
    QString selected() const { return session->selected().alias(); }
    // A scratch cursor the caller has open and selected, one row.
    void openScratch(const QString& alias) {
        // The single field cnote makes a scratch cursor easy to tell from a real copy, whose
        // layout differs.
        auto c = rt::Cursor::create({{"cnote", rt::Type::Character, 10}});
        c->appendBlank();
        // Opening selects too, so the scratch cursor opened last is the one selected when the
        // procedure is called.
        session->select(session->open(std::move(c), alias));
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};

// Opens the file itself, so it counts the stored rows and not those of a cursor copied from it.
qint64 rowsOf(const QString& file) {
    rt::FreeTable t;
    t.open(file);
    return t.recordCount();
}

TEST_F(HousingProcedures, AnIncludeTemplateIsCopiedWritableUnderItsAliasAndTheScratchCursorGoes) {
    openScratch("cTemp1");
    // Opened second, so that it is the selected cursor; the procedure must select it again after
    // its own work.
    openScratch("caller");
    procedures().call("UseIncludeFile", {rt::Value("H58FAM")});
    rt::Cursor* copy = cursor("H58FAM");
    ASSERT_TRUE(copy);
    EXPECT_EQ(fieldNames(*copy), (QStringList{"cid", "cbasid", "nmemberno", "clstname", "cfstname", "ddtbirth",
                                              "crelation", "csex", "csocseqno"}));
    EXPECT_EQ(copy->recCount(), 0);
    EXPECT_FALSE(cursor("cTemp1")); // the caller's own cTemp1 too
    EXPECT_EQ(selected(), "caller");
    copy->appendBlank(); // writable; the template stays as it was
    copy->setValue("clstname", rt::Value("Smith"));
    // The row appended to the copy has not reached the template, which still has none.
    EXPECT_EQ(rowsOf(includeFile("H58FAM")), 0);
    // The name is matched without regard to case: h58fam leads to H58FAM.DBF.
    EXPECT_EQ(includeFile("h58fam"), tree->file("INCLUDE/H58FAM.DBF"));

    // Under an alias of the caller's choice, in place of what that alias held.
    openScratch("cTempCursor");
    procedures().call("UseIncludeFile", {rt::Value("H58BAS"), rt::Value("cTempCursor")});
    ASSERT_TRUE(cursor("cTempCursor"));
    // The scratch cursor had cnote as its first field, so cid shows that the alias now holds the
    // template's copy.
    EXPECT_EQ(fieldNames(*cursor("cTempCursor")).first(), "cid");
    EXPECT_EQ(cursor("cTempCursor")->fieldIndex("ctenantid"), 1);
    // With an alias given, nothing is opened under the template's own name.
    EXPECT_FALSE(cursor("H58BAS"));
}

TEST_F(HousingProcedures, AnIncludeTableNameIsAPlainNameOrNothingIsTouched) {
    openScratch("cTemp1");
    openScratch("H58FAM");
    procedures().call("UseIncludeFile", {rt::Value("  ")}); // nothing at all
    EXPECT_TRUE(cursor("cTemp1"));
    // Each name breaks the plain form in some way: a path separator, a dot or a blank inside.
    for (const char* name : {"..\\DATA\\TARVO", "../METADATA/METADATA", "H58FAM.DBF", "/etc/passwd", "H58 FAM"}) {
        SCOPED_TRACE(name);
        // The alias passed is one that is open, so a call that closed it before checking the name
        // would be caught below.
        EXPECT_EQ(errorOf([&] { UseIncludeFile(name, "H58FAM"); }), rt::errc::InvalidArgument);
        EXPECT_TRUE(cursor("cTemp1"));
        EXPECT_TRUE(cursor("H58FAM"));
    }
    // A template the installation lacks: the file's error, naming it.
    try {
        // This name is plain and passes the check, so the error comes from the missing file. The
        // exception is caught here and not by errorOf because its parameter is needed too.
        UseIncludeFile("H58XYZ");
        ADD_FAILURE() << "no error";
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number(), rt::errc::FileNotFound);
        EXPECT_TRUE(e.parameter().endsWith("H58XYZ.dbf")) << e.parameter().toStdString();
    }
}

TEST_F(HousingProcedures, TheUtilityCatalogueIsCopiedOrMadeEmptyWithItsLayout) {
    // The layout made when the installation has no such file; the order of the fields is part of
    // it.
    const QStringList layout{"cfullname", "cdesc", "laccess", "mcustomacc", "cclass", "mprocedure"};
    openScratch("caller");
    procedures().call("UseMetaDataOtehrUtility");
    ASSERT_TRUE(cursor("OthUtil"));
    EXPECT_EQ(fieldNames(*cursor("OthUtil")), layout);
    EXPECT_EQ(cursor("OthUtil")->fields()[0].width, 40);
    EXPECT_EQ(cursor("OthUtil")->fields()[4].width, 30);
    EXPECT_EQ(cursor("OthUtil")->recCount(), 0);
    // The helper alias used on the way must not stay open.
    EXPECT_FALSE(cursor("OthUtil1"));
    EXPECT_EQ(selected(), "caller");

    // An installation with the catalogue: its rows, in a copy the caller may change.
    const QString file = tree->file("METADATA/OthUtil.DBF");
    {
        rt::FreeTable t;
        // The table object lives only in this block, so the file is closed again before the
        // procedure opens it.
        t.create(file, {{"cfullname", 'C', 40}, {"cdesc", 'M'}, {"laccess", 'L'}, {"mcustomacc", 'M'},
                        {"cclass", 'C', 30}, {"mprocedure", 'M'}});
        t.append({{"cfullname", rt::Value("Rent Roll Export")}, {"cclass", rt::Value("RentRollForm")}});
        t.append({{"cfullname", rt::Value("Reindex Data")}, {"laccess", rt::Value(true)}});
    }
    // The second call finds OthUtil still open from the first and replaces the empty copy: 0
    // records become 2.
    procedures().call("UseMetaDataOtehrUtility");
    rt::Cursor* copy = cursor("OthUtil");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->recCount(), 2);
    copy->goTop();
    EXPECT_EQ(copy->value("cfullname").toString().trimmed(), "Rent Roll Export");
    // Changes the copy only; the file, opened afresh below, must still have the old name in its
    // first record.
    copy->setValue("cfullname", rt::Value("changed"));
    rt::FreeTable t;
    t.open(file);
    t.go(1);
    EXPECT_EQ(t.value("cfullname").toString().trimmed(), "Rent Roll Export");
}

TEST_F(HousingProcedures, TheReportCatalogueIsCopiedWholeUnderRepolist) {
    // The alias is already taken by a scratch cursor, which the catalogue's copy has to replace.
    openScratch("repolist");
    procedures().call("UseMetaDataRepoList");
    rt::Cursor* copy = cursor("repolist");
    ASSERT_TRUE(copy);
    // Compared with the file and not with a fixed number, so that the catalogue may grow. The next
    // line rules out that both are empty.
    EXPECT_EQ(copy->recCount(), rowsOf(tree->file("METADATA/REPOLIST.DBF")));
    EXPECT_GT(copy->recCount(), 0);
    EXPECT_GE(copy->fieldIndex("cdosname"), 0);
    EXPECT_FALSE(cursor("REPOLIST1"));
    copy->goTop();
    copy->deleteRow(); // the copy is the caller's
    // The deleted row still counts in recCount, so the copy's number stays equal to that of the
    // untouched file.
    EXPECT_EQ(rowsOf(tree->file("METADATA/REPOLIST.DBF")), copy->recCount());
    // No catalogue: the file's error.
    QFile::remove(tree->file("METADATA/REPOLIST.DBF"));
    // Unlike the utility catalogue, this one is not made empty when its file is missing.
    EXPECT_EQ(errorOf([] { UseMetaDataRepoList(); }), rt::errc::FileNotFound);
}

// A class that takes creation arguments and keeps what it was given; "refuse" refuses itself.
class ArgumentKeeper : public ccustom {
    Q_OBJECT
public:
    // Invokable, so that it can be found through the meta-object, as ccustom itself has no Init
    // with arguments. The overload below serves creation without any and leaves given empty.
    Q_INVOKABLE bool Init(const QVariantList& args) {
        given = args;
        initialised = true;
        return args.value(0).toString() != QLatin1String("refuse");
    }
    bool Init() override {
        initialised = true;
        return true;
    }
    QVariantList given;
    bool initialised = false;
};
const rt::ClassRegistration regKeeper("", "ArgumentKeeper", "ccustom", [] { return new ArgumentKeeper; });
const rt::ClassRegistration regPlain("", "PlainCustom", "ccustom", [] { return new ccustom; });
// An ordinary widget under a class name, for the hidden member of a form.
const rt::ClassRegistration regWidget("", "HiddenPanel", "container", [] { return new QWidget; });

TEST_F(HousingProcedures, XCreateObjectPassesTheCreationArgumentsThatAreNotEmptyAtTheEnd) {
    const struct {
        rt::Value first, second;
        QVariantList given;
    } cases[] = {
        {rt::Value(), rt::Value(), {}},
        {rt::Value(0.0), rt::Value(), {}},          // a 0 with nothing behind it is not passed
        {rt::Value(false), rt::Value(""), {}},
        {rt::Value("A-101"), rt::Value(), {"A-101"}},
        {rt::Value(""), rt::Value(5.0), {"", 5.0}}, // an empty first goes with a second
        {rt::Value(0.0), rt::Value(true), {0.0, true}},
    };
    for (const auto& c : cases) {
        // The class name is given in lower case although it was registered in mixed case; the
        // lookup ignores the difference.
        std::unique_ptr<QObject> made = XCREATEOBJECT("argumentkeeper", c.first, c.second);
        // Gives null for an object of another class; the cast relies on Q_OBJECT and the moc file
        // included at the end.
        auto* keeper = qobject_cast<ArgumentKeeper*>(made.get());
        ASSERT_TRUE(keeper);
        EXPECT_TRUE(keeper->initialised);
        EXPECT_EQ(keeper->given, c.given);
    }
    // A blank class name and an Init that refuses both give a null pointer, not an error.
    EXPECT_FALSE(XCREATEOBJECT("  ", rt::Value("x")));
    EXPECT_FALSE(XCREATEOBJECT("ArgumentKeeper", rt::Value("refuse")));
    EXPECT_TRUE(XCREATEOBJECT("PlainCustom"));
    // ccustom has only the Init without arguments, so an argument it cannot take is an error and
    // is not dropped.
    EXPECT_EQ(errorOf([] { XCREATEOBJECT("PlainCustom", rt::Value("x")); }), rt::errc::InvalidArgument);
    EXPECT_EQ(errorOf([] { XCREATEOBJECT("NoSuchClass"); }), rt::errc::ClassNotFound);

    // By name the object goes to the object that keeps it.
    QObject owner;
    // A call by name returns a value, which cannot carry the pointer's ownership; the object
    // becomes a child of owner and the result is just true.
    EXPECT_EQ(procedures().call("XCREATEOBJECT", {&owner}, {rt::Value("ArgumentKeeper"), rt::Value("x")}).toBool(), true);
    auto* kept = owner.findChild<ArgumentKeeper*>();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->given, QVariantList{"x"});
    // A blank name gives a null value here, which is different from false.
    EXPECT_TRUE(procedures().call("XCREATEOBJECT", {&owner}, {rt::Value("")}).isNull());
}

TEST_F(HousingProcedures, ReportAddObjectGivesAFormAHiddenMemberOfThatName) {
    QWidget form;
    // A child of a hidden window is never visible, so the form is shown first to make the check on
    // the panel mean something.
    form.show();
    procedures().call("ReportAddObject", {&form}, {rt::Value("pnlTotals"), rt::Value("HiddenPanel")});
    auto* panel = form.findChild<QWidget*>("pnlTotals");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentWidget(), &form);
    EXPECT_FALSE(panel->isVisible());
    QObject plain;
    // The receiver need not be a widget: a plain object gets the new one as a child with the given
    // name.
    ReportAddObject(&plain, "oKeeper", "ArgumentKeeper");
    EXPECT_TRUE(plain.findChild<ArgumentKeeper*>("oKeeper"));
    // Without a form nothing is made.
    procedures().call("ReportAddObject", {nullptr}, {rt::Value("pnlTotals"), rt::Value("NoSuchClass")});
}

TEST_F(HousingProcedures, EveryHolderIsCalledByNameAndLeavesItsCursorSelected) {
    const QStringList names = COH500Holders::names();
    EXPECT_EQ(names.size(), 27);
    for (const QString& name : names) EXPECT_TRUE(procedures().exists(name)) << name.toStdString();
    rt::Database& db = *session->database("TARVO");
    for (const QString& name : names) {
        // Left out are the holders that need something from the caller: an open cursor, an array
        // to fill or a key. The next two tests call examples of them.
        if (name.contains("PRIN") || name.contains("REC") || name == "COH500Purpbles10") continue;
        SCOPED_TRACE(name.toStdString());
        procedures().call(name);
        const QString result = COH500Holders::resultOf(name);
        rt::Cursor* c = cursor(result);
        ASSERT_TRUE(c);
        EXPECT_EQ(selected(), result);
        EXPECT_EQ(c->recCount(), 0);
        if (name.startsWith("COH500Purpbles")) {
            // The template's fields; the template stays open under cTempCursor.
            ASSERT_TRUE(cursor("cTempCursor"));
            EXPECT_EQ(fieldNames(*c), fieldNames(*cursor("cTempCursor")));
            EXPECT_TRUE(result.endsWith("1_tpl"));
        } else {
            QStringList tableFields;
            // Cuts the table name out of the alias: c_h58vou1 without its first two characters,
            // six characters long, gives h58vou.
            for (const rt::FieldInfo& f : db.connection().tableFields(result.mid(2, 6))) tableFields << f.name.toLower();
            EXPECT_EQ(fieldNames(*c), tableFields);
            // Two empty lists would be equal above, so the table must really have fields.
            EXPECT_FALSE(tableFields.isEmpty());
        }
    }
    // The template's and the table's cursor of one section are two cursors.
    EXPECT_TRUE(cursor("c_H58VOU1_tpl"));
    EXPECT_TRUE(cursor("c_h58vou1"));
    EXPECT_NE(cursor("c_H58VOU1_tpl"), cursor("c_h58vou1"));
}

TEST_F(HousingProcedures, TheCopyAndArrayHoldersReadTheCursorsTheCallerHasOpen) {
    // The voucher row is made in the view, and a copy of it is opened under c_h58vou, the alias
    // the holder reads.
    auto vouchers = rt::Cursor::view(*session->database("TARVO"), "lv_h58vou");
    vouchers->appendBlank();
    vouchers->setValue("npaystn", rt::Value(1250.0, 2));
    session->open(rt::Cursor::copyOf(*vouchers), "c_h58vou");
    procedures().call("COH500VOUCRREC3");
    ASSERT_TRUE(cursor("cS8PageCalc"));
    EXPECT_EQ(selected(), "cS8PageCalc");
    EXPECT_EQ(cursor("cS8PageCalc")->recCount(), 1);
    EXPECT_EQ(cursor("cS8PageCalc")->value("npaystn").toDouble(), 1250.0);
    // This holder's source cursor has not been opened, which is an error and does not give an
    // empty result.
    EXPECT_EQ(errorOf([] { procedures().call("COH500MODRBREC1"); }), rt::errc::AliasNotFound);

    // Assets: none leaves the caller's array as it was; rows fill it, one value per field.
    auto assets = rt::Cursor::create({{"cassetdesc", rt::Type::Character, 30}, {"nassetamt", rt::Type::Numeric, 10, 2}});
    session->open(std::move(assets), "c_h58ast");
    // Starts with a row of its own, to show whether the holder empties the array when there are no
    // assets.
    H58Array larrayassets{{rt::Value("kept")}};
    COH500Holders::array("COH500PRIN00581", larrayassets);
    EXPECT_EQ(larrayassets.size(), 1);
    EXPECT_EQ(larrayassets[0][0].toString(), "kept");
    // The pointer was moved into the session, so the cursor is reached again through its alias.
    rt::Cursor& c = *cursor("c_h58ast");
    for (const char* desc : {"Checking", "Savings"}) {
        c.appendBlank();
        c.setValue("cassetdesc", rt::Value(desc));
        c.setValue("nassetamt", rt::Value(100.0, 2));
    }
    COH500Holders::array("COH500PRIN00581", larrayassets);
    // The two assets replace the earlier content; had they been added to it, there would be 3
    // rows.
    ASSERT_EQ(larrayassets.size(), 2);
    EXPECT_EQ(larrayassets[1].size(), 2);
    // Character fields are padded to their width, here 30, so the text is trimmed before
    // comparing.
    EXPECT_EQ(larrayassets[1][0].toString().trimmed(), "Savings");
    // By name the array goes to the caller's property of its name.
    QObject caller;
    procedures().call("COH500PRIN00581", {&caller}, {});
    // The object declares no such property, so Qt keeps it as a dynamic one, holding one entry for
    // each row.
    EXPECT_EQ(caller.property("larrayassets").toList().size(), 2);
    // Without a caller there is no object to take the array.
    EXPECT_EQ(errorOf([] { procedures().call("COH500PRIN00582", {nullptr}, {}); }), rt::errc::InvalidArgument);
}

TEST_F(HousingProcedures, TheBasicRecordHolderTakesTheKeyAsAValueNeverAsQueryText) {
    // A trailing blank in the key does no harm: "000003 " still finds its one row. The key with
    // quotes would match every row if it were pasted into the query, but as a value it equals no
    // cid and gives 0.
    const struct {
        const char* key;
        int rows;
    } cases[] = {{"000001", 1}, {"000003 ", 1}, {"000009", 0}, {"' OR '1'='1", 0}, {"", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        procedures().call("COH500Purpbles10", {rt::Value(c.key)});
        rt::Cursor* rec = cursor("cCurBasicRec");
        // The cursor is opened and selected even when no row matches, so callers have to look at
        // recCount and not at whether it exists.
        ASSERT_TRUE(rec);
        EXPECT_EQ(selected(), "cCurBasicRec");
        EXPECT_EQ(rec->recCount(), c.rows);
        if (c.rows) {
            EXPECT_EQ(rec->value("cid").toString().trimmed(), QString(c.key).trimmed());
        }
    }
    // The last case had an empty key and found nothing, yet the cursor has its full layout, with
    // ctenantid second after cid.
    EXPECT_EQ(cursor("cCurBasicRec")->fieldIndex("ctenantid"), 1);
}

} // namespace

#include "procedures_test.moc"
