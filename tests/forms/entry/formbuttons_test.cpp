// The buttons that sit on a form: the four navigation buttons of a cnavbuttons and the single
// New, Save, Cancel, Close and Refresh buttons, on BUGS entry forms and on a form outside the
// framework.
#include "forms/entry/bugsentryform.h"

#include "forms/ccancelbutton.h"
#include "forms/cclosebutton.h"
#include "forms/cnavbuttons.h"
#include "forms/cnewbutton.h"
#include "forms/crefreshbutton.h"
#include "forms/csavebutton.h"
#include "platform/object/classregistry.h"
#include "platform/ui/form.h"

#include <QTest>
#include <QVBoxLayout>

using namespace bugstest;
using namespace recordstatus;
using rt::ui::answer::Cancel;

namespace {

// A BUGS entry form carrying the buttons; it has the last() and cancel() they call.
class BugsButtonsForm : public BugsEntryForm {
    Q_OBJECT
public:
    // The widgets get the form as parent, so Qt destroys them with it and the fields below stay
    // plain pointers that nobody deletes.
    BugsButtonsForm() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(nav = new cnavbuttons(this));
        layout->addWidget(newButton = new cnewbutton(this));
        layout->addWidget(saveButton = new csavebutton(this));
        layout->addWidget(cancelButton = new ccancelbutton(this));
        layout->addWidget(closeButton = new cclosebutton(this));
        layout->addWidget(refreshButton = new crefreshbutton(this));
    }
    // Q_INVOKABLE puts the method in the form's meta-object, so it can be called by name at run
    // time. It gives the form's bottom() the name that the container's Last operation looks for;
    // cancel() does the same for discard().
    Q_INVOKABLE int last() { return bottom(); }
    Q_INVOKABLE int cancel() { return discard(); }

    cnavbuttons* nav;
    cnewbutton* newButton;
    csavebutton* saveButton;
    ccancelbutton* cancelButton;
    cclosebutton* closeButton;
    crefreshbutton* refreshButton;
};

// The same buttons on an entry form as it comes, which has neither last() nor cancel().
class BugsPlainButtonsForm : public BugsEntryForm {
public:
    // Without Q_OBJECT of its own the class shares the meta-object of its base, and it declares no
    // operations. A press of Last or Cancel here therefore finds nothing to call.
    BugsPlainButtonsForm() {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(nav = new cnavbuttons(this));
        layout->addWidget(cancelButton = new ccancelbutton(this));
    }
    cnavbuttons* nav;
    ccancelbutton* cancelButton;
};

// A form outside the framework (no toolbar property, no data session of its own) with a
// cnavbuttons; its next() answers what the test says.
class OutsideForm : public QWidget, public rt::ui::Form {
    Q_OBJECT
public:
    // A null parent with Qt::Window makes this a top-level window. It shows itself at once,
    // because the test expects it to be the active form as soon as it is constructed.
    OutsideForm() : QWidget(nullptr, Qt::Window) {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(nav = new cnavbuttons(this));
        show();
    }
    bool initForm(const std::optional<QVariant>&) override { return true; }
    void showForm() override { show(); }
    void releaseForm() override { hide(); }
    // The interface asks for a non-const widget from a const method, hence the cast.
    QWidget* formWindow() const override { return const_cast<OutsideForm*>(this); }
    // The counter tells a press that reached the form from one that was refused, and the answer is
    // the code by which the container then sets its buttons.
    Q_INVOKABLE int next() {
        ++calls;
        return answer;
    }

    cnavbuttons* nav;
    int answer = Done;
    int calls = 0;
};

// These objects are constructed before any test runs, so DoForm can create the forms by class
// name.
const rt::ClassRegistration r1("", "BugsButtonsForm", "BugsEntryForm",
                               [] { return new BugsButtonsForm; });
const rt::ClassRegistration r2("", "BugsPlainButtonsForm", "BugsEntryForm",
                               [] { return new BugsPlainButtonsForm; });

