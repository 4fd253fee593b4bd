#pragma once
// The program made as the start-up makes it, on a copy of the run tree (AppFixture), with wizards
// of the tests' own built on the wizard bases: TestWizard holds a TestStatePage and then as many
// TestPages as the test asks for (three pages in all unless it asks otherwise), each with a text box, an option group and a check box of the wizards' control layer,
// and a calculator the test can put into a run over several states.
#include "analysis/aqvwizardform.h"
#include "analysis/aqvwizardpage.h"
#include "analysis/velkarcalc.h"
#include "controls/cwizardform.h"
#include "core/app/doform.h"
#include "support/appfixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>

namespace wizardtest {

// A page whose answers the test sets, counting what it was asked.
class TestPage : public aqvwizardpage {
    Q_OBJECT
public:
    explicit TestPage(QWidget* parent = nullptr);
    bool AllowNext() override;
    bool AllowPrior() override;
    bool AllowAccess() override;

    bool allowNext = true, allowPrior = true, allowAccess = true;
    int nextAsked = 0, priorAsked = 0, accessAsked = 0;
    // Run by AllowNext before it answers (a page that changes nmaxpage).
    std::function<void()> onNext;
    aqvtextbox* txtCount = nullptr;
    aqvtextbox* txtName = nullptr;
    aqvoptiongroup* opgSource = nullptr;
    aqvcheckbox* chkUser = nullptr;
    aqvlistbox* lstStates = nullptr;
};

// A page that keeps its own data instead of page selections, as the state selection page does:
// its controls and its special data cursor (the multi-state layout) go into the file directly.
class TestStatePage : public TestPage {
    Q_OBJECT
public:
    explicit TestStatePage(QWidget* parent = nullptr);
    void createspecialdatacursor(const QString& name) override;
    rt::Cursor* special() const;
};

class NoViews : public ReferenceViews {
public:
    ReferenceRows requery(const QString&, const ViewParameters&) override { return {}; }
};

class TestWizard : public aqvwizardform {
    Q_OBJECT
public:
    TestWizard();
    void initializepagearray() override;
    acalcmain* calculator() const override { return const_cast<velkarcalc*>(&calc); }
    TestPage* testpage(int n) const { return qobject_cast<TestPage*>(page(n)); }

    // How many pages the next TestWizard has, and the size of its second page.
    static inline int pagesToMake = 3;
    static inline QSize secondPageSize = QSize(300, 200);
    NoViews views;
    velkarcalc calc{views};
};

// The same wizard on the framework's base alone (no close question, Previous asks AllowAccess).
class BaseTestWizard : public cWizardForm {
    Q_OBJECT
public:
    BaseTestWizard();
    void initializepagearray() override;
    TestPage* testpage(int n) const { return qobject_cast<TestPage*>(page(n)); }
    // The data environment the next BaseTestWizard opens; none when empty.
    static inline QString environment;
};

struct WizardFixture : AppFixture {
    // Opens the form by class name and runs `script` on it once it is shown. A form the script
    // leaves open is a failure and is closed.
    QVariant run(const QString& cls, const std::function<void(QWidget&)>& script) {
        QVariant result;
        runVia([&] { result = DoForm(cls); }, script);
        return result;
    }
    // The same for a form that `open` opens (a menu bar, a toolbar button).
    void runVia(const std::function<void()>& open, const std::function<void(QWidget&)>& script) {
        bool ran = false;
        QTimer::singleShot(0, qApp, [&] {
            QPointer<CBaseForm> f = CBaseForm::activeform();
            ran = true;
            if (!f) {
                ADD_FAILURE() << "no form open";
                return;
            }
            script(*f);
            QCoreApplication::processEvents();
            if (f && f->isVisible()) {
                ADD_FAILURE() << "the form is still open";
                f->release();
            }
        });
        open();
        EXPECT_TRUE(ran);
    }
    template <class W>
    QVariant runWizard(const QString& cls, const std::function<void(W&)>& script) {
        return run(cls, [&](QWidget& w) {
            auto* wizard = qobject_cast<W*>(&w);
            ASSERT_TRUE(wizard) << w.metaObject()->className();
            script(*wizard);
        });
    }
    // A key as the user presses it: to the control with the focus, else the form.
    static void press(QWidget& form, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && focus->window() == &form ? focus : &form, key, mods);
    }
    // The enabled states of Previous, Next and Finish as "PNF", a dash for a disabled one.
    static QString buttons(const cWizardForm& w) {
        return QString(w.cmdPrevious->isEnabled() ? 'P' : '-') + (w.cmdNext->isEnabled() ? 'N' : '-') +
               (w.cmdFinish->isEnabled() ? 'F' : '-');
    }
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
    // Closes a program wizard through its close question, saving nothing.
    void closeAll(aqvwizardform& w) {
        ui.messageBox.queueAnswer(7);
        w.cmdCancel->click();
    }
    // Rows of the error log.
    int loggedErrors() const;
};

} // namespace wizardtest
