// The field selection and query builder dialogs, opened by a letter form's stand-in through
// DoForm and worked through their controls: the lists handed over and back, the ticks, the
// conditions written value by value (and refused when a value is none of the field's type), the
// verification and the order handed back.
#include "controls/fieldselectionform.h"
#include "controls/housingcontrols.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "controls/querybuilder.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cbaseform.h"
#include "forms/formsapp.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"
#include "platform/ui/scriptedui.h"
#include "core/app/doform.h"

#include <QListWidget>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The texts of a list's items, in order.
QStringList itemsof(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}

// A letter query form's stand-in: its current letter query row and the tenants it selects from.
class LetterForm : public CBaseForm {
public:
    // Opens both cursors in the form's own data session, where the dialogs find them. v_tenant
    // stays without rows: the tests need only its field names and types, one field each of
    // character, numeric, date and logical.
    bool Init(const std::optional<QVariant>& p) override {
        if (!CBaseForm::Init(p)) return false;
        auto query = rt::Cursor::create({{"cid", rt::Type::Character, 6, 0}, {"mquery", rt::Type::Memo, 0, 0}});
        // The blank row is the current record whose mquery takes the finished condition;
        // condition() reads it back from there.
        query->appendBlank();
        datasession().open(std::move(query), "v_letquery");
        datasession().open(rt::Cursor::create({{"cname", rt::Type::Character, 20, 0},
                                               {"nrent", rt::Type::Numeric, 8, 2},
                                               {"dmovein", rt::Type::Date, 8, 0},
                                               {"lflag", rt::Type::Logical, 1, 0}}),
                           "v_tenant");
        return true;
    }
};
// Registers the class while the program loads, so that DoForm can create it from its name like any
// other form.
const rt::ClassRegistration reg("", "LetterForm", "CBaseForm", [] { return new LetterForm; });

// Leaves LetterForm open and active before each test, with the field and source lists in goApp
// that the dialogs start from. Tests then go through run() for a dialog, add() for one condition
// and condition() for what reached the letter query.
class QueryDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        app = std::make_unique<FormsApp>(dir.filePath("QV.ini"));
        rt::loadedModules(rt::ModuleKind::ClassLibrary).load("libs\\controls.vcx");
        rt::loadedModules(rt::ModuleKind::ProcedureFile).load("progs\\qvproc.prg");
        ASSERT_EQ(DoForm("LetterForm"), QVariant(true));
        // Unlike the dialogs, this form lets DoForm return while it stays open. The pointer is
        // kept now because activeform() answers the dialog as long as one is up.
        letter = CBaseForm::activeform();
        ASSERT_TRUE(letter);
        goApp->aDataFields = {"cname", "nrent", "dmovein", "lflag"};
        goApp->adatasources = {"v_tenant"};
    }
    // Releasing the active form brings up the next one until none is left, so dialogs go before
    // the form that opened them.
    void TearDown() override {
        while (CBaseForm* f = CBaseForm::activeform()) f->release();
        // No event loop runs between tests, so pending deletions are carried out by hand, while
        // the application object still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
    // Opens the dialog; the script works it while it is open; a dialog the script leaves open is
    // closed with Cancel.
    template <typename Dialog>
    void run(const char* name, const std::function<void(Dialog*)>& script) {
        bool ran = false;
        // Queued before DoForm, which holds this call until the dialog closes. If the active form
        // is of another type the script is skipped and ran stays false, which fails the test.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<Dialog*>(CBaseForm::activeform());
            ran = d != nullptr;
            if (!d) return;
            script(d);
            // A script that clicked Ok or Cancel has usually released the dialog already, so it is
            // released here only if it is still open.
            if (!d->isreleased()) d->release();
        });
        DoForm(QString::fromLatin1(name));
        EXPECT_TRUE(ran);
    }
    QString condition() const {
        return letter->datasession().cursor("v_letquery")->value("mquery").toString();
    }
    // Sets all the inputs on every call, so nothing carries over from the condition before. In
    // opgAndOr 1 joins with AND and 2 with OR. A field or operator that is not in its list gives
    // index -1, which leaves the box without a choice.
    static void add(QueryBuilder* q, const char* field, const char* op, const QString& value, bool negate = false,
                    bool orWith = false) {
        q->cboFields->setCurrentIndex(q->cboFields->findText(QString::fromLatin1(field)));
        q->cboOperators->setCurrentIndex(q->cboOperators->findText(QString::fromLatin1(op)));
        q->chkNot->setValue(rt::Value(negate ? 1 : 0));
        q->opgAndOr->setValue(rt::Value(orWith ? 2 : 1));
        q->txtValue->setValue(rt::Value(value));
        QTest::mouseClick(q->cmdAdd, Qt::LeftButton);
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }

    QTemporaryDir dir;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> app;
    // Not owned here: the form is released by the loop in TearDown and must not be used after it.
    CBaseForm* letter = nullptr;
};

} // namespace