class FormButtons : public EntryFormTest {
protected:
    // A failed EXPECT does not stop the test, and the cast gives null when no form or one of
    // another class is active. Callers must therefore check the result with ASSERT_TRUE before
    // using it.
    template <class F> F* openAs(const char* cls) {
        EXPECT_EQ(DoForm(QString::fromLatin1(cls)), QVariant(true));
        return dynamic_cast<F*>(CBaseForm::activeform());
    }
    BugsButtonsForm* openButtons() { return openAs<BugsButtonsForm>("BugsButtonsForm"); }
    // Which of First, Prior, Last, Next are enabled, as "FPLN" with "-" for a disabled one.
    static QString enabled(const cnavbuttons* nav) {
        QString s;
        // The order of the names fixes the order of the letters: on the first row First and Prior
        // are off, which reads "--LN", and on the last row the result is "FP--".
        for (const char* n : {"cmdFirst", "cmdPrior", "cmdLast", "cmdNext"}) {
            const ctoolbarbutton* b = nav->member(QString::fromLatin1(n));
            // Index 3 is the letter just after "cmd", so "cmdNext" gives N. A button the container
            // does not have counts as disabled, so the missing member shows up as a failed
            // comparison and not as a crash.
            s += b && b->isEnabled() ? QLatin1Char(n[3]) : QLatin1Char('-');
        }
        return s;
    }
};

TEST_F(FormButtons, TheContainerHoldsFourPictureButtons) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    const struct {
        const char* name;
        const char* tip;
        const char* picture;
    } members[] = {{"cmdFirst", "First", "firstrec.bmp"},
                   {"cmdPrior", "Prior", "priorrec.bmp"},
                   {"cmdLast", "Last", "lastrec.bmp"},
                   {"cmdNext", "Next", "nextrec.bmp"}};
    for (const auto& m : members) {
        SCOPED_TRACE(m.name);
        ctoolbarbutton* b = f->nav->member(QString::fromLatin1(m.name));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->toolTip(), m.tip);
        // The buttons carry a picture and a tip but no caption.
        EXPECT_EQ(b->text(), "");
        // Only the end of the path is compared, so the test does not depend on the folder the
        // pictures are in.
        EXPECT_TRUE(b->picture().endsWith(QLatin1String(m.picture)));
    }
    const struct {
        ctoolbarbutton* button;
        const char* tip;
        const char* picture;
    } singles[] = {{f->newButton, "New", "new.bmp"},
                   {f->saveButton, "Save", "save.bmp"},
                   {f->cancelButton, "Cancel", "cancel.bmp"},
                   {f->closeButton, "Close", "close.bmp"},
                   {f->refreshButton, "Refresh", "refresh.bmp"}};
    for (const auto& s : singles) {
        SCOPED_TRACE(s.tip);
        EXPECT_EQ(s.button->toolTip(), s.tip);
        EXPECT_TRUE(s.button->picture().endsWith(QLatin1String(s.picture)));
    }
    // The classes must also be creatable by name through the registry, without a form to put them
    // on.
    for (const char* cls : {"cnavbuttons", "ccancelbutton", "cclosebutton", "cnewbutton",
                            "csavebutton", "crefreshbutton"}) {
        SCOPED_TRACE(cls);
        EXPECT_TRUE(rt::ClassRegistry::instance().create(QString::fromLatin1(cls)));
    }
    EXPECT_TRUE(rt::ClassRegistry::instance().isA("cnavbuttons", "ccontainer"));
    EXPECT_TRUE(rt::ClassRegistry::instance().isA("crefreshbutton", "ctoolbarbutton"));
}

