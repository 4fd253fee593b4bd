// The housing list toolbar's Unit Inspection button, clicked on a unit list of the test's own over
// the sample units: the inspection entry opens by name with the current unit's key, and every case
// that cannot open it says why and leaves the list as it was.
#include "core/app/doform.h"
#include "forms/cbaseform.h"
#include "forms/ctoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/modulelist.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

// Clicks the toolbar button cmdUnitInsp on a form that lists units and checks which form opens or
// which message appears. Forms are made by class name through factories without arguments, so the
// fixture puts the database path in this variable and UnitsForm::Init reads it from here when it
// opens cUnitLst. InspectionForm is registered under a module of its own; loading or releasing
// that module decides whether the entry can be opened. It keeps the key it was handed, which the
// test compares with the list's current record.
QString g_tarvo;

// The unit list: the sample units under cUnitLst, with the housing list toolbar.
class UnitsForm : public CBaseForm {
public:
    UnitsForm() {
        setcaption(QStringLiteral("Units"));
        ctoolbar = QStringLiteral("cTarvoListToolBar");
    }
    bool Init(const std::optional<QVariant>& parameter) override {
        if (!CBaseForm::Init(parameter)) return false;
        rt::Database& db = datasession().openDatabase(g_tarvo);
        // Opened in the form's own data session; closing the alias there is how one case below
        // takes the unit list away.
        datasession().open(rt::Cursor::view(db, QStringLiteral("lv_s8unit")), QStringLiteral("cUnitLst"));
        return true;
    }
    // Dereferences the cursor, so it may be called only while cUnitLst is open.
    rt::Cursor& units() const { return *datasession().cursor(QStringLiteral("cUnitLst")); }
};

// The inspection entry of the test's installation: it keeps the unit it was handed.
class InspectionForm : public CBaseForm {
public:
    InspectionForm() { setcaption(QStringLiteral("Unit Inspection")); }
    bool Init(const std::optional<QVariant>& parameter) override {
        // The marker tells a call without a parameter from one with an empty key.
        handed = parameter ? parameter->toString() : QStringLiteral("<nothing>");
        return CBaseForm::Init(parameter);
    }
    QString handed;
};

const rt::ClassRegistration regUnits("", "UnitsForm", "CBaseForm", [] { return new UnitsForm; });
// Installed only while the test loads its module.
const rt::ClassRegistration regInspection("inspectiontest", "InspectionEntryForm", "CBaseForm",
                                          [] { return new InspectionForm; });
const char* const kInspectionModule = "libs\\inspectiontest.vcx";

struct UnitInspection : AppFixture {
    void SetUp() override {
        AppFixture::SetUp();
        g_tarvo = tree->file(QStringLiteral("DATA/TARVO.DBC"));
        // The registration alone does not install the form; its module has to be loaded before a
        // click can open it.
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load(kInspectionModule));
    }
    void TearDown() override {
        while (CBaseForm* f = CBaseForm::activeform()) f->release();
        // Qt keeps deferred deletions for the event loop, which does not run here, so they are
        // carried out now, before the base class takes the program down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AppFixture::TearDown();
    }
    UnitsForm* openUnits() {
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void. The cast below gives null if another form is active, so callers check the result.
        EXPECT_EQ(DoForm(QStringLiteral("UnitsForm")), QVariant(true));
        return dynamic_cast<UnitsForm*>(CBaseForm::activeform());
    }
    static void clickUnitInspection(UnitsForm* list) {
        ASSERT_TRUE(list->toolbar());
        ctoolbarbutton* button = list->toolbar()->button(QStringLiteral("cmdUnitInsp"));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // Handles what the click has posted, so that the test sees the state after it.
        QApplication::processEvents();
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
};

TEST_F(UnitInspection, TheButtonOpensTheInspectionEntryOfTheCurrentUnit) {
    UnitsForm* list = openUnits();
    ASSERT_TRUE(list);
    // Record 4 has the key 000004, which the entry must receive as text.
    list->units().go(4);
    clickUnitInspection(list);
    auto* entry = dynamic_cast<InspectionForm*>(CBaseForm::activeform());
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->handed, "000004");
    EXPECT_EQ(boxes(), QStringList());
}

TEST_F(UnitInspection, AFormThatIsNotThereOrNotAllowedOrNoUnitGivesAMessageAndTheListStays) {
    const struct {
        const char* what;
        std::function<void(UnitInspection&, UnitsForm*)> arrange;
        const char* message;
    } cases[] = {
        {"not installed",
         [](UnitInspection&, UnitsForm*) { rt::loadedModules(rt::ModuleKind::ClassLibrary).release(kInspectionModule); },
         "The inspection entry is not available in this installation."},
        {"not allowed",
         [](UnitInspection&, UnitsForm*) {
             // The refusal needs both settings: the master user flag off and the form's entry set
             // to false. The end of the loop puts both back.
             goApp->lmasteruser = false;
             goApp->aForms = {{QStringLiteral("INSPECTIONENTRYFORM"), false}};
         },
         "Security restriction !"},
        {"no current unit",
         [](UnitInspection&, UnitsForm* list) {
             list->units().goBottom();
             list->units().skip(1); // past the last unit
         },
         "Select the unit to inspect in the unit list first."},
        {"no unit list",
         [](UnitInspection&, UnitsForm* list) { list->datasession().close(QStringLiteral("cUnitLst")); },
         "Select the unit to inspect in the unit list first."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UnitsForm* list = openUnits();
        ASSERT_TRUE(list);
        list->units().go(2);
        c.arrange(*this, list);
        // Taken after arrange, which may have moved the cursor; 0 stands for a closed unit list,
        // where there is no position to compare.
        const int at = list->datasession().cursor(QStringLiteral("cUnitLst")) ? list->units().recNo() : 0;
        // The message list is shared by all cases, so it is emptied to leave only what this click
        // produces.
        ui.messageBox.forget();
        clickUnitInspection(list);
        EXPECT_EQ(boxes(), QStringList{c.message});
        EXPECT_EQ(CBaseForm::activeform(), list);
        if (at) {
            EXPECT_EQ(list->units().recNo(), at);
        }
        list->release();
        // The old list form has to be gone before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first case released the module; loading it again gives the later cases an installed
        // form, so that their messages have the cause they name.
        ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load(kInspectionModule));
        goApp->lmasteruser = true;
        goApp->aForms.clear();
    }
}

} // namespace
