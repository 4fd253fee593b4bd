// The help: its index of context ids and topics, the help window service, and F1.
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/ui/fakehelpservice.h"
#include "platform/ui/form.h"
#include "platform/ui/helpindex.h"
#include "platform/ui/helpshortcut.h"
#include "platform/ui/helpwindow.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/qthelpservice.h"

#include "support/paths.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The help folder of the run tree, as the program finds it.
QString helpFolder() { return rt::fs::resolve(QStringLiteral("HELP"), testpaths::runDir()); }

// The last part of the path only, without folder or fragment, so comparisons do not depend on
// where the run tree lies.
QString fileOf(const QUrl& url) { return url.fileName(); }

// Checks the real index in two steps: first that each listed id and topic leads to some page, then
// that the files behind those pages exist and hold their anchors.
TEST(HelpIndex, EveryContextIdAndTopicOfTheWizardsHasItsPage) {
    const rt::HelpIndex index = rt::HelpIndex::load(helpFolder());
    const qint64 ids[] = {
        156463090,  156463108,  156463143,  156528652,  156528826,  156528886,  156529006,
        156529026,  156659689,  156659690,  156659691,  156659699,  156659746,  156659747,
        157315073,  157315175,  157839358,  157839363,  157839372,  1578394357, 1578394359,
        1578394363, 1578394365, 1578394367, 1578394371, 1578394373, 1578394381, 1578394383,
        1578394402, 1578394404, 1578394406, 1578394410, 1578394424, 1578394450, 1578394452,
        1578394456, 1578394460, 1578394462, 1578394464, 1578394466, 1578394468, 1578394470,
        1578394472, 1578394474, 1578394476, 1578394478, 1578394480, 1578394484, 1578394486,
        1578394488};
    // Several ids may lead to one page, so a file can be listed and read more than once.
    QList<QUrl> pages;
    for (qint64 id : ids) {
        const QUrl page = index.pageForId(id);
        // EXPECT lets the loop go on, so one run reports all missing ids. The empty address is
        // still collected, and opening it then ends the test in the second step.
        EXPECT_FALSE(page.isEmpty()) << id;
        pages.append(page);
    }
    for (const char* topic : {"Locality Selection Screens", "Fatalities", "Motorcyle Fatalities",
                              "Usage Rates", "Initial Report", "Summary Report",
                              "Helmet Usage Savings Report", "Locale Summary"}) {
        const QUrl page = index.pageForTopic(QString::fromUtf8(topic));
        EXPECT_FALSE(page.isEmpty()) << topic;
        pages.append(page);
    }
    pages.append(index.contentsPage());
    // Every page is there and holds the anchor the index points at.
    for (const QUrl& page : pages) {
        QFile file(page.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toString().toStdString();
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("<title>")));
        // A fragment must match an id attribute written with double quotes: an index entry ending
        // in #x needs id="x" in its file. A page without a fragment needs only its title.
        if (page.hasFragment()) {
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(page.fragment())))
                << page.toString().toStdString();
        }
    }
    // An unknown id or topic gives an empty address and no error; the caller decides what to show
    // instead.
    EXPECT_TRUE(index.pageForId(42).isEmpty());
    EXPECT_TRUE(index.pageForTopic(QStringLiteral("No such topic")).isEmpty());
    // Topics are found whatever the case of their letters.
    EXPECT_EQ(fileOf(index.pageForTopic(QStringLiteral("summary REPORT"))),
              QStringLiteral("results.html"));
}

