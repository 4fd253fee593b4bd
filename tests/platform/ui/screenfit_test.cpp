// Windows wholly on the screen at a size that shows what they hold: the placing rule, and the
// form runner's modal windows as they are shown.
#include "platform/ui/form.h"
#include "platform/ui/screenfit.h"

#include "support/qt_print.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(ScreenFit, AFrameIsPushedBackAndShrunkToLieWhollyOnTheArea) {
    const QRect area(0, 0, 1400, 1000);
    const QMargins margins(4, 24, 4, 4);
    const struct {
        const char* what;
        QRect frame;
        QRect placed;
    } cases[] = {
        {"inside: kept", QRect(100, 100, 400, 300), QRect(100, 100, 400, 300)},
        {"past the right edge", QRect(1200, 100, 400, 300), QRect(1000, 100, 400, 300)},
        {"past the bottom", QRect(100, 900, 400, 300), QRect(100, 700, 400, 300)},
        {"above and left of it", QRect(-50, -30, 400, 300), QRect(0, 0, 400, 300)},
        {"wider than the area", QRect(300, 10, 1600, 300), QRect(0, 10, 1400, 300)},
        {"taller than the area", QRect(10, 300, 400, 1200), QRect(10, 0, 400, 1000)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::ui::wholeWithin(c.frame, margins, area), c.placed) << c.what;
}

// A window shrinks no further than it needs (its size hint, or its whole size without one); one
// that needs more than the area stands at its top left corner.
TEST(ScreenFit, AFrameShrinksNoFurtherThanTheWindowNeeds) {
    const QRect area(0, 0, 1400, 1000);
    const QMargins margins(4, 24, 4, 4);
    const struct {
        const char* what;
        QRect frame;
        QSize least;
        QRect placed;
    } cases[] = {
        {"needs less than the area", QRect(300, 10, 1600, 300), QSize(1000, 200), QRect(0, 10, 1400, 300)},
        {"needs more than the area", QRect(300, 10, 1600, 300), QSize(1500, 200), QRect(0, 10, 1508, 300)},
        {"needs all of its size", QRect(300, 400, 1600, 1200), QSize(1592, 1172), QRect(0, 0, 1600, 1200)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::ui::wholeWithin(c.frame, margins, area, c.least), c.placed) << c.what;
}

// A window the form runner shows modally, as a form of the program that set a fixed size before
// its layout was done (the login form at 100 x 30 whose controls need 231 x 120).
struct Shown {
    QSize size, hint;
    QRect frame, area;
    bool labelWhole = false;
};

Shown showModal(const std::function<void(QWidget&)>& prepare) {
    QWidget window(nullptr, Qt::Dialog);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QStringLiteral("A text much wider than a hundred pixels, to be read whole"), &window);
    layout->addWidget(label);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
    prepare(window);
    Shown seen;
    // Seen once the window system has framed the window and the runner has had its look.
    QTimer::singleShot(300, &window, [&] {
        seen.size = window.size();
        seen.hint = window.sizeHint();
        seen.frame = window.frameGeometry();
        seen.area = window.screen()->availableGeometry();
        seen.labelWhole = window.rect().contains(QRect(label->mapTo(&window, QPoint()), label->sizeHint()));
        window.close();
    });
    rt::ui::runModal(&window);
    return seen;
}

TEST(ScreenFit, AModalFormShowsAtLeastAtItsSizeHintWhollyOnTheScreen) {
    const struct {
        const char* what;
        std::function<void(QWidget&)> prepare;
    } cases[] = {
        {"fixed at 100 x 30", [](QWidget& w) { w.setFixedSize(100, 30); }},
        {"never sized", [](QWidget&) {}},
        {"placed past the right edge",
         [](QWidget& w) { w.move(w.screen()->availableGeometry().right() - 20, 40); }},
        {"placed below the screen",
         [](QWidget& w) { w.move(40, w.screen()->availableGeometry().bottom() + 100); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Shown seen = showModal(c.prepare);
        ASSERT_TRUE(seen.hint.isValid());
        EXPECT_GE(seen.size.width(), seen.hint.width());
        EXPECT_GE(seen.size.height(), seen.hint.height());
        EXPECT_TRUE(seen.labelWhole);
        EXPECT_TRUE(seen.area.contains(seen.frame)) << seen.frame.x() << "," << seen.frame.y();
    }
}

TEST(ScreenFit, AFormLargerThanTheScreenShrinksToItsFreeArea) {
    const Shown seen = showModal([](QWidget& w) {
        const QSize screen = w.screen()->availableGeometry().size();
        w.resize(screen.width() + 300, screen.height() + 200);
    });
    EXPECT_TRUE(seen.area.contains(seen.frame));
    EXPECT_EQ(seen.frame.top(), seen.area.top());
}

} // namespace
