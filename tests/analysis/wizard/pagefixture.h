#pragma once
// The analysis pages in wizards of the tests' own: PageWizard is an analysis wizard form on the
// reference data and calculator the test names, holding the pages the test lists (the program's
// pages by class name, and the tests' plain TestPage), so that a page is tested in place with
// the pages before it standing in. The helpers do what a user does: click an option, type into
// a box and leave it with Tab, press Next, and walk the belt-use wizard's pages with their defaults.
#include "wizardfixture.h"

#include "analysis/analysiswizardform.h"
#include "analysis/statemoverlist.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "analysis/helmetusecalc.h"
#include "analysis/costspage.h"
#include "analysis/fatalitiespage.h"
#include "analysis/initialrepopage.h"
#include "analysis/injuriespage.h"
#include "analysis/stateselectionpage.h"
#include "analysis/statemoverlist.h"
#include "analysis/summaryrepopage.h"
#include "analysis/usageratespage.h"
#include "analysis/velkarcalc.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/mainmenusystem.h"
#include "menus/qvmenu.h"
#include "platform/ui/menusystem.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

namespace wizardtest {

class PageWizard : public analysiswizardform {
    Q_OBJECT
public:
    PageWizard();
    // What the next PageWizard is made of.
    static inline AnalysisWizardPolicy next;
    // A policy with the belt-use or the helmet-use data and calculator and these pages.
    static AnalysisWizardPolicy policy(bool helmet, const QList<AnalysisWizardPolicy::Page>& pages);
};

// What a results page shows: fatalities, MAIS 2-5 and MAIS 1 injuries prevented, the saving.
struct Results {
    double fatal = 0, mais25 = 0, mais1 = 0, saving = 0;
    bool operator==(const Results&) const = default;
};

inline void PrintTo(const Results& r, std::ostream* os) {
    *os << "{" << r.fatal << ", " << r.mais25 << ", " << r.mais1 << ", " << r.saving << "}";
}

struct PageFixture : WizardFixture {
    template <class P> static P& pageof(analysiswizardform& w, const char* member) {
        auto* p = w.findChild<P*>(QString::fromLatin1(member), Qt::FindDirectChildrenOnly);
        if (!p) throw std::runtime_error(std::string("no page ") + member);
        return *p;
    }
    // A user acts on a window whose pending layouts have been done.
    static void settle() { QCoreApplication::processEvents(); }
    static void choose(coptiongroup& group, int option) {
        settle();
        // On the round button itself: past the end of its caption a click hits nothing.
        QRadioButton* b = group.button(option);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(8, b->height() / 2));
    }
    // Types the text into the box as the user does, replacing what it shows, and leaves it with Tab.
    static void type(QLineEdit& box, const QString& text) {
        settle();
        QTest::mouseClick(&box, Qt::LeftButton);
        box.selectAll();
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
        QTest::keyClick(&box, Qt::Key_Tab);
    }
    static double number(const ctextbox& box) { return box.value().toDouble(); }
    // Selects the states in a state picker's available list and presses its Add button.
    static void pickstates(statemoverlist& picker, const QStringList& states) {
        clistbox* source = picker.available();
        source->clearSelection();
        for (const QString& s : states) {
            const auto found = source->findItems(s, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << s.toStdString();
            found.first()->setSelected(true);
        }
        QTest::mouseClick(picker.cntFieldMoverList->cmdAdd, Qt::LeftButton);
    }
    // The window the user works in is the active one, as a form the user opened is.
    static void activate(QWidget& w) {
        w.activateWindow();
        (void)QTest::qWaitForWindowActive(&w, 2000);
    }
    static void next(analysiswizardform& w) { QTest::mouseClick(w.cmdNext, Qt::LeftButton); }
    static void previous(analysiswizardform& w) { QTest::mouseClick(w.cmdPrevious, Qt::LeftButton); }
    template <class P> static P& on(analysiswizardform& w) {
        auto* p = qobject_cast<P*>(w.currentpageobject());
        if (!p) throw std::runtime_error(std::string("not on a ") + P::staticMetaObject.className() + " but on " +
                                         (w.currentpageobject() ? w.currentpageobject()->metaObject()->className() : "none"));
        return *p;
    }
    static void pick(statemoverlist& picker, const QStringList& states) {
        settle();
        picker.available()->clearSelection();
        for (const QString& s : states) picker.available()->findItems(s, Qt::MatchExactly).value(0)->setSelected(true);
        QTest::mouseClick(picker.cntFieldMoverList->cmdAdd, Qt::LeftButton);
    }
    static Results shown(summaryrepopage& p) {
        return {number(*p.txt11), number(*p.txt21), number(*p.txt31), number(*p.txtTotCol2)};
    }
    // On the usage rates page: the current and future observed usage typed, then on to the results.
    static Results belttoresults(analysiswizardform& w, const QString& current, const QString& future) {
        usageratespage& u = on<usageratespage>(w);
        type(*u.txtObsFatCurrObsrved, current);
        type(*u.txtObsFatFutureObsrved, future);
        next(w);
        on<beltcostpage>(w);
        next(w);
        on<initialrepopage>(w);
        next(w);
        return shown(on<summaryrepopage>(w));
    }
    // From the state page, one state's pages with the defaults.
    static Results beltstate(analysiswizardform& w, const QString& current, const QString& future) {
        next(w);
        on<fatalitiespage>(w);
        next(w);
        on<injuriespage>(w);
        next(w);
        return belttoresults(w, current, future);
    }
    // Opens the wizard of that bar of the menu's Modules popup and runs the script on it.
    void openfrommodules(int bar, const std::function<void(analysiswizardform&)>& script) {
        runVia([bar] { mainMenuSystem().bar("modules", bar)->trigger(); }, [&](QWidget& f) {
            auto* w = qobject_cast<analysiswizardform*>(&f);
            ASSERT_TRUE(w);
            activate(*w);
            script(*w);
        });
    }
    void openvelkar(const std::function<void(analysiswizardform&)>& script) { openfrommodules(1, script); }
    void opendrumsey(const std::function<void(analysiswizardform&)>& script) { openfrommodules(2, script); }
    void openhelmet(const std::function<void(analysiswizardform&)>& script) {
        runWizard<analysiswizardform>("HelmetUseForm", [&](analysiswizardform& w) {
            activate(w);
            script(w);
        });
    }
    // Opens a PageWizard of that policy and runs the script on it; the script closes it.
    void runPages(const AnalysisWizardPolicy& policy, const std::function<void(analysiswizardform&)>& script) {
        PageWizard::next = policy;
        runWizard<analysiswizardform>("PageWizard", [&](analysiswizardform& w) {
            activate(w);
            script(w);
        });
    }
};

} // namespace wizardtest