TEST_F(FormButtons, NavigationThroughTheContainerFollowsTheCodes) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    // The steps are one walk and cannot be reordered: each starts on the row where the one before
    // it stopped. The form opens on "Belt use wizard", so the first Next lands on "Crash cost
    // report", and Prior from the last row lands on "Settings", the last but one.
    const struct Step {
        const char* button;
        int code;
        const char* row;
        const char* enabled;
    } steps[] = {
        {"cmdNext", Done, "Crash cost report", "FPLN"},
        {"cmdLast", AtLast, "Lives-saved chart", "FP--"},
        {"cmdLast", NothingDone, "Lives-saved chart", "FP--"},
        {"cmdPrior", Done, "Settings", "FPLN"},
        {"cmdFirst", AtFirst, "Belt use wizard", "--LN"},
        {"cmdPrior", NothingDone, "Belt use wizard", "--LN"}, // already on the first row
        {"cmdNext", Done, "Crash cost report", "FPLN"},
        {"cmdPrior", AtFirst, "Belt use wizard", "--LN"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        // Where the step before has disabled the button, as with the second cmdLast, Qt delivers
        // no press to it, and both the row and the buttons must stay as they were.
        QTest::mouseClick(f->nav->member(QString::fromLatin1(s.button)), Qt::LeftButton);
        EXPECT_EQ(title(f), s.row);
        EXPECT_EQ(enabled(f->nav), s.enabled);
    }
    // The container's own operations answer the codes of its clicks.
    EXPECT_EQ(f->nav->last(), AtLast);
    EXPECT_EQ(enabled(f->nav), "FP--");
    // On the last row next() answers AtLast and not NothingDone: the code tells where the form
    // stands, not whether it moved.
    EXPECT_EQ(f->nav->next(), AtLast);
    EXPECT_EQ(f->nav->first(), AtFirst);
    EXPECT_EQ(f->nav->next(), Done);
    EXPECT_EQ(f->nav->prior(), AtFirst);
    EXPECT_EQ(enabled(f->nav), "--LN");
    // Reaching either end or pressing there again is not an error, so nothing may have beeped
    // during the whole walk.
    EXPECT_EQ(ui.beeper.beeps(), 0);
}

TEST_F(FormButtons, RefreshByConditionAndAnEmptyCursor) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    f->nav->next(); // in the middle: lbof and leof false
    // The form stays on a middle row throughout, so by itself it would give "FPLN". The conditions
    // override that: "BOF" turns First and Prior off although the row is not the first. The lower
    // case "eof" shows that case does not matter.
    const struct {
        QVariant condition;
        const char* enabled;
    } cases[] = {{QString(), "FPLN"},
                 {QStringLiteral("BOF"), "--LN"},
                 {QStringLiteral("eof"), "FP--"},
                 {QStringLiteral("ONERECORD"), "----"},
                 {42, "FPLN"}}; // a condition that is not text counts as none
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition.toString().toStdString());
        f->nav->Refresh(c.condition);
        EXPECT_EQ(enabled(f->nav), c.enabled);
    }
    // It sets nothing in the application object.
    goApp->ltop = false;
    goApp->lbottom = false;
    // Both flags were just set to false, so a Refresh that wrote true to either would be caught.
    f->nav->Refresh(QStringLiteral("ONERECORD"));
    EXPECT_FALSE(goApp->ltop);
    EXPECT_FALSE(goApp->lbottom);

    f->nav->setenabled(false);
    EXPECT_EQ(enabled(f->nav), "----");
    // The last Refresh was given ONERECORD, which turns all four off. Enabling the container must
    // not bring that state back: the form is still on a middle row, so all four come on.
    f->nav->setenabled(true);
    EXPECT_EQ(enabled(f->nav), "FPLN");

    // On no rows first() answers -2, which refreshes nothing: the form's own redraw turns all
    // four off.
    bugs(f).setFilter([](const rt::RowView&) { return false; });
    EXPECT_EQ(f->nav->first(), AtLast);
    EXPECT_EQ(enabled(f->nav), "----");
}

