/*
 * Builds the pages and wizards that the wizard tests drive, and registers them under class names
 * so that a test can open them by name. A wizard's constructor makes its pages as child widgets
 * named cntPage1, cntPage2 and so on, and initializepagearray lists the same names as the page
 * order. Both take their count from TestWizard::pagesToMake, so a test sets that before it opens
 * the form and leaves it alone while the form lives.
 */
#include "wizardfixture.h"

#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/table/freetable.h"

namespace wizardtest {

namespace {
const rt::ClassRegistration regPage("", "TestPage", "aqvwizardpage", [] { return new TestPage; });
const rt::ClassRegistration regWizard("", "TestWizard", "aqvwizardform", [] { return new TestWizard; });
const rt::ClassRegistration regBase("", "BaseTestWizard", "cWizardForm", [] { return new BaseTestWizard; });

// The form owns the pages as their Qt parent. With count 3 and statepage set, cntPage1 is a
// TestStatePage and cntPage2 and cntPage3 are plain TestPages.
void makepages(QWidget* form, int count, bool statepage) {
    for (int n = 1; n <= count; ++n) {
        auto* p = n == 1 && statepage ? new TestStatePage(form) : new TestPage(form);
        p->setObjectName(QStringLiteral("cntPage%1").arg(n));
        p->cpagecaption = QStringLiteral("Page %1").arg(n);
    }
}

QStringList pagenames(int count) {
    QStringList names;
    for (int n = 1; n <= count; ++n) names << QStringLiteral("cntPage%1").arg(n);
    return names;
}
} // namespace

TestPage::TestPage(QWidget* parent) : aqvwizardpage(parent) {
    resize(300, 200);
    txtCount = new aqvtextbox(this);
    txtCount->setObjectName(QStringLiteral("txtCount"));
    txtCount->setValue(rt::Value(10.0, 2));
    txtName = new aqvtextbox(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setValue(rt::Value(QStringLiteral("default")));
    txtName->move(0, 30);
    opgSource = new aqvoptiongroup(this);
    opgSource->setObjectName(QStringLiteral("opgSource"));
    opgSource->setButtonCount(3);
    opgSource->setValue(rt::Value(1));
    opgSource->move(0, 60);
    chkUser = new aqvcheckbox(this);
    chkUser->setObjectName(QStringLiteral("chkUser"));
    chkUser->move(0, 120);
    lstStates = new aqvlistbox(this);
    lstStates->setObjectName(QStringLiteral("lstStates"));
    lstStates->move(100, 0);
}

bool TestPage::AllowNext() {
    // A refused request is counted too, and onNext runs before allowNext is read, so the callback
    // can still change the answer.
    ++nextAsked;
    if (onNext) onNext();
    return allowNext;
}
bool TestPage::AllowPrior() {
    ++priorAsked;
    return allowPrior;
}
bool TestPage::AllowAccess() {
    ++accessAsked;
    return allowAccess;
}

TestStatePage::TestStatePage(QWidget* parent) : TestPage(parent) {
    lallowsavepageselections = false;
    lallowsavespecialdata = true;
}

void TestStatePage::createspecialdatacursor(const QString& name) {
    // The cursor goes into the wizard's own session under the given name. special() looks it up by
    // cspecialdatacur, so it finds this cursor only while that member holds the same name.
    rt::DataSession& s = wizard()->datasession();
    s.open(rt::Cursor::create({{"cState", rt::Type::Character, 30, 0},
                               {"lUsed", rt::Type::Logical, 1, 0},
                               {"nIndex", rt::Type::Numeric, 3, 0},
                               {"lFound", rt::Type::Logical, 1, 0},
                               {"nCurrUsage", rt::Type::Numeric, 6, 2},
                               {"nFutUsage", rt::Type::Numeric, 6, 2},
                               {"nFatPrev", rt::Type::Numeric, 6, 0},
                               {"nMAIS25Prev", rt::Type::Numeric, 6, 0},
                               {"nMAIS1Prev", rt::Type::Numeric, 6, 0},
                               {"nEcoSaving", rt::Type::Numeric, 17, 2}}),
           name);
}

rt::Cursor* TestStatePage::special() const { return wizard()->datasession().cursor(cspecialdatacur); }

TestWizard::TestWizard() {
    setcaption(QStringLiteral("Test wizard"));
    makepages(this, pagesToMake, true);
    // Replaces the 300 x 200 that the page's constructor set. With pagesToMake at 1 there is no
    // second page and nothing is resized.
    if (TestPage* second = findChild<TestPage*>(QStringLiteral("cntPage2"))) second->resize(secondPageSize);
}
void TestWizard::initializepagearray() { apages = pagenames(pagesToMake); }

BaseTestWizard::BaseTestWizard() {
    setcaption(QStringLiteral("Base test wizard"));
    // Read once, here: a later change of the static reaches the next wizard, not this one.
    cdataenvironment = environment;
    makepages(this, TestWizard::pagesToMake, false);
}
void BaseTestWizard::initializepagearray() { apages = pagenames(TestWizard::pagesToMake); }

int WizardFixture::loggedErrors() const {
    // The table is opened afresh on each call, so calls before and after a step show how the step
    // changed the count.
    rt::FreeTable log;
    log.open(tree->file("Errors.dbf"), rt::FreeTable::Access::Shared, true);
    return log.recordCount();
}

} // namespace wizardtest
