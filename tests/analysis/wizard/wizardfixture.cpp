#include "wizardfixture.h"

#include "platform/object/classregistry.h"
#include "platform/table/freetable.h"

namespace wizardtest {

namespace {
const rt::ClassRegistration regPage("", "TestPage", "aqvwizardpage", [] { return new TestPage; });
const rt::ClassRegistration regWizard("", "TestWizard", "aqvwizardform", [] { return new TestWizard; });
const rt::ClassRegistration regBase("", "BaseTestWizard", "cWizardForm", [] { return new BaseTestWizard; });

void makepages(QWidget* form, int count) {
    for (int n = 1; n <= count; ++n) {
        auto* p = new TestPage(form);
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

TestWizard::TestWizard() {
    setcaption(QStringLiteral("Test wizard"));
    makepages(this, pagesToMake);
}
void TestWizard::initializepagearray() { apages = pagenames(pagesToMake); }
void TestWizard::initmembers() {
    for (int n = 1; n <= pagesToMake; ++n)
        if (auto* p = findChild<TestPage*>(QStringLiteral("cntPage%1").arg(n))) p->Init();
}

BaseTestWizard::BaseTestWizard() {
    setcaption(QStringLiteral("Base test wizard"));
    cdataenvironment = environment;
    makepages(this, TestWizard::pagesToMake);
}
void BaseTestWizard::initializepagearray() { apages = pagenames(TestWizard::pagesToMake); }

int WizardFixture::loggedErrors() const {
    rt::FreeTable log;
    log.open(tree->file("Errors.dbf"), rt::FreeTable::Access::Shared, true);
    return log.recordCount();
}

} // namespace wizardtest
