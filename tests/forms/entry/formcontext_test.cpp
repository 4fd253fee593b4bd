/*
 * Checks what an entry form supplies to the code that runs on it: its own reading of dates, its
 * current row for expressions given as text, and the way to a control that should get the focus.
 * Each test opens its forms through the fixture's open() and goes through a table of cases. The
 * date test keeps several forms open at once to show that their sessions stay apart. The
 * expression test catches errors through the application's error handler, which is shared by the
 * whole program and therefore cleared after each test. The two focus tests build their controls on
 * the open form and compare the application's focus widget.
 */
#include "forms/entry/bugsentryform.h"

#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/ui/application.h"
#include "platform/value/datetext.h"

#include <QApplication>

using namespace bugstest;

namespace {

class FormContext : public EntryFormTest {
protected:
    // The expression test installs a handler that refers to a local list of that test. It has to
    // be removed before the base tears the rest down, or a later error would write to a list that
    // no longer exists.
    void TearDown() override {
        rt::ui::Application::setErrorHandler({});
        EntryFormTest::TearDown();
    }
    // Parses the text by the date settings of the given session, so the same text can give
    // different years for different forms.
    static int year(const rt::SessionSettings& settings, const char* text) {
        return rt::parseDate(QString::fromLatin1(text), settings.dates()).year();
    }
};

} // namespace

TEST_F(FormContext, EachFormReadsTwoDigitYearsByTheRolloverItOpenedWith) {
    // A two-digit year above the rollover belongs to the given century, and one below it to the
    // next. With rollover 50 and century 19, 60 gives 1960 and 30 gives 2030; with rollover 5 both
    // stay in the 1900s.
    struct Case {
        int rollover;
        int centuryTo;
        int year30; // "01/02/30"
        int year60; // "01/02/60"
    } const cases[] = {
        {5, 19, 1930, 1960},
        {50, 19, 2030, 1960},
        {0, 20, 2030, 2060},
    };
    QList<BugsEntryForm*> forms;
    for (const Case& c : cases) {
        // The setup must be filled in before open(), because a form takes these settings over when
        // it opens.
        app->setup.ncenturyrollover = c.rollover;
        app->setup.ncenturyto = c.centuryTo;
        forms << open();
        ASSERT_TRUE(forms.last());
    }
    // Read once every form is open: a later form's settings leave the earlier ones alone.
    for (qsizetype i = 0; i < forms.size(); ++i) {
        SCOPED_TRACE(i);
        const rt::SessionSettings& s = forms[i]->datasession().settings();
        EXPECT_EQ(year(s, "01/02/30"), cases[i].year30);
        EXPECT_EQ(year(s, "01/02/60"), cases[i].year60);
        // A date constant of an expression read in the form's session as well.
        EXPECT_EQ(forms[i]->calldefaultmethod("{01/02/30}").toDate().year(), cases[i].year30);
    }
    // The default session belongs to no form. It still reads 1930, although the setup was last
    // left at values that give 2030.
    EXPECT_EQ(year(rt::DataSession::defaultSession().settings(), "01/02/30"), 1930);
}

TEST_F(FormContext, AnExpressionIsEvaluatedOnTheFormsCurrentRow) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    QList<int> reported;
    rt::ui::Application::setErrorHandler([&](const rt::Error& e) { reported << e.number(); });
    // Fields are found with or without the view's alias and in any case. INT(7 / 2) cuts 3.5 to 3,
    // so the last expression gives 30.
    struct Case {
        const char* text;
        rt::Value value;
    } const cases[] = {
        {"UPPER(ALLT(section)) + '!'", rt::Value("BELT USE WIZARD!")},
        {"v_Bugs.cid + '-' + ALLTRIM(PROJECT)", rt::Value("000001-Velkar")},
        {"IIF(solved, 'solved', 'open')", rt::Value("solved")},
        {"bugdate = {^2004/03/02}", rt::Value(true)},
        {"INT(7 / 2) * 10", rt::Value(30.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const rt::Value v = f->calldefaultmethod(QString::fromLatin1(c.text));
        EXPECT_EQ(v.type(), c.value.type());
        // Numbers are compared as numbers, so that their text form does not matter; the other
        // types are compared by their text.
        if (c.value.type() == rt::Type::Numeric) EXPECT_EQ(v.toDouble(), c.value.toDouble());
        else EXPECT_EQ(v.toString(), c.value.toString());
    }
    EXPECT_TRUE(reported.isEmpty());
    // After the move the same form must answer from the new row, which shows that an expression is
    // not bound to the row the form opened on.
    ASSERT_EQ(f->next(), recordstatus::Done);
    EXPECT_EQ(f->calldefaultmethod("ALLT(section)").toString(), "Crash cost report");

    // A refused expression gives null and reports exactly one error, whether it fails on its
    // syntax, on a missing field or only while it is being computed, as the division does.
    struct Refused {
        const char* text;
        int error;
    } const refused[] = {
        {"section +", rt::errc::SyntaxError},
        {"nosuchfield = 1", rt::errc::FieldNotFound},
        {"SYS(2)", rt::errc::SyntaxError},          // no function the language knows
        {"section = 1", rt::errc::DataTypeMismatch},
        {"1 / 0", rt::errc::DivisionByZero},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.text);
        // The list is emptied for each case, so an error left from the one before cannot stand in
        // for the one expected.
        reported.clear();
        EXPECT_TRUE(f->calldefaultmethod(QString::fromLatin1(r.text)).isNull());
        EXPECT_EQ(reported, QList<int>{r.error});
    }
    EXPECT_EQ(title(f), "Crash cost report"); // nothing was run on the data
}

