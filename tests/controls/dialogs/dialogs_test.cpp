// The about and support dialogs and the plain modal dialog base, opened by name as the program
// opens them.
#include "controls/aboutform.h"
#include "controls/housingcontrols.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/profile/profile.h"
#include "support/appfixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Runs each test over a configuration folder of its own. A dialog opened by name is modal, so a
// test hands its clicks and checks to open() as a script, which runs while the dialog is up.
struct Dialogs : AppFixture {
    QTemporaryDir config;
    void SetUp() override {
        // The folder is set before the base fixture starts, so settings read during the start
        // already come from it. TearDown goes the other way round and gives the folder back last.
        rt::profile::setConfigFolder(config.path());
        AppFixture::SetUp();
    }
    void TearDown() override {
        AppFixture::TearDown();
        rt::profile::setConfigFolder(QString());
    }
    // Opens the dialog by name and runs `script` on it once it is shown.
    template <class F>
    void open(const char* cls, const std::function<void(F&)>& script) {
        bool ran = false;
        // DoForm does not return until the dialog closes, so the script is queued first and the
        // dialog's own event loop runs it. The script must therefore close the dialog itself.
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<F*>(w); f && f->isVisible()) {
                    ran = true;
                    script(*f);
                    // Stops at the first match: the script may have closed the dialog, and the
                    // list being walked was taken before that.
                    return;
                }
        });
        DoForm(cls);
        EXPECT_TRUE(ran) << cls;
    }
};

TEST_F(Dialogs, TheAboutDialogShowsTheProgramAndOffersSystemInfoOnlyWhereItIs) {
    open<aboutform>("aboutform", [&](aboutform& f) {
        EXPECT_EQ(f.windowTitle(), "About QV Traffic Safety Benefits");
        EXPECT_EQ(f.txtVersion->value().toString(), qobject_cast<happlication*>(goApp)->cexeversion);
        EXPECT_EQ(f.txtDBCVersion->value().toString(), "1.6");
        EXPECT_TRUE(f.edtconnstr->value().toString().startsWith("Local data: "));
        EXPECT_TRUE(f.edtDescription->value().toString().contains("Drumsey"));
        EXPECT_FALSE(f.cmdSystemInfo->isVisible()); // nothing in WIN.INI
        f.cmdOK->click();
    });
    // A folder without the program: still hidden; with it: shown, and started when clicked.
    QTemporaryDir tools;
    rt::profile::writeString(rt::profile::mainSettingsFile(), "MICROSOFT SYSTEM INFO", "MSINFO", tools.path());
    open<aboutform>("aboutform", [&](aboutform& f) {
        EXPECT_FALSE(f.cmdSystemInfo->isVisible());
        f.cmdOK->click();
    });
    // An empty file is enough, because the button depends on the file being there and the scripted
    // programs only note what was started.
    QFile program(tools.path() + "/MSINFO.EXE");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    open<aboutform>("aboutform", [&](aboutform& f) {
        EXPECT_TRUE(f.cmdSystemInfo->isVisible());
        f.cmdSystemInfo->click();
        f.cmdOK->click();
    });
    ASSERT_EQ(ui.programs.started().size(), 1);
    // The noted name is resolved to a real path first, so the comparison does not depend on how
    // the program spelled it.
    EXPECT_EQ(rt::fs::resolve(ui.programs.started().first()), program.fileName());
}

TEST_F(Dialogs, TechnicalSupportOpensFromTheAboutDialog) {
    QString notice, caption;
    bool tollFree = true;
    open<aboutform>("aboutform", [&](aboutform& f) {
        // The support dialog is modal inside the about dialog, so its script has to be queued
        // before the click that opens it. Only after cmdOk closes it does that click return and
        // the about dialog get its own OK.
        QTimer::singleShot(0, qApp, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<MessageModalForm*>(w); s && s->isVisible()) {
                    caption = s->windowTitle();
                    notice = s->edtdesc->value().toString();
                    // Read while the dialog is open, since every child of a closed dialog counts
                    // as invisible. tollFree starts as true so that a script that never ran fails
                    // the test.
                    tollFree = s->findChild<QLabel*>("lblName1")->isVisible();
                    s->cmdOk->click();
                }
        });
        f.Acommandbutton1->click();
        f.cmdOK->click();
    });
    EXPECT_EQ(caption, "Technical Support");
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_FALSE(tollFree);
}

TEST_F(Dialogs, ThePlainModalDialogClosesOnEscAndClose) {
    for (bool esc : {true, false}) {
        SCOPED_TRACE(esc ? "Esc" : "Close");
        bool closed = false;
        open<cTarvoModalForm>("cTarvoModalForm", [&](cTarvoModalForm& f) {
            EXPECT_EQ(f.windowTitle(), "Tarvo form");
            if (esc) QTest::keyClick(f.cmdClose, Qt::Key_Escape);
            else f.cmdClose->click();
            // Taken inside the script, straight after the key or click, while the reference to the
            // dialog still holds.
            closed = !f.isVisible();
        });
        EXPECT_TRUE(closed);
    }
}

} // namespace
