#pragma once
// The analysis pages in wizards of the tests' own: PageWizard is an analysis wizard form on the
// reference data and calculator the test names, holding the pages the test lists (the program's
// pages by class name, and the tests' plain TestPage), so that a page is tested in place with
// the pages before it standing in. The helpers do what a user does: click an option, type into
// a box and leave it with Tab, press Next.
#include "wizardfixture.h"

#include "analysis/analysiswizardform.h"
#include "analysis/statemoverlist.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "analysis/helmetusecalc.h"
#include "analysis/velkarcalc.h"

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