TEST_F(QueryDialogs, FieldSelectionHandsTheListsBackAfterOkOnly) {
    goApp->aAvailableFields = {"cname", "nrent", "dmovein"};
    goApp->aSelectedFields = {"lflag"};
    run<FieldSelectionForm>("FieldSelectionForm", [](FieldSelectionForm* d) {
        EXPECT_EQ(itemsof(d->Moverlists1->lstSelected), QStringList{"lflag"});
        EXPECT_TRUE(d->chkSaveArrageInBoth->value().toBool()); // selected fields: with the letter type
        // The two ticks exclude each other: choosing the letter alone takes the tick off
        // chkSaveArrageInBoth.
        QTest::mouseClick(d->chkSaveArrageInLetter, Qt::LeftButton);
        EXPECT_FALSE(d->chkSaveArrageInBoth->value().toBool());
        // Items count from 0, so this is nrent. It leaves the source list and joins the end of the
        // selected one, giving lflag, nrent.
        d->Moverlists1->lstSource->item(1)->setSelected(true);
        QTest::mouseClick(d->Moverlists1->cmdAdd, Qt::LeftButton);
        QTest::mouseClick(d->cmdOk, Qt::LeftButton);
    });
    EXPECT_EQ(goApp->aAvailableFields, (QStringList{"cname", "dmovein"}));
    EXPECT_EQ(goApp->aSelectedFields, (QStringList{"lflag", "nrent"}));
    EXPECT_EQ(goApp->uparameter1, QVariant(true));
    EXPECT_EQ(goApp->uparameter2, QVariant(false));
    // Cancel after moving: the lists as they were, both flags false.
    run<FieldSelectionForm>("FieldSelectionForm", [](FieldSelectionForm* d) {
        // The second dialog starts from the lists the first one handed back, so there are two
        // selected fields to remove. That touches the dialog's lists only, and Cancel drops the
        // change.
        QTest::mouseClick(d->Moverlists1->cmdRemoveAll, Qt::LeftButton);
        EXPECT_FALSE(d->chkSaveArrageInBoth->value().toBool()); // nothing selected: no tick
        QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
    });
    EXPECT_EQ(goApp->aSelectedFields, (QStringList{"lflag", "nrent"}));
    // The first run left true here, so false shows that Cancel writes the flags and does not
    // merely leave them alone.
    EXPECT_EQ(goApp->uparameter1, QVariant(false));
    EXPECT_EQ(goApp->uparameter2, QVariant(false));
}

