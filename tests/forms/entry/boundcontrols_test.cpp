// Controls on a record form are bound to the cursors of that form's own session: they show the
// current row as the form moves, what the user types reaches the row's buffer, and a save
// writes it to the database.
#include "forms/entry/bugsentryform.h"

#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/object/classregistry.h"

#include <QApplication>
#include <QTest>

using namespace bugstest;
using namespace recordstatus;

namespace {

class BoundBugsForm : public BugsEntryForm {
public:
    BoundBugsForm() {
        section = new ctextbox(this);
        section->setObjectName(QStringLiteral("txtSection"));
        section->setControlSource(QStringLiteral("v_Bugs.section"));
        section->setGeometry(10, 10, 200, 24);
        solved = new cCheckBox(this);
        solved->ControlSource = QStringLiteral("solved"); // a bare field of the selected cursor
        solved->setGeometry(10, 40, 200, 24);
        other = new ctextbox(this);
        other->setGeometry(10, 70, 200, 24);
    }
    ctextbox* section;
    cCheckBox* solved;
    ctextbox* other; // takes the focus away from the bound box
};

const rt::ClassRegistration bound("", "BoundBugsForm", "BugsEntryForm", [] { return new BoundBugsForm; });

class BoundControls : public EntryFormTest {
protected:
    BoundBugsForm* openBound() {
        EXPECT_EQ(DoForm(QStringLiteral("BoundBugsForm")), QVariant(true));
        auto* f = dynamic_cast<BoundBugsForm*>(CBaseForm::activeform());
        if (f) QApplication::setActiveWindow(f);
        return f;
    }
    static QString shown(BoundBugsForm* f) { return f->section->text().trimmed(); }
    // Types `text` over the bound box's contents and leaves the box with Tab.
    static void type(BoundBugsForm* f, const QString& text) {
        f->section->setFocus();
        f->section->selectAll();
        QTest::keyClicks(f->section, text);
        f->other->setFocus();
    }
};

TEST_F(BoundControls, ShowTheCurrentRowAsTheFormMoves) {
    BoundBugsForm* f = openBound();
    ASSERT_TRUE(f);
    EXPECT_EQ(shown(f), "Belt use wizard");
    EXPECT_TRUE(f->solved->isChecked());
    EXPECT_EQ(click(f, "cmdNext"), Done);
    EXPECT_EQ(shown(f), "Crash cost report");
    EXPECT_FALSE(f->solved->isChecked());
    EXPECT_EQ(click(f, "cmdNew"), Done);
    EXPECT_EQ(shown(f), "");
}

TEST_F(BoundControls, WhatTheUserTypesIsSavedIntoTheDatabase) {
    BoundBugsForm* f = openBound();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Typed by the user"));
    EXPECT_EQ(title(f), "Typed by the user"); // in the buffer, not yet in the file
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
    EXPECT_EQ(click(f, "cmdSave"), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Typed by the user");
}

TEST_F(BoundControls, DiscardShowsTheRowAsItWas) {
    BoundBugsForm* f = openBound();
    ASSERT_TRUE(f);
    type(f, QStringLiteral("Thrown away"));
    f->discard();
    EXPECT_EQ(shown(f), "Belt use wizard");
    EXPECT_EQ(sectionInFile(file, "000001"), "Belt use wizard");
}

TEST_F(BoundControls, EachInstanceShowsTheRowOfItsOwnSession) {
    BoundBugsForm* first = openBound();
    ASSERT_TRUE(first);
    EXPECT_EQ(click(first, "cmdBottom"), AtLast);
    BoundBugsForm* second = openBound();
    ASSERT_TRUE(second);
    EXPECT_EQ(shown(second), "Belt use wizard");
    type(second, QStringLiteral("Only in the second"));
    first->refreshform();
    EXPECT_NE(shown(first), "Only in the second");
    EXPECT_EQ(title(first), shown(first));
}

} // namespace

namespace {

TEST_F(BoundControls, SaveTakesTheTextStillBeingTyped) {
    BoundBugsForm* f = openBound();
    ASSERT_TRUE(f);
    f->section->setFocus();
    f->section->selectAll();
    QTest::keyClicks(f->section, QStringLiteral("Not yet left"));
    ASSERT_EQ(QApplication::focusWidget(), f->section);
    EXPECT_EQ(click(f, "cmdSave"), Done);
    EXPECT_EQ(sectionInFile(file, "000001"), "Not yet left");
}

} // namespace
