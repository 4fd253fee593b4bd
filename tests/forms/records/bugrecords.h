#pragma once
// A record form without a window over the BUGS sample database, for the tests of the record
// operations: its questions go to the scripted message box, its notices to the scripted wait
// window, and it notes every redraw with its condition.
#include "forms/bugsfixture.h"
#include "forms/recordoperations.h"
#include "platform/ui/messagebox.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedui.h"
#include "platform/ui/services.h"

namespace bugstest {

class BugRecords : public RecordOperations {
public:
    BugRecords(rt::DataSession& s, const RecordPolicy& policy = {})
        : RecordOperations(policy), m_session(s) {}

    rt::DataSession& recordsession() override { return m_session; }
    QString getalias() override { return QStringLiteral("v_Bugs"); }
    QList<UpdateCursor> updatecursors() override { return saveList; }
    void refreshform(const QString& condition) override { redraws.append(condition); }
    // The key stands for its text.
    QString formstring(const QString& key) override { return key; }
    int ask(const QString& text, int style) override {
        return rt::ui::messageBox(text, style, QStringLiteral("QV"));
    }
    void errormessage(const QString& text) override {
        rt::ui::beep();
        rt::ui::messageBox(text, 48, QStringLiteral("QV"));
    }
    bool yesno(const QString& text) override { return ask(text, 36) == rt::ui::answer::Yes; }
    void notice(const QString& text) override { rt::ui::waitWindow(text, {.noWait = true}); }
    void beepOnce() override { rt::ui::beep(); }
    SaveNotices savenotices() override { return notices; }
    void afterdelete() override { ++afterdeletes; }

    QList<UpdateCursor> saveList{{QStringLiteral("v_Bugs"), false}};
    SaveNotices notices;
    QStringList redraws;
    int afterdeletes = 0;

private:
    rt::DataSession& m_session;
};

// A form's session over BUGS with the record form on it and the scripted user interface.
class BugRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = makeBugs(dir.path());
        bugs = &openBugs(session, file);
    }
    // The texts of the boxes shown, in order.
    QStringList boxes() const {
        QStringList texts;
        for (const auto& m : ui.messageBox.shown()) texts << m.text;
        return texts;
    }
    QStringList notices() const {
        QStringList texts;
        for (const auto& w : ui.waitWindow.shown()) texts << w.text;
        return texts;
    }
    QString title() const { return bugs->value("section").toString().trimmed(); }
    void answer(int a) { ui.messageBox.queueAnswer(a); }

    QTemporaryDir dir;
    QString file;
    rt::DataSession session;
    rt::Cursor* bugs = nullptr;
    rt::ui::ScriptedUi ui;
};

} // namespace bugstest
