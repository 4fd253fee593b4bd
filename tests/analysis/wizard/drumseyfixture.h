#pragma once
// The crash-cost wizard (DrumseyForm) opened as the program opens it, on a copy of the run tree,
// with helpers that work its pages the way a user does: Next until a page, a click on an option,
// typing into a box and leaving it with Tab.
#include "wizardfixture.h"

#include "analysis/drumseycalc.h"
#include "analysis/wizardforms.h"
#include "core/basecontrols/coptiongroup.h"

#include <QRadioButton>

namespace wizardtest {

struct DrumseyFixture : WizardFixture {
    static drumseycalc& calc(aqvwizardform& w) { return *dynamic_cast<drumseycalc*>(w.calculator()); }

    // What the state page and the crash fatalities page leave in the calculator for one state,
    // for the pages after them (used while the wizard runs without those two pages).
    static void workon(aqvwizardform& w, const QString& state) {
        drumseycalc& c = calc(w);
        c.cselectedstate = state;
        c.cursor(c.cstatealias).locate(c.cstatefld, state);
        c.getstatefatdata();
    }

    // Next until the page shown is a P; null when Next stops before one.
    template <class P> static P* go(aqvwizardform& w) {
        for (int i = 0; i < 12; ++i) {
            if (auto* p = qobject_cast<P*>(w.currentpageobject())) return p;
            const int before = w.currentpage();
            w.cmdNext->click();
            if (w.currentpage() == before) break;
        }
        return qobject_cast<P*>(w.currentpageobject());
    }

    // The form is the window the user works in.
    static void activate(QWidget* form) {
        form->activateWindow();
        QTest::qWaitForWindowActive(form, 2000);
    }

    // The user clicks option n of the group, on its round button (the part of an option button
    // that takes a click whatever the length of its caption).
    static void choose(coptiongroup* group, int n) {
        activate(group->window());
        QRadioButton* b = group->button(n);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
        QCoreApplication::processEvents();
    }

    // The user types into the box (its whole text selected on entry) and leaves it with Tab.
    static void type(QWidget* box, const QString& text) {
        activate(box->window());
        box->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
};

} // namespace wizardtest
