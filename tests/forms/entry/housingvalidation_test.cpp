// An entry form's save asks the housing layer's field rules: a record that breaks one is not
// saved, and a view whose first table has no rules is saved as it is.
#include "forms/entry/bugsentryform.h"

#include "core/data/sampledataenvironment.h"
#include "core/data/sampleviewcursor.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"

using namespace bugstest;
using namespace recordstatus;

namespace {

// While this procedure file is loaded, the class with the field rules can be found. The tests load
// and release it under this name to make the rules come and go.
const char* const kHousingProcedures = "progs\\hincprog.prg";

// An entry form over the letters of the BUGS copy: the view v_Letters reads the tables LETTERS
// and BUGS and saves LETTERS.
class LettersEntryForm : public cEntryForm {
public:
    // The form names its data environment by class name, so the class registered below under that
    // name is what brings in the cursor v_Letters.
    LettersEntryForm() {
        setcaption(QStringLiteral("Letters"));
        cdataenvironment = QStringLiteral("LettersEnvironment");
    }
};

const rt::ClassRegistration registrations[] = {
    {"", "LettersEnvironment", "CDataEnvironment",
     [] { return new SampleDataEnvironment("BUGS", {"v_Letters"}, {{"v_Letters", false}}); }},
    {"", "v_Letters", "CDynamicViewCursor", [] { return new SampleViewCursor("v_Letters"); }},
    {"", "LettersEntryForm", "cEntryForm", [] { return new LettersEntryForm; }},
};

QString letterInFile(const QString& file) {
    auto db = rt::Database::open(file);
    auto st = db->connection().prepare(QStringLiteral("SELECT cname FROM LETTERS WHERE cid = '000001'"));
    return st->next() ? st->value(0, rt::FieldInfo{QString(), rt::Type::Memo}).toString().trimmed()
                      : QStringLiteral("<none>");
}

class HousingValidation : public EntryFormTest {
protected:
    // The base comes first, because the table and the view are added to the file it sets up. Both
    // must exist before a test opens the form.
    void SetUp() override {
        EntryFormTest::SetUp();
        auto db = rt::Database::open(file);
        db->connection().execute("CREATE TABLE LETTERS (cid CHAR(6) PRIMARY KEY, cname CHAR(20))");
        db->connection().execute("INSERT INTO LETTERS VALUES ('000001', 'Late rent')");
        rt::ViewDefinition v;
        v.name = QStringLiteral("lv_Letters");
        v.sql = QStringLiteral("SELECT cid, cname FROM LETTERS ORDER BY cid");
        // LETTERS has to stand first: the rules that apply to a save are those of the view's first
        // table, and BUGS has none.
        v.tables = QStringList{"LETTERS", "BUGS"};
        v.keyFields = QStringList{"cid"};
        v.updatableFields = QStringList{"cid", "cname"};
        db->catalog().defineView(v);
        rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QString::fromLatin1(kHousingProcedures));
    }
    // The rules stay loaded until the base has finished. The list of loaded modules is shared, so
    // without the release the file would still be loaded for the tests that follow.
    void TearDown() override {
        EntryFormTest::TearDown();
        rt::loadedModules(rt::ModuleKind::ProcedureFile).release(QString::fromLatin1(kHousingProcedures));
    }
};

TEST_F(HousingValidation, ABrokenRuleRefusesTheSaveUntilTheRecordIsCorrected) {
    ASSERT_EQ(DoForm(QStringLiteral("LettersEntryForm")), QVariant(true));
    auto* f = dynamic_cast<cEntryForm*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    rt::Cursor& letters = *f->datasession().cursor("v_Letters");
    // Blanks alone count as empty for the rule, so the save below is refused although the field
    // holds characters.
    letters.setValue(letters.fieldIndex("cname"), rt::Value(QStringLiteral("   ")));
    EXPECT_EQ(f->save(), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"Letter name can not be empty"});
    EXPECT_EQ(ui.messageBox.last().style, 16);
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    // The refusal comes before anything is written: the file still has the name that SetUp
    // inserted.
    EXPECT_EQ(letterInFile(file), "Late rent");
    // The edit stays in the buffer, to be corrected and saved again.
    letters.setValue(letters.fieldIndex("cname"), rt::Value(QStringLiteral("Eviction notice")));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(letterInFile(file), "Eviction notice");
    // The list of boxes is still the one from the refused save, so the corrected save showed no
    // message.
    EXPECT_EQ(boxes(), QStringList{"Letter name can not be empty"});
}

TEST_F(HousingValidation, AViewWhoseTableHasNoRulesIsSaved) {
    // Makes sure the rules are loaded. The save then passes because the table has none, and not
    // because the rules could not be looked up, a case that is refused in the next test.
    ASSERT_TRUE(rt::ClassRegistry::instance().exists("FldValidation"));
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value(QStringLiteral("Seat belts")));
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Seat belts");
    EXPECT_TRUE(boxes().isEmpty());
}

TEST_F(HousingValidation, WithoutTheFieldRulesNothingIsSaved) {
    BugsEntryForm* f = open();
    bugs(f).setValue("section", rt::Value(QStringLiteral("Seat belts")));
    // The rules are taken away after the form is open and edited. The save fails all the same, so
    // the class is looked up when saving and not when the form opens.
    rt::loadedModules(rt::ModuleKind::ProcedureFile).release(QString::fromLatin1(kHousingProcedures));
    // Missing rules count as a refusal and not as permission: the user gets a message, and the
    // file keeps the old text.
    EXPECT_EQ(f->save(), NothingDone);
    EXPECT_EQ(boxes(), QStringList{"Class definition FLDVALIDATION is not found."});
    EXPECT_EQ(ui.messageBox.last().style, 16);
    EXPECT_EQ(ui.messageBox.last().title, "QV Traffic Safety Benefits"); // the application name
    EXPECT_EQ(notices(), QStringList{"NOT SAVED"});
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
    // Once the rules are there again the edit, still in the buffer, is saved.
    rt::loadedModules(rt::ModuleKind::ProcedureFile).load(QString::fromLatin1(kHousingProcedures));
    // No value is set again before this second save, so the text that reaches the file can only be
    // the edit kept since the refusal.
    EXPECT_EQ(f->save(), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Seat belts");
}

} // namespace