TEST_F(FormButtons, AFormWithoutTheOperationAnswersNothingDone) {
    auto* f = openAs<BugsPlainButtonsForm>("BugsPlainButtonsForm");
    ASSERT_TRUE(f);
    f->nav->next();
    // The form is on the second row here, so a last() that moved it or redrew its buttons would
    // change the row or this string.
    const QString before = enabled(f->nav);
    EXPECT_EQ(f->nav->last(), NothingDone);
    EXPECT_EQ(title(f), "Crash cost report");
    EXPECT_EQ(enabled(f->nav), before);

    // The edit is left pending so that a Cancel that did something would lose it. The value must
    // survive, and no question may be shown.
    bugs(f).setValue("section", rt::Value("Kept"));
    EXPECT_EQ(f->cancelButton->clickcode(), NothingDone);
    EXPECT_EQ(bugs(f).value("section").toString().trimmed(), "Kept");
    EXPECT_TRUE(ui.messageBox.shown().isEmpty());
}

TEST_F(FormButtons, APressIsRefusedWhileTheActiveFormIsMinimised) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    f->showMinimized();
    // One button from inside the container and one directly on the form are pressed, to show that
    // both kinds refuse. The cast gives the braced list a single element type.
    for (ctoolbarbutton* b :
         {f->nav->member("cmdNext"), static_cast<ctoolbarbutton*>(f->newButton)}) {
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_FALSE(b->lcancelclick); // the release cleared it
    }
    // One beep for each refused press. The row has not moved and no new record was started, so
    // neither press reached the form.
    EXPECT_EQ(ui.beeper.beeps(), 2);
    EXPECT_EQ(title(f), "Belt use wizard");
    EXPECT_FALSE(f->isnewandempty());
    f->showNormal();
    // Once the window is restored the same button works again, and the count of beeps stays at
    // two.
    QTest::mouseClick(f->nav->member("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(title(f), "Crash cost report");
    EXPECT_EQ(ui.beeper.beeps(), 2);
}

TEST_F(FormButtons, OnAFormOutsideTheFrameworkOnlyTheButtonsOnTheFormWork) {
    BugsEntryForm* bugsForm = open();
    ASSERT_TRUE(bugsForm);
    // The form shows itself in its constructor and so takes over from the entry form opened above.
    // The assertion below checks this, since the refusal that follows depends on it.
    OutsideForm outside;
    ASSERT_EQ(rt::ui::Form::activeForm(), &outside);

    // A toolbar's button is refused: the active form is no framework form.
    QTest::mouseClick(button(bugsForm, "cmdNext"), Qt::LeftButton);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    EXPECT_EQ(title(bugsForm), "Belt use wizard");

    // The container's button sits on the form and reaches it.
    QTest::mouseClick(outside.nav->member("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(outside.calls, 1);
    EXPECT_EQ(ui.beeper.beeps(), 1);
    // The container sets its buttons by the code the form answers. This form has no records at
    // all, yet AtLast is enough to turn Last and Next off.
    outside.answer = AtLast;
    QTest::mouseClick(outside.nav->member("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(outside.calls, 2);
    EXPECT_EQ(enabled(outside.nav), "FP--");
    // It has no prior(): nothing is done.
    EXPECT_EQ(outside.nav->prior(), NothingDone);
    EXPECT_EQ(enabled(outside.nav), "FP--");

    // First is still enabled by the "FP--" above, so the press does reach the button and is
    // refused because the form is minimised. The total of two beeps also shows that the prior()
    // the form lacks made no sound.
    outside.showMinimized();
    QTest::mouseClick(outside.nav->member("cmdFirst"), Qt::LeftButton);
    EXPECT_EQ(ui.beeper.beeps(), 2);
}

TEST_F(FormButtons, NewAndSaveFollowTheFormsFlags) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    // All four combinations are tried, so a button that followed the wrong flag, or both flags,
    // would fail in one of the mixed cases.
    const struct {
        bool allownew;
        bool allowsave;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.allownew << c.allowsave);
        f->lallownew = c.allownew;
        f->lallowsave = c.allowsave;
        f->nav->next(); // a move redraws the form, which refreshes its buttons
        EXPECT_EQ(f->newButton->isEnabled(), c.allownew);
        EXPECT_EQ(f->saveButton->isEnabled(), c.allowsave);
        EXPECT_TRUE(f->cancelButton->isEnabled()); // no rule of its own
        // Going back to the first row lets the next case start with a move again.
        f->nav->first();
    }

    // Save does nothing after it: neither the exit on save nor a new record.
    f->lallownew = true;
    f->lallowsave = true;
    // With this option on, a save that went on to the exit would release the form, and the check
    // of isreleased() below would fail.
    app->setup.lExitOnSave = true;
    // Counting before and after shows that New followed by Save adds exactly one row to the file.
    const int bugsBefore = bugsInFile(file);
    EXPECT_EQ(f->newButton->clickcode(), Done);
    EXPECT_TRUE(f->isnewandempty());
    bugs(f).setValue("section", rt::Value("Added by the button"));
    EXPECT_EQ(f->saveButton->clickcode(), Done);
    EXPECT_EQ(bugsInFile(file), bugsBefore + 1);
    EXPECT_FALSE(f->isreleased());
    // The form stays on the record just saved. Had the button started another new record, the
    // title would be empty here.
    EXPECT_EQ(title(f), "Added by the button");

    // Cancel reaches the form's cancel(): the change goes.
    bugs(f).setValue("section", rt::Value("Not kept"));
    EXPECT_EQ(f->cancelButton->clickcode(), Done);
    EXPECT_EQ(title(f), "Added by the button");
}

TEST_F(FormButtons, RefreshIsForAViewAndRequeriesIt) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    rt::DataSession& s = f->datasession();
    f->refreshButton->Refresh();
    EXPECT_TRUE(f->refreshButton->isEnabled()); // v_Bugs, a view, is selected

    // A second cursor is opened on the table itself, in the form's own session, so that the button
    // can be tried with something selected that is open but is not a view.
    rt::Database& db = s.openDatabase(file);
    s.open(rt::Cursor::table(db, "BUGS"), "t_bugs");
    const struct {
        const char* alias; // selected; empty: nothing
        bool enabled;
    } cases[] = {{"t_bugs", false}, {"v_Bugs", true}, {"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.alias);
        if (*c.alias)
            s.select(QString::fromLatin1(c.alias));
        else
            s.select(200); // an area with nothing open
        // Refresh has to look at the selected area to decide, but it may not leave another one
        // selected, since code that runs later in the session relies on the selection.
        const int selected = s.selectedArea();
        f->refreshButton->Refresh();
        EXPECT_EQ(f->refreshButton->isEnabled(), c.enabled);
        EXPECT_EQ(s.selectedArea(), selected);
    }

    // The loop ended on an area with nothing open, so the view has to be selected again before the
    // click.
    s.select("v_Bugs");
    // The row is changed in the file behind the form's back. The title keeps the old text until
    // the click requeries the view, which proves that the new text comes from the requery and not
    // from an earlier read.
    changeElsewhere(file, 1, "Changed elsewhere");
    EXPECT_EQ(title(f), "Belt use wizard");
    EXPECT_EQ(f->refreshButton->clickcode(), 1);
    EXPECT_EQ(title(f), "Changed elsewhere");
}

TEST_F(FormButtons, CloseAsksTheFormFirst) {
    BugsButtonsForm* f = openButtons();
    ASSERT_TRUE(f);
    bugs(f).setValue("section", rt::Value("Unsaved"));
    // The answer must be queued before the click, because the question is asked and answered while
    // the click is being handled.
    ui.messageBox.queueAnswer(Cancel);
    QTest::mouseClick(f->closeButton, Qt::LeftButton);
    EXPECT_EQ(boxes(), QStringList{"Do you want to save your changes?"});
    EXPECT_FALSE(f->isreleased());
    EXPECT_EQ(CBaseForm::activeform(), f);

    // With the edit dropped there is nothing left to save, so the second click closes the form
    // without a question, and no answer is queued for it. It was the one open form, so no form is
    // active afterwards.
    f->discard();
    QTest::mouseClick(f->closeButton, Qt::LeftButton);
    EXPECT_TRUE(f->isreleased());
    EXPECT_EQ(CBaseForm::activeform(), nullptr);
}

} // namespace

#include "formbuttons_test.moc"