TEST_F(FormContext, TheFocusGoesToTheFirstControlBoundToTheField) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    // Makes a visible text box bound to a source. The order of the calls matters, since the test
    // expects the first matching control to win.
    auto bound = [](QWidget* parent, const char* source) {
        auto* box = new ctextbox(parent);
        box->setControlSource(QString::fromLatin1(source));
        box->setVisible(true);
        return box;
    };
    ctextbox* outside = bound(f, "v_bugs.cidx"); // a longer name that begins with the field's
    auto* frame = new cpageframe(f);
    frame->show();
    auto* holder = new ccontainerwidget(frame->page(1));
    holder->show();
    ctextbox* section = bound(holder, "V_Bugs.Section");
    ctextbox* project = bound(holder, "project");
    bound(holder, "v_Person.cname");
    // A second box for the same field, added to the page after the container. The focus must go to
    // the box inside the container, not to this one.
    bound(frame->page(1), "v_bugs.section");
    // Qt reports a focus widget for the application only while one of its windows is active.
    QApplication::setActiveWindow(f);
    outside->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), outside);

    // The focus is not reset between cases. A search that finds nothing must leave it where the
    // last successful one put it, which is why "cid" and "cname" still expect the project box.
    struct Case {
        const char* field;
        QWidget* container;
        bool found;
        QWidget* focused;
    } const cases[] = {
        {"SECTION", nullptr, true, section},  // the first of two, inside the container
        {"Project", nullptr, true, project},  // a control source without an alias
        {"cid", nullptr, false, project},     // "cidx" is another field
        {"cname", nullptr, false, project},   // bound through an alias that is not selected
        {"section", frame->page(1), true, section},
        {"section", outside, false, section}, // a control with no controls in it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(f->setchildfocus(QString::fromLatin1(c.field), c.container), c.found);
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
    }
}

TEST_F(FormContext, TheSaveFocusesTheControlItsFocusObjectNames) {
    BugsEntryForm* f = open();
    ASSERT_TRUE(f);
    auto* first = new ctextbox(f);
    first->setObjectName("txtFirst");
    auto* holder = new ccontainerwidget(f);
    holder->setObjectName("cntDetails");
    auto* inner = new ctextbox(holder);
    inner->setObjectName("txtInner");
    // The casts give the braced list one element type; the three pointers are of different
    // classes.
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(holder),
                       static_cast<QWidget*>(inner)})
        w->show();
    QApplication::setActiveWindow(f);

    struct Case {
        const char* path;
        QWidget* focused;
    } const cases[] = {
        {"txtInner", inner},                      // a name alone, anywhere on the form
        {" cntDetails.txtInner ", inner},         // a path from the form
        {"THISFORM.CNTDETAILS.TXTINNER", inner},  // from THISFORM, in any case
        {"cntDetails.txtNothere", first},         // names nothing: the focus stays
        {"", first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Every case starts from the first box, so a path that names nothing can be told from one
        // that moved the focus.
        first->setFocus();
        f->csetfocusobject = QString::fromLatin1(c.path);
        // A path that leads nowhere does not make the write fail: the result is true in all five
        // cases.
        EXPECT_TRUE(f->writebuffer());
        EXPECT_EQ(QApplication::focusWidget(), c.focused);
    }
}
