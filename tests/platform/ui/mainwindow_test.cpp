// The main window maximised and restored: its frame, title bar included, stays on the screen.
#include "platform/ui/mainwindow.h"

#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

std::string text(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

TEST(MainWindowRestore, TheRestoredWindowKeepsItsTitleBarOnTheScreen) {
    struct Case {
        const char* what;
        std::function<void(rt::ui::MainWindow&, const QRect& area)> maximise;
    };
    const Case cases[] = {
        {"maximised by the program", [](rt::ui::MainWindow& w, const QRect&) { w.maximize(); }},
        // A window that was given the whole free area as its client area, title bar above it.
        {"restored to a size as large as the screen",
         [](rt::ui::MainWindow& w, const QRect& area) {
             w.setGeometry(area);
             w.showMaximized();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rt::ui::MainWindow window;
        const QRect area = window.screen()->availableGeometry();
        c.maximise(window, area);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(window.isMaximized());
        window.showNormal();
        QTest::qWait(50);
        EXPECT_FALSE(window.isMaximized());
        EXPECT_TRUE(area.contains(window.frameGeometry()))
            << text(window.frameGeometry()) << " not within " << text(area);
        EXPECT_GT(window.frameGeometry().top(), area.top() - 1);
        EXPECT_GT(window.width(), area.width() / 2); // still a large window, not a small one
    }
}

} // namespace
