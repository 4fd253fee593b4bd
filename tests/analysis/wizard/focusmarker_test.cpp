// The red focus marker on the program's wizard pages, as the user moves the focus with Tab, the
// arrow keys and the mouse: it points at the control (the option) that has the focus, and covers
// nothing else the page shows.
#include "pagefixture.h"

#include "analysis/selectionscontrol.h"
#include "controls/aselectedobjcursor.h"
#include "support/qt_print.h"
#include "support/shownparts.h"

#include <QApplication>
#include <QImage>
#include <QLabel>

using namespace wizardtest;

namespace {

// The control of the wizards' control layer that holds the focus (an option group for its
// options); null when the focus is elsewhere.
QWidget* focusedControl() {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    if (auto* group = qobject_cast<coptiongroup*>(focus->parentWidget())) return group;
    return dynamic_cast<SelectionsControl*>(focus) && !qobject_cast<cwizardpage*>(focus) ? focus : nullptr;
}

// Where the marker's arrow stands in the window: the part of its picture that is not clear.
QRect arrowOf(const QLabel& marker, const QWidget& window) {
    const QImage picture = marker.pixmap().toImage().scaled(marker.size()).convertToFormat(QImage::Format_ARGB32);
    QRect arrow;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) > 0) arrow |= QRect(x, y, 1, 1);
    return arrow.translated(marker.mapTo(&window, QPoint(0, 0)));
}

struct FocusMarker : PageFixture {
    void SetUp() override {
        PageFixture::SetUp();
        QVMENU();
    }
    QStringList faults;
    int checked = 0;

    // Where the marker stands for the focus now, each fault as a line naming the page and control.
    void checkMarker(analysiswizardform& w, const QString& where) {
        QCoreApplication::processEvents();
        QWidget* control = focusedControl();
        if (!control) return;
        ++checked;
        QWidget* focus = QApplication::focusWidget();
        const QString who = where + QStringLiteral(" ") + control->objectName() +
                            (focus != control ? QStringLiteral("/") + focus->objectName() : QString());
        auto* marker = w.findChild<aselectedobjcursor*>(QStringLiteral("imgCursor"));
        if (!marker || !marker->isVisible()) {
            faults << who + QStringLiteral(": no marker");
            return;
        }
        const QRect at = arrowOf(*marker, w);
        const int middle = focus->mapTo(&w, focus->rect().center()).y();
        if (std::abs(at.center().y() - middle) > 1)
            faults << who + QStringLiteral(": marker at y %1, the focus at %2").arg(at.center().y()).arg(middle);
        const QRect box(control->mapTo(&w, QPoint(0, 0)), control->size());
        if (std::abs(at.right() + 1 - box.left()) > 3 && std::abs(at.left() - 1 - box.right()) > 3)
            faults << who + QStringLiteral(": marker at x %1, not beside the control").arg(at.left());
        for (const QWidget* c : shownparts::shownControls(&w)) {
            if (c == marker || c == control || control->isAncestorOf(c)) continue;
            // A picture is what the controls stand on.
            if (const auto* l = qobject_cast<const QLabel*>(c); l && l->text().isEmpty()) continue;
            if (shownparts::shownPart(c, &w).intersects(at))
                faults << who + QStringLiteral(": marker over ") + c->objectName();
        }
    }

    // Tab from control to control round the page, the marker checked at each.
    void tabRound(analysiswizardform& w, const QString& page) {
        QList<QWidget*> seen;
        for (int i = 0; i < 40; ++i) {
            press(w, Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (!focus || seen.contains(focus)) break;
            seen << focus;
            checkMarker(w, page);
        }
    }
};

TEST_F(FocusMarker, PointsAtTheFocusedControlAndCoversNothingOnEveryPage) {
    openvelkar([&](analysiswizardform& w) {
        tabRound(w, "welcome");
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        tabRound(w, "states");
        next(w);
        fatalitiespage& f = on<fatalitiespage>(w);
        tabRound(w, "fatalities");
        // The options of a group, by the mouse and by the arrow keys.
        for (int option : {2, 1, 3}) {
            choose(*f.opgDistribution, option);
            checkMarker(w, QStringLiteral("fatalities option %1").arg(option));
        }
        choose(*f.opgDistribution, 1);
        press(w, Qt::Key_Down);
        checkMarker(w, "fatalities option 1, Down");
        choose(*f.opgDistribution, 1);
        next(w);
        tabRound(w, "injuries");
        next(w);
        tabRound(w, "usage rates");
        next(w);
        tabRound(w, "costs");
        closeAll(w);
    });
    EXPECT_GE(checked, 15); // the walk reached the pages' controls
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

TEST_F(FocusMarker, PointsAtTheFocusedControlAndCoversNothingOnTheCrashCostPages) {
    opendrumsey([&](analysiswizardform& w) {
        next(w);
        stateselectionpage& s = on<stateselectionpage>(w);
        pick(*s.cntSingleStateMoverList, {"Ohio"});
        tabRound(w, "states");
        for (const char* page : {"fatalities", "property damage", "injuries", "costs"}) {
            next(w);
            tabRound(w, page);
        }
        closeAll(w);
    });
    EXPECT_GE(checked, 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

} // namespace