TEST_F(QueryDialogs, TheQueryBuilderWritesEachValueAsAValueOfItsField) {
    run<QueryBuilder>("QueryBuilder", [](QueryBuilder* q) {
        EXPECT_FALSE(q->cmdVerify->isEnabled());
        EXPECT_EQ(q->cdatasourcesstr, "v_tenant");
        // The quote in the value must come out doubled, or it would end the literal early. Both
        // sides are wrapped in UPPER, so the comparison ignores case.
        add(q, "cname", "=", "O'Neil");
        add(q, "nrent", "Between", "500 AND 900", true, true);
        add(q, "dmovein", "In", "01/02/2026,02/02/2026");
        add(q, "cname", "Exactly Like", "Smith");
        EXPECT_TRUE(q->cmdVerify->isEnabled());
        // A successful add empties the value box for the next condition.
        EXPECT_TRUE(q->txtValue->value().toString().trimmed().isEmpty());
    });
    // The first condition has no connective in front, although add() chose AND for it. Numbers
    // stay bare, a negated condition is put in brackets after NOT, and each date of the list turns
    // from month/day/year into a strict literal: 01/02/2026 becomes {^2026/01/02}. Exactly Like
    // becomes ==, and each condition ends in a space.
    EXPECT_EQ(condition(), "UPPER(cname) = UPPER('O''Neil') OR NOT ( nrent Between 500 AND 900 ) "
                           "AND dmovein In ({^2026/01/02},{^2026/02/02}) AND UPPER(cname) == UPPER('Smith') ");
}

TEST_F(QueryDialogs, AValueThatIsNoneOfTheFieldsTypeAddsNothing) {
    // Each value begins like a good one or looks like one, and fails for its own reason: text
    // after the number, a number too large for a double, brackets that close early and go on with
    // OR, three bounds where Between takes two, a day February does not have, and a word that is
    // no logical constant.
    struct Case {
        const char* field;
        const char* op;
        const char* value;
    } const cases[] = {
        {"nrent", "=", "500; DELETE"},
        {"nrent", "=", "1e999"},
        {"nrent", "In", "(1, 2) OR (1=1)"},
        {"nrent", "Between", "1 AND 2 AND 3"},
        {"dmovein", "=", "02/30/2026"},
        {"lflag", "=", "yes"},
    };
    // One dialog serves all the cases, so a value wrongly accepted would also fail the cases after
    // it.
    run<QueryBuilder>("QueryBuilder", [&](QueryBuilder* q) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.value);
            add(q, c.field, c.op, c.value);
            EXPECT_TRUE(q->edtQuery->toPlainText().isEmpty());
        }
    });
    EXPECT_TRUE(condition().isEmpty());
}

TEST_F(QueryDialogs, VerifyAndOkAcceptOnlyAConditionOverTheSourcesFields) {
    // uparameter1 carries the order in and out. The list shows the bare field name, yet the
    // direction is kept, as the result at the end shows.
    goApp->uparameter1 = "nrent DESC";
    run<QueryBuilder>("QueryBuilder", [this](QueryBuilder* q) {
        EXPECT_EQ(itemsof(q->cntOrderMoverList->lstSelected), QStringList{"nrent"});
        // The condition is well formed, but cpassword is not a field of v_tenant, and that alone
        // makes it invalid.
        q->edtQuery->setValue(rt::Value::memo("cpassword = 'x'"));
        QTest::mouseClick(q->cmdVerify, Qt::LeftButton);
        EXPECT_EQ(ui.messageBox.last().text, "Invalid Query");
        QTest::mouseClick(q->cmdOk, Qt::LeftButton);
        EXPECT_FALSE(q->isreleased()); // Ok keeps an invalid condition's dialog open
        // add() appends to the text already there, so the refused condition has to go first; the
        // new one then starts without a connective.
        QTest::mouseClick(q->cmdClear, Qt::LeftButton);
        add(q, "lflag", "=", ".T.");
        QTest::mouseClick(q->cmdVerify, Qt::LeftButton);
        EXPECT_EQ(ui.messageBox.last().text, "Query is Valid");
        q->cntOrderMoverList->lstSource->findItems("cname", Qt::MatchExactly).first()->setSelected(true);
        QTest::mouseClick(q->cntOrderMoverList->cmdAdd, Qt::LeftButton);
        QTest::mouseClick(q->cmdOk, Qt::LeftButton);
    });
    // The field added in the dialog goes after the one handed in and gets no direction word, while
    // nrent keeps its DESC.
    EXPECT_EQ(goApp->uparameter1.toString(), "nrent DESC,cname");
    EXPECT_EQ(condition(), "lflag = .T. ");
}
