// The incremental search boxes on a form over a lookup of states: completing what is typed,
// refusing a keystroke that matches no row (and opening the pick list), Backspace, the arrows,
// the key stored when the box is left, the default of an empty box, and the query-based variant.
#include "forms/lists/bugslists.h"

#include "controls/cpopupbutton.h"
#include "controls/csearchpopup.h"
#include "controls/csearchtextbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/scriptedshortcutmenu.h"
#include "core/app/doform.h"

using namespace liststest;

namespace {

class StateForm : public BugEntryForm {
public:
    bool Init(const std::optional<QVariant>& parameter) override {
        if (!BugEntryForm::Init(parameter)) return false;
        rt::DataSession& s = datasession();
        auto states = rt::Cursor::create({{"cstate", rt::Type::Character, 2, 0}, {"cname", rt::Type::Character, 20, 0}});
        for (auto [code, name] : {std::pair{"AL", "ALABAMA"}, std::pair{"AK", "ALASKA"}, std::pair{"AZ", "ARIZONA"},
                                  std::pair{"12", "TWELVE"}, std::pair{"1", "ONE"}}) {
            states->appendBlank();
            states->setValue("cstate", rt::Value(code));
            states->setValue("cname", rt::Value(name));
        }
        states->goTop();
        s.open(std::move(states), "c_states");
        auto record = rt::Cursor::create({{"cstate", rt::Type::Character, 2, 0}, {"cname", rt::Type::Character, 20, 0}});
        record->appendBlank();
        s.open(std::move(record), "c_record");
        txtState = new csearchtextbox(this);
        txtState->setObjectName("txtState");
        txtState->setGeometry(10, 10, 150, 22);
        txtState->calias = "c_states";
        txtState->cdisplayfield = "c_states.cname";
        txtState->ccursorfield = "c_states.cstate";
        txtState->cboundfield = "c_record.cstate";
        txtState->cpopupbutton = "THISFORM.cmdState";
        cmdState = new cpopupbutton(this);
        cmdState->setObjectName("cmdState");
        cmdState->setGeometry(162, 10, 22, 22);
        cmdState->calias = "c_states";
        cmdState->ccolumn1 = "cname";
        cmdState->clinkedobj = "THISFORM.txtState";
        cmdState->Init();
        txtOther = new ctextbox(this);
        txtOther->setObjectName("txtOther");
        txtOther->setGeometry(10, 40, 150, 22);
        for (QWidget* w : {static_cast<QWidget*>(txtState), static_cast<QWidget*>(cmdState),
                           static_cast<QWidget*>(txtOther)})
            w->setVisible(true);
        return true;
    }
    csearchtextbox* txtState = nullptr;
    cpopupbutton* cmdState = nullptr;
    ctextbox* txtOther = nullptr;
};

const rt::ClassRegistration reg("", "StateForm", "cEntryForm", [] { return new StateForm; });

class SearchBox : public ListFormTest {
protected:
    void SetUp() override {
        ListFormTest::SetUp();
        ASSERT_EQ(DoForm("StateForm"), QVariant(true));
        f = dynamic_cast<StateForm*>(CBaseForm::activeform());
        ASSERT_TRUE(f);
        activate(f);
        f->txtState->setFocus(Qt::OtherFocusReason);
        ASSERT_EQ(focus(), static_cast<QWidget*>(f->txtState));
    }
    rt::Cursor& states() const { return *f->datasession().cursor("c_states"); }
    rt::Cursor& record() const { return *f->datasession().cursor("c_record"); }
    QString state() const { return states().hasCurrentRow() ? states().value("cname").toString().trimmed() : QString(); }
    bool popupShown() const {
        auto* list = f->findChild<csearchpopup*>("oPopupList");
        return list && list->isVisible();
    }
    StateForm* f = nullptr;
};

} // namespace

TEST_F(SearchBox, TypingCompletesFromTheFirstRowThatBeginsWithIt) {
    // Without a popup button to open, what the refused keystroke leaves stays to be seen.
    const QString button = f->txtState->cpopupbutton;
    f->txtState->cpopupbutton.clear();
    struct Step {
        const char* typed;
        const char* shown;
        int caret;
    } const steps[] = {
        {"a", "ALABAMA", 1},
        {"las", "ALASKA", 4},
        {"x", "ALAS", 4}, // refused
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        type(s.typed);
        EXPECT_EQ(f->txtState->text(), s.shown);
        EXPECT_EQ(f->txtState->cursorPosition(), s.caret);
        EXPECT_FALSE(popupShown());
    }
    EXPECT_EQ(state(), "ALASKA");
    // With its button, the refused keystroke opens the pick list: the box is left for it, and
    // stores the key of the row it is on.
    f->txtState->cpopupbutton = button;
    type("x");
    EXPECT_TRUE(popupShown());
    EXPECT_EQ(record().value("cstate").toString(), "AK");
    EXPECT_EQ(state(), "ALASKA");
}

