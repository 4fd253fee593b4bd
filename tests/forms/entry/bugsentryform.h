#pragma once
// A test-only entry form over the BUGS sample database through its environment BugsEnvironment,
// which opens the view v_Bugs (lv_Bugs with local data) and saves it row by row; the database
// (a copy with the tests' rules) is found through the settings file, as the program finds its
// own. The fixture opens forms through DoForm and closes whatever
// is left open at the end.
#include "core/app/doform.h"
#include "forms/bugsfixture.h"
#include "forms/centryform.h"
#include "forms/cnavtoolbar.h"
#include "forms/ctoolbarbutton.h"
#include "forms/formsapp.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/scriptedui.h"

#include <QCoreApplication>
#include <QEvent>
#include <memory>

namespace bugstest {

class BugsEntryForm : public cEntryForm {
public:
    BugsEntryForm() {
        setcaption(QStringLiteral("Bugs"));
        cdataenvironment = QStringLiteral("BugsEnvironment");
        resize(320, 200);
    }
};

// The entry form over a key list: the keys of the rows it was sent to, one of them handed by
// related-record navigation or all of them in a filtered list's file. The form does not requery
// its view by itself: the view is run again for the key of the list's current row and placed on
// it; a new row, whose key is not in the list yet, keeps its own.
class BugsKeyListForm : public BugsEntryForm {
public:
    BugsKeyListForm() { clistcursoralias = QStringLiteral("c_keys"); }
    void requery1tomany() override {
        rt::Cursor* keys = clistcursoralias.isEmpty() ? nullptr : datasession().cursor(clistcursoralias);
        rt::Cursor* bugs = datasession().cursor(QStringLiteral("v_Bugs"));
        if (!keys || !bugs || !keys->hasCurrentRow()) return;
        const QString key = keys->value(cprimarykeyfield).toString().trimmed();
        if (key.isEmpty() || bugs->value(QStringLiteral("cid")).toString().trimmed() == key) return;
        bugs->requery();
        bugs->locate([&](const rt::RowView& r) { return r.value(QStringLiteral("cid")).toString() == key; });
    }
};

// The housing layer's field validation stands in for a test class of its own: its method named
// after the view's first table refuses a section that says "bad".
class TestBugValidation : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE QString BUGS(const QString& alias) {
        rt::Cursor* c = rt::DataSession::current().cursor(alias);
        return c && c->value("section").toString().contains("bad") ? QStringLiteral("No bad bugs.")
                                                                   : QString();
    }
};

class ValidatedBugsForm : public BugsEntryForm {
protected:
    QString validationclass() const override { return QStringLiteral("TestBugValidation"); }
};

class EntryFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = makeBugs(dir.path());
        iniFile = dir.path() + QStringLiteral("/QV.ini");
        start();
        app->ini.set("DBC Locations - Local", "BUGS", rt::Value(dir.path() + "/"));
    }
    void TearDown() override { stop(); }

    // The program's run, started again on the same settings file.
    void start() { app = std::make_unique<FormsApp>(iniFile); }
    void stop() {
        closeAll();
        app.reset();
    }
    void restart() {
        stop();
        start();
    }
    static void closeAll() {
        while (CBaseForm* f = CBaseForm::activeform()) f->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the form through DoForm; the form now active.
    BugsEntryForm* open() {
        EXPECT_EQ(DoForm(QStringLiteral("BugsEntryForm")), QVariant(true));
        return dynamic_cast<BugsEntryForm*>(CBaseForm::activeform());
    }
    static ctoolbarbutton* button(CBaseForm* f, const char* name) {
        return f->toolbar() ? f->toolbar()->button(QString::fromLatin1(name)) : nullptr;
    }
    // Which of Top, Prior, Next, Bottom are enabled, as "TPNB" with "-" for a disabled one.
    static QString navigation(CBaseForm* f) {
        QString s;
        for (const char* n : {"cmdTop", "cmdPrior", "cmdNext", "cmdBottom"}) {
            ctoolbarbutton* b = button(f, n);
            s += b && b->isEnabled() ? QLatin1Char(n[3]) : QLatin1Char('-');
        }
        return s;
    }
    static rt::Cursor& bugs(CBaseForm* f) { return *f->datasession().cursor("v_Bugs"); }
    static QString title(CBaseForm* f) { return bugs(f).value("section").toString().trimmed(); }
    int click(CBaseForm* f, const char* name) {
        ctoolbarbutton* b = button(f, name);
        EXPECT_TRUE(b) << name;
        return b ? b->clickcode() : 1;
    }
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

    QTemporaryDir dir;
    QString file;
    QString iniFile;
    rt::ui::ScriptedUi ui;
    std::unique_ptr<FormsApp> app;
};

} // namespace bugstest
