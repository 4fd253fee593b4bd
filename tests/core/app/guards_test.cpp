// The guards put back what they changed when they go.
#include "core/app/cmessage.h"
#include "core/data/cselect.h"
#include "core/settings/csetproperty.h"
#include "core/app/cwaitmessage.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "support/appfixture.h"
#include "support/qt_print.h"

namespace {

using Guards = AppFixture;

TEST_F(Guards, MessagesPutBackTheTextTheyFoundEvenOutOfOrder) {
    window->setStatusMessage("");
    {
        CMessage first("Loading table list...");
        EXPECT_EQ(window->statusMessage(), "Loading table list...");
        // Held by pointer so that it can go while the first message is still there, which brings
        // back the first text and not the empty one.
        auto second = std::make_unique<CMessage>("Ready");
        EXPECT_EQ(window->statusMessage(), "Ready");
        second.reset();
        EXPECT_EQ(window->statusMessage(), "Loading table list...");
    }
    EXPECT_EQ(window->statusMessage(), "");
}

TEST_F(Guards, MessageObjectsAreOfTheApplicationsMessageClass) {
    // makeMessage takes the class from this name at each call, so changing the member changes the
    // kind of object made from then on.
    goApp->cMessageClass = "cwaitmessage";
    {
        auto message = makeMessage("Working");
        EXPECT_TRUE(qobject_cast<cwaitmessage*>(message.get()));
        EXPECT_EQ(ui.waitWindow.current(), "Working");
        // The message must not wait for a key, or the work it announces would stand still.
        EXPECT_TRUE(ui.waitWindow.shown().last().options.noWait);
    }
    EXPECT_EQ(ui.waitWindow.current(), "");
    goApp->cMessageClass = "CMessage";
    EXPECT_TRUE(qobject_cast<CMessage*>(makeMessage("x").get()));
}

TEST_F(Guards, SetPropertyHoldsATemporaryValue) {
    {
        CSetProperty hold;
        ASSERT_TRUE(hold.Init("goApp.lmodelform", true));
        EXPECT_TRUE(goApp->lmodelform);
        EXPECT_EQ(hold.cobjectproperty, "goApp.lmodelform");
        // Init keeps the value it found before setting the new one, and the destructor puts that
        // value back.
        EXPECT_EQ(hold.uOldSetting, QVariant(false));
    }
    EXPECT_FALSE(goApp->lmodelform);
}

TEST_F(Guards, SetPropertyRefusesAPathThatNamesNothingAndForgivesOneThatWentAway) {
    CSetProperty bad;
    EXPECT_FALSE(bad.Init("goApp.nosuchproperty", 1));
    EXPECT_EQ(ui.messageBox.last().text, "Invalid Object / Property Passed");
    // An unknown object in the path is refused just like an unknown property of a known one.
    EXPECT_FALSE(bad.Init("nosuchobject.caption", 1));
    auto target = std::make_unique<QObject>();
    target->setObjectName("target");
    target->setProperty("Caption", "before");
    {
        // The path below begins with this, which has no meaning by itself, so the object it stands
        // for is given here.
        CSetProperty hold({.self = target.get()});
        ASSERT_TRUE(hold.Init("this.Caption", "during"));
        EXPECT_EQ(target->property("Caption"), QVariant("during"));
        target.reset(); // the object goes first: nothing to put back, no error
    }
}

TEST_F(Guards, SelectPutsBackTheWorkAreaOfItsCreation) {
    rt::DataSession session;
    session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6}}), "people");
    session.open(rt::Cursor::create({{"cid", rt::Type::Character, 6}}), "places");
    // The tables were opened into areas 1 and 2 in that order. Area 1 is made current so that the
    // guard has a known place to return to.
    session.select(1);
    {
        CSelect keep(&session);
        ASSERT_TRUE(keep.Init());
        // Several moves in a row, ending elsewhere: what counts is the area at the guard's
        // creation, not the last one before it goes.
        session.select(2);
        session.select("people");
        session.select(2);
    }
    EXPECT_EQ(session.selectedArea(), 1);
    {
        CSelect places(&session);
        // Aliases are found without regard to case; the table was opened as places.
        ASSERT_TRUE(places.Init("PLACES"));
        EXPECT_EQ(session.selectedArea(), 2);
    }
    EXPECT_EQ(session.selectedArea(), 1);
    CSelect bad(&session);
    EXPECT_FALSE(bad.Init("nosuch"));
    EXPECT_EQ(ui.messageBox.last().text, "The table asked for is not open.");
    EXPECT_EQ(ui.beeper.beeps(), 1);
    // A refused Init leaves the selected area where it was.
    EXPECT_EQ(session.selectedArea(), 1);
}

TEST_F(Guards, SelectWorksInTheSessionCurrentWhenItIsMade) {
    rt::DataSession form;
    form.open(rt::Cursor::create({{"cid", rt::Type::Character, 6}}), "people");
    form.open(rt::Cursor::create({{"cid", rt::Type::Character, 6}}), "v_Bugs");
    form.select(1);
    {
        // Makes the form's session current until the end of the block. The guard is declared after
        // it and so is destroyed first, while that session is still current.
        rt::DataSession::Activation current(form);
        CSelect bugs;
        ASSERT_TRUE(bugs.Init("v_bugs")); // open in the form's session only
        EXPECT_EQ(form.selectedArea(), 2);
    }
    EXPECT_EQ(form.selectedArea(), 1);
    CSelect outside; // the default session has no such alias
    EXPECT_FALSE(outside.Init("v_Bugs"));
    EXPECT_EQ(ui.messageBox.last().text, "The table asked for is not open.");
}

} // namespace