TEST_F(SearchBox, BackspaceDropsTheCompletedTailAndTheSearchCompletesAgain) {
    type("alas");
    ASSERT_EQ(f->txtState->text(), "ALASKA");
    key(Qt::Key_Backspace);
    EXPECT_EQ(f->txtState->text(), "ALABAMA");
    EXPECT_EQ(f->txtState->cursorPosition(), 3);
    EXPECT_EQ(state(), "ALABAMA");
}

TEST_F(SearchBox, TheArrowsWalkTheLookupAndStayAtItsEnds) {
    key(Qt::Key_Up); // on the first row already
    EXPECT_EQ(state(), "ALABAMA");
    EXPECT_EQ(f->txtState->text(), "ALABAMA");
    key(Qt::Key_Down);
    EXPECT_EQ(state(), "ALASKA");
    for (int i = 0; i < 6; ++i) key(Qt::Key_Down);
    EXPECT_EQ(state(), "ONE");
    EXPECT_EQ(focus(), static_cast<QWidget*>(f->txtState));
    key(Qt::Key_Space); // Space opens the list and is not typed
    EXPECT_TRUE(popupShown());
    EXPECT_FALSE(f->txtState->text().contains(' '));
}

TEST_F(SearchBox, LeavingTheBoxStoresTheKeyOrTheDefaultAndRefreshShowsTheBoundRow) {
    type("ari");
    f->txtOther->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(record().value("cstate").toString(), "AZ");
    // An empty box, not compulsory: the default when the bound value differs from it.
    f->txtState->cdefault = rt::Value("X");
    f->txtState->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(f->txtState->text(), "ARIZONA"); // GotFocus shows the stored key's row
    f->txtState->selectAll();
    key(Qt::Key_Delete);
    f->txtOther->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(record().value("cstate").toString(), "X");
    // A compulsory empty box stores the current lookup row's key.
    f->txtState->lcompulsorysearch = true;
    f->txtState->setFocus(Qt::OtherFocusReason);
    f->txtState->selectAll();
    key(Qt::Key_Delete);
    f->txtOther->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(record().value("cstate").toString(), "AL");
    // A bound key "1" finds "12" first, the first key that begins with it.
    record().setValue("cstate", rt::Value("1"));
    f->txtState->Refresh();
    EXPECT_EQ(f->txtState->text(), "TWELVE");
}

TEST_F(SearchBox, TheRightClickMenuPutsItsKeyIntoTheBuffer) {
    ui.shortcutMenu.queueChoice(4); // Next Record
    f->txtState->RightClick();
    ASSERT_EQ(ui.shortcutMenu.shown().size(), 1);
    EXPECT_EQ(ui.shortcutMenu.shown().first().prompts,
              (QStringList{"Open List", "\\-", "Previous Record", "Next Record"}));
    deliverKeys();
    EXPECT_EQ(state(), "ALASKA");
}

TEST_F(SearchBox, TheQueryBasedBoxStoresTheDisplayTextTooAndOnlyAfterASearch) {
    auto* box = new csqlsearchtextbox(f);
    box->setObjectName("txtSqlState");
    box->setGeometry(10, 70, 150, 22);
    box->calias = "c_states";
    box->cdisplayfield = "c_states.cname";
    box->ccursorfield = "c_states.cstate";
    box->cboundfield = "c_record.cstate";
    box->ccontrolsource = "c_record.cname";
    box->Init();
    box->setVisible(true);
    box->setFocus(Qt::OtherFocusReason);
    type("q"); // nothing begins with Q: the text stays, no list opens
    EXPECT_EQ(box->text(), "q");
    EXPECT_FALSE(box->ldatachange);
    EXPECT_FALSE(popupShown());
    f->txtOther->setFocus(Qt::OtherFocusReason);
    EXPECT_TRUE(record().value("cname").toString().trimmed().isEmpty());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    type("tw");
    EXPECT_EQ(box->text(), "TWELVE");
    EXPECT_TRUE(box->ldatachange);
    f->txtOther->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(record().value("cname").toString().trimmed(), "TWELVE");
    EXPECT_EQ(record().value("cstate").toString().trimmed(), "12");
    EXPECT_FALSE(box->ldatachange);
    // Emptied, both stored fields are cleared at once.
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    key(Qt::Key_Delete);
    EXPECT_TRUE(record().value("cname").toString().trimmed().isEmpty());
    EXPECT_TRUE(record().value("cstate").toString().trimmed().isEmpty());
}

TEST_F(SearchBox, AChoiceInThePickListStoresItsKeyAndTheBoxShowsItsName) {
    key(Qt::Key_Space);
    ASSERT_TRUE(popupShown());
    auto* list = f->findChild<csearchpopup*>("oPopupList");
    EXPECT_EQ(list->csearchfield, "c_states.cname"); // the box's display field is searched
    key(Qt::Key_Down);
    key(Qt::Key_Down); // ARIZONA
    key(Qt::Key_Return);
    EXPECT_FALSE(popupShown());
    EXPECT_EQ(record().value("cstate").toString(), "AZ");
    EXPECT_EQ(focus(), static_cast<QWidget*>(f->txtState));
    EXPECT_EQ(f->txtState->text(), "ARIZONA");
}
