// Every form the main menu and the main toolbar reach, opened the way the user opens it on the
// main window at its full size, on the offscreen platform with a screen of the smallest common
// desktop, 1024 x 768 (screen.json, named by the build): each shows wholly on the screen, at least
// at its size hint, with every control it shows inside it and of some size. A wizard's
// directions are reached too.
#include "analysis/aqvwizardform.h"
#include "core/app/capplication.h"
#include "forms/cbaseform.h"
#include "menus/qvmenu.h"
#include "platform/report/fakeprinterdialog.h"
#include "platform/ui/keyboardbuffer.h"
#include "support/appfixture.h"
#include "support/qt_print.h"
#include "support/shownparts.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

QString rectText(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString nameOf(const QWidget* w) {
    const QString cls = QString::fromLatin1(w->metaObject()->className());
    return w->objectName().isEmpty() ? cls : cls + QLatin1Char(' ') + w->objectName();
}

struct EveryForm : AppFixture {
    QStringList reached; // "how it was reached: window class"
    QStringList faults;
    rt::FakePrinterDialog printerDialog; // the printer set-up answers "cancel"
    rt::PrinterDialog* oldDialog = nullptr;

    void SetUp() override {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        oldDialog = rt::installPrinterDialog(&printerDialog);
        QVMENU();
        goApp->showtoolbar();
        window->maximize();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->screen()->size(), QSize(1024, 768)) << "the test's screen was not set up";
    }
    void TearDown() override {
        rt::installPrinterDialog(oldDialog);
        rt::ui::KeyboardBuffer::instance().clear();
        AppFixture::TearDown();
    }

    static QList<QWidget*> shownWindows() {
        QList<QWidget*> shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip)
                shown << w;
        return shown;
    }
    static QWidget* newWindow(const QList<QWidget*>& before) {
        for (QWidget* w : shownWindows())
            if (!before.contains(w)) return w;
        return nullptr;
    }

    void check(const QString& via, QWidget* w) {
        const QString who = via + QStringLiteral(": ") + nameOf(w);
        const QRect area = w->screen()->availableGeometry();
        if (!area.contains(w->frameGeometry()))
            faults << who + QStringLiteral(" frame ") + rectText(w->frameGeometry()) + QStringLiteral(" off the screen ") +
                          rectText(area);
        const QSize hint = w->sizeHint();
        if (hint.isValid() && (w->width() < hint.width() || w->height() < hint.height()))
            faults << who + QStringLiteral(" %1x%2 below its size hint %3x%4")
                                .arg(w->width()).arg(w->height()).arg(hint.width()).arg(hint.height());
        for (const QWidget* c : shownparts::shownControls(w)) {
            // The focus marker's clear border may reach past its container; its own test sees
            // that its arrow covers nothing and stands inside.
            if (c->objectName() == QLatin1String("imgCursor")) continue;
            const QRect shown = shownparts::shownPart(c, w);
            if (shown.isEmpty() || !w->rect().contains(shown))
                faults << who + QStringLiteral(" shows ") + nameOf(c) + QStringLiteral(" at ") + rectText(shown) +
                              QStringLiteral(" in ") + rectText(w->rect());
        }
    }

    static void closeWindow(QWidget* w) {
        if (auto* form = qobject_cast<CBaseForm*>(w)) form->release();
        else w->close();
    }

    void handle(const QString& via, QWidget* w) {
        (void)QTest::qWaitForWindowExposed(w);
        QCoreApplication::processEvents();
        reached << via + QStringLiteral(": ") + QString::fromLatin1(w->metaObject()->className());
        check(via, w);
        if (auto* wizard = qobject_cast<aqvwizardform*>(w); wizard && !wizard->cmdDirections->isHidden())
            reach(via + QStringLiteral(" > Directions"), [wizard] { wizard->cmdDirections->click(); });
        const QPointer<QWidget> alive(w);
        closeWindow(w);
        if (alive && alive->isVisible()) faults << via + QStringLiteral(": did not close");
    }

    // Runs `open`, and checks and closes the window it opens, modal (found while it runs) or not.
    void reach(const QString& via, const std::function<void()>& open) {
        const QList<QWidget*> before = shownWindows();
        bool handled = false;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (handled) return;
            if (QWidget* w = newWindow(before)) {
                handled = true;
                poll.stop();
                handle(via, w);
            }
        });
        poll.start();
        open();
        QCoreApplication::processEvents();
        poll.stop();
        if (!handled)
            if (QWidget* w = newWindow(before)) handle(via, w);
        rt::ui::KeyboardBuffer::instance().clear(); // a login given up asks for the exit
    }

    static QString promptOf(const QAction* a) { return a->text().remove(QLatin1Char('&')); }

    // The bars of a menu and its submenus, each as the prompts that lead to it.
    static void collectBars(const QStringList& path, QMenu* menu, QList<QStringList>& bars) {
        emit menu->aboutToShow(); // what the menu offers is decided as it opens
        for (QAction* a : menu->actions()) {
            if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
            const QStringList to = path + QStringList{promptOf(a)};
            if (a->menu()) collectBars(to, a->menu(), bars);
            else bars << to;
        }
    }
    // The bar those prompts lead to on the menu as it is now (a login builds it anew).
    QAction* barOf(const QStringList& path) const {
        QList<QAction*> actions = window->menuBar()->actions();
        QAction* found = nullptr;
        for (const QString& prompt : path) {
            found = nullptr;
            for (QAction* a : std::as_const(actions))
                if (promptOf(a) == prompt) found = a;
            if (!found) return nullptr;
            if (QMenu* menu = found->menu()) {
                emit menu->aboutToShow();
                actions = menu->actions();
            }
        }
        return found;
    }
    void walkMenu() {
        QList<QStringList> bars;
        for (QAction* pad : window->menuBar()->actions())
            if (pad->menu() && pad->isVisible()) collectBars({promptOf(pad)}, pad->menu(), bars);
        for (const QStringList& path : std::as_const(bars)) {
            if (path.last().startsWith(QLatin1String("Exit"))) continue; // it ends the run
            QAction* bar = barOf(path);
            if (!bar) {
                faults << path.join(QStringLiteral(" > ")) + QStringLiteral(": gone from the menu");
                continue;
            }
            reach(path.join(QStringLiteral(" > ")), [bar] { bar->trigger(); });
        }
    }
};