// The crash-cost and helmet-use wizards share the one-number fatalities page and its context ids:
// its help speaks of both, and the helmet-use wizard's topic still has a page of its own.
TEST(HelpIndex, TheSharedFatalityTotalPageSpeaksOfBothWizards) {
    const rt::HelpIndex index = rt::HelpIndex::load(helpFolder());
    // The ids may lead to different anchors, but the whole file is read, so both phrases may stand
    // anywhere in it.
    for (qint64 id : {1578394357LL, 1578394470LL, 1578394472LL}) {
        QFile file(index.pageForId(id).toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        const QString html = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(html.contains(QStringLiteral("crash-cost wizard"))) << id;
        EXPECT_TRUE(html.contains(QStringLiteral("helmet-use wizard"))) << id;
    }
    EXPECT_EQ(fileOf(index.pageForTopic(QStringLiteral("Motorcyle Fatalities"))),
              QStringLiteral("motorcycle-fatalities.html"));
}

TEST(HelpIndex, RefusesFaultyEntriesWithTheirLine) {
    struct Case { const char* text; int line; } cases[] = {
        {"contents = page.html\nid 5 = ../page.html\n", 2},
        {"contents = page.html\nid 5 = sub/page.html\n", 2},
        {"contents = page.html\ntopic A = missing.html\n", 2},
        {"contents = page.html\nid 5 = page.html\nid 5 = page.html\n", 3},
        {"contents = page.html\nid five = page.html\n", 2},
        {"contents = page.html\nchapter 1 = page.html\n", 2},
        {"contents = page.html\ntopic A = page.html\ntopic a = page.html\n", 3},
        {"id 5 = page.html\n", 2},
    };
    for (const auto& c : cases) {
        // A new folder for each case holds just page.html and the index, so a refusal can only
        // come from the entry under test.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        QFile page(dir.filePath("page.html"));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><title>P</title></html>");
        // Closing writes the page out before load looks for it.
        page.close();
        QFile index(dir.filePath("index.txt"));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(c.text);
        index.close();
        try {
            rt::HelpIndex::load(dir.path());
            // Reached only if load accepted the faulty index.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const rt::Error& e) {
            EXPECT_EQ(e.number(), rt::errc::SyntaxError) << c.text;
            EXPECT_TRUE(e.message().contains(QStringLiteral("line %1:").arg(c.line)))
                << c.text << " -> " << e.message().toStdString();
        }
    }
}

// Both kinds of request return whether a page was found. When none was, the contents page is shown
// all the same and the answer is false.
TEST(QtHelpService, OpensThePageOfAnIdOrTopicAndElseTheContents) {
    rt::QtHelpService help(rt::HelpIndex::load(helpFolder()));
    // The window is made by the first request, not with the service.
    EXPECT_EQ(help.window(), nullptr);
    EXPECT_TRUE(help.showContextId(1578394450));
    ASSERT_NE(help.window(), nullptr);
    EXPECT_TRUE(help.window()->isVisible());
    EXPECT_EQ(fileOf(help.window()->currentPage()), QStringLiteral("printing.html"));
    EXPECT_EQ(help.window()->windowTitle(), QStringLiteral("Printing"));
    EXPECT_TRUE(help.window()->pageText().contains(QStringLiteral("current printer")));

    // Kept to show that later requests turn the pages of this same window and open no second one.
    rt::HelpWindow* window = help.window();
    EXPECT_TRUE(help.showTopic(QStringLiteral("usage rates")));
    EXPECT_EQ(help.window(), window); // one window, reused
    EXPECT_EQ(fileOf(window->currentPage()), QStringLiteral("usage-rates.html"));

    EXPECT_FALSE(help.showContextId(1));
    EXPECT_EQ(fileOf(window->currentPage()), QStringLiteral("contents.html"));
    // Leaves the contents page first. Otherwise the check after the failed topic would pass on the
    // page still showing from the failed id.
    EXPECT_TRUE(help.showTopic(QStringLiteral("Summary Report")));
    EXPECT_FALSE(help.showTopic(QStringLiteral("Nothing of that name")));
    EXPECT_EQ(window->pageTitle(), QStringLiteral("QV Help"));
    // Again moves off the contents page, so that showContents has something to change.
    help.showContextId(156659747);
    help.showContents();
    EXPECT_EQ(fileOf(window->currentPage()), QStringLiteral("contents.html"));
}

// The help window opens beside the main window, wholly on the screen: to its right where there
// is room, else to its left, else against the screen's right edge (a maximised main window).
TEST(QtHelpService, OpensTheWindowBesideTheMainWindow) {
    struct Case {
        const char* what;
        QRect main;         // the main window's client area; empty: maximised
        const char* side;   // "right", "left" or "edge"
    };
    // In the first case the main window's client area ends at x 109 and leaves the right side
    // free. In the second it runs from 690 to 789, too far over for the help window to fit on its
    // right.
    const Case cases[] = {
        {"room on the right", QRect(10, 40, 100, 300), "right"},
        {"room on the left only", QRect(690, 40, 100, 300), "left"},
        {"maximised", QRect(), "edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ui::MainWindow main;
        if (c.main.isEmpty()) {
            main.maximize();
        } else {
            main.setGeometry(c.main);
            main.show();
        }
        // The frame is measured below, and its size is settled only once the window is on the
        // screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
        // A new service for each case, so that its window is opened and placed afresh beside this
        // main window.
        rt::QtHelpService help(rt::HelpIndex::load(helpFolder()));
        help.showContents();
        rt::HelpWindow* window = help.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QRect area = window->screen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QRect beside = main.frameGeometry();
        EXPECT_TRUE(area.contains(frame));
        // Beside a normal main window the tops line up; with a maximised one the help window
        // starts at the top of the usable screen.
        EXPECT_EQ(frame.top(), c.main.isEmpty() ? area.top() : beside.top());
        const std::string side = c.side;
        if (side == "right") {
            // QRect::right() is the last column inside the rectangle, left + width - 1. A frame at
            // 10 that is 100 wide ends at 109, so a neighbour that touches it without overlap
            // starts at 110.
            EXPECT_EQ(frame.left(), beside.right() + 1);
        }
        if (side == "left") {
            EXPECT_EQ(frame.right(), beside.left() - 1);
        }
        if (side == "edge") {
            EXPECT_EQ(frame.right(), area.right());
        }
        // Only the edge case may overlap, since a maximised main window leaves no free side.
        EXPECT_FALSE(side != "edge" && frame.intersects(beside)) << "it covers the main window";
    }
}

// Page help asked for (F1) while a modal form is open: the help window belongs to that form, so
// that the window system keeps it in front of it and the form's modality does not shut it off. It
// takes the focus and its keys, and shows whole on the screen with a title bar and a close box.
TEST(QtHelpService, PageHelpOverAModalFormStandsInFrontWithItsFrameAndWorks) {
    rt::ui::MainWindow main;
    main.setGeometry(0, 0, 600, 400);
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    rt::QtHelpService help(rt::HelpIndex::load(helpFolder()));
    // Qt::Dialog makes the form a window of its own although it has a parent; without it the form
    // would be drawn inside the main window.
    QWidget form(&main, Qt::Dialog);
    auto* layout = new QVBoxLayout(&form);
    auto* print = new QPushButton(QStringLiteral("Print ?"), &form);
    layout->addWidget(print);
    rt::setHelpContextId(print, 1578394450);
    rt::installHelpShortcut(&form, help);
    bool checked = false;
    // Queued before runModal, which blocks, so these steps run inside the form's modal loop.
    QTimer::singleShot(0, &form, [&] {
        form.activateWindow();
        // These checks must be EXPECT and not ASSERT: an ASSERT would return from the lambda
        // before form.close(), and runModal would go on waiting.
        EXPECT_TRUE(QTest::qWaitFor([&] { return form.isActiveWindow(); }));
        print->setFocus();
        QTest::keyClick(print, Qt::Key_F1);
        rt::HelpWindow* window = help.window();
        // Tells the code after the loop that the steps ran and that F1 brought up a window. The
        // outer EXPECT_TRUE would otherwise have nothing to go by.
        checked = window != nullptr;
        if (window) {
            EXPECT_EQ(fileOf(window->currentPage()), QStringLiteral("printing.html"));
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            EXPECT_EQ(window->windowHandle()->transientParent(), form.windowHandle());
            // A dialog: a plain window is not kept above its owner by the window systems.
            EXPECT_EQ(window->windowType(), Qt::Dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            const Qt::WindowFlags flags = window->windowFlags();
            EXPECT_TRUE(flags & Qt::WindowTitleHint);
            EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
            EXPECT_FALSE(flags & Qt::FramelessWindowHint);
            EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
            // Esc, pressed in the help window as the window system hands it a key, closes it.
            QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
            EXPECT_FALSE(window->isVisible());
        }
        // Stands outside the if because it ends runModal, whether or not a help window came up.
        form.close();
    });
    rt::ui::runModal(&form);
    EXPECT_TRUE(checked) << "F1 opened no help window";
}

// Alt+Left goes back to the page before, the title with it; Esc closes the window, wherever the
// focus is in it.
TEST(HelpWindow, AltLeftGoesBackAndEscCloses) {
    rt::HelpWindow window(helpFolder());
    window.showPage(QUrl::fromLocalFile(helpFolder() + QStringLiteral("/contents.html")));
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* browser = window.findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    // Stands in for a click on a link. The address is relative, so the window itself has to find
    // the page in the help folder.
    emit browser->anchorClicked(QUrl(QStringLiteral("usage-rates.html")));
    ASSERT_EQ(fileOf(window.currentPage()), QStringLiteral("usage-rates.html"));
    // Kept to show that going back really changed the title, and that both pages did not simply
    // share one.
    const QString usageTitle = window.windowTitle();
    browser->setFocus();
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(fileOf(window.currentPage()), QStringLiteral("contents.html"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("QV Help"));
    EXPECT_NE(usageTitle, window.windowTitle());
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier); // nothing before the first page
    EXPECT_EQ(fileOf(window.currentPage()), QStringLiteral("contents.html"));
    // Takes the focus out of the browser, so that Esc is tried with the focus elsewhere in the
    // window.
    window.setFocus();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

TEST(HelpWindow, FollowsLinksOnlyWithinTheHelpFolder) {
    rt::HelpWindow window(helpFolder());
    window.showPage(QUrl::fromLocalFile(helpFolder() + QStringLiteral("/contents.html")));
    auto* browser = window.findChild<QTextBrowser*>();
    ASSERT_TRUE(browser);
    // A permitted link first: it shows that links are followed at all, and gives the refused ones
    // a page other than the contents to stay on.
    emit browser->anchorClicked(QUrl(QStringLiteral("usage-rates.html")));
    EXPECT_EQ(fileOf(window.currentPage()), QStringLiteral("usage-rates.html"));
    // One address climbs out of the folder, one names a local file elsewhere, one is on the web
    // and one lies in a subfolder. Each must leave the current page as it is.
    for (const char* out : {"../../CMakeCache.txt", "file:///etc/passwd", "https://example.com/",
                            "sub/page.html"}) {
        emit browser->anchorClicked(QUrl(QString::fromUtf8(out)));
        EXPECT_EQ(fileOf(window.currentPage()), QStringLiteral("usage-rates.html")) << out;
    }
}

// A form with three depths of context id: print has its own, rate has none but sits in a group
// that has one, and other has none up to the form. The fake service records the requests as text
// and opens no window.
class HelpKey : public ::testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        auto* group = new QWidget(&form);
        auto* groupLayout = new QVBoxLayout(group);
        print = new QPushButton(QStringLiteral("Print ?"), group);
        rate = new QLineEdit(group);
        other = new QLineEdit(&form);
        groupLayout->addWidget(print);
        groupLayout->addWidget(rate);
        layout->addWidget(group);
        layout->addWidget(other);
        rt::setHelpContextId(print, 1578394450);
        rt::setHelpContextId(group, 157315175);
        rt::installHelpShortcut(&form, help);
        form.show();
        form.activateWindow();
        // The tests move the focus with setFocus, which takes effect only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    QWidget form;
    QPushButton* print = nullptr;
    QLineEdit* rate = nullptr;
    QLineEdit* other = nullptr;
    rt::FakeHelpService help;
};

// The search starts at the focused control and goes up through its parents to the first id. If
// there is none, the contents are asked for.
TEST_F(HelpKey, F1AsksForTheFocusedControlsContextId) {
    print->setFocus();
    QTest::keyClick(print, Qt::Key_F1);
    rate->setFocus(); // no id of its own: its container's
    QTest::keyClick(rate, Qt::Key_F1);
    other->setFocus(); // no id anywhere up to the form
    QTest::keyClick(other, Qt::Key_F1);
    // Set after the shortcut was installed, and the next F1 already uses it: ids are looked up
    // when the key is pressed.
    rt::setHelpContextId(&form, 1578394410);
    QTest::keyClick(other, Qt::Key_F1);
    EXPECT_EQ(help.requests(), QStringList({"id 1578394450", "id 157315175", "contents",
                                            "id 1578394410"}));
}

} // namespace