TEST_F(EveryForm, EachFormOfTheMenuAndToolbarShowsWhollyWithAllItsControls) {
    walkMenu();
    auto* bar = qobject_cast<QWidget*>(goApp->oMainToolbar.data());
    ASSERT_TRUE(bar);
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (button->isHidden() || !button->isEnabled() || button->toolTip() == QLatin1String("Exit")) continue;
        reach(QStringLiteral("Toolbar > ") + button->toolTip(), [button] { QTest::mouseClick(button, Qt::LeftButton); });
    }
    const QStringList expected = {
        "File > Login: PasswordForm",
        "File > Change Login Password: ChangePasswordEntryForm",
        "File > System Setup > User Preferences: UserPreferenceForm",
        "File > System Setup > Data Entry Setup: cDefaultSetupForm",
        "File > System Setup > Setup Global Options: JexGlobalSettingForm",
        "Edit > Find...: QInputDialog",
        "Edit > Find Again: QInputDialog",
        "Edit > Replace...: QInputDialog",
        "Modules > Velkar: VelkarForm",
        "Modules > Velkar > Directions: VelkarAboutForm",
        "Modules > Drumsey: DrumseyForm",
        "Modules > Drumsey > Directions: DrumseyAboutForm",
        "Help > Contents: rt::HelpWindow",
        "Toolbar > Velkar: VelkarForm",
        "Toolbar > Velkar > Directions: VelkarAboutForm",
        "Toolbar > Drumsey: DrumseyForm",
        "Toolbar > Drumsey > Directions: DrumseyAboutForm",
    };
    EXPECT_EQ(reached, expected);
    EXPECT_EQ(faults, QStringList()) << faults.join(QLatin1Char('\n')).toStdString();
}

} // namespace
