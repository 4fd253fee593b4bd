// Page Up and Page Down on a record form turn the pages of the page frame the form names, from
// whatever control has the focus, except from a grid, which keeps them for its rows.
#include "forms/entry/bugsentryform.h"

#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/ctextbox.h"

#include <QApplication>
#include <QTest>

using namespace bugstest;

namespace {

class PageKeys : public EntryFormTest {
protected:
    // A form with a page frame of three pages named "pgfBugs" and, beside it, a text box, a list
    // box of ten rows and a grid; "form" is the form itself with the focus on no control.
    void SetUp() override {
        EntryFormTest::SetUp();
        f = open();
        ASSERT_TRUE(f);
        pages = new cpageframe(f);
        pages->setObjectName(QStringLiteral("pgfBugs"));
        pages->setPageCount(3);
        pages->setGeometry(0, 0, 150, 100);
        text = new ctextbox(f);
        list = new clistbox(f);
        for (int i = 1; i <= 10; ++i) list->addItem(QString::number(i));
        list->setCurrentRow(0);
        grid = new cgrid(f);
        for (QWidget* w : {static_cast<QWidget*>(pages), static_cast<QWidget*>(text),
                           static_cast<QWidget*>(list), static_cast<QWidget*>(grid)})
            w->show();
        f->cpagename = QStringLiteral("pgfBugs");
        QApplication::setActiveWindow(f);
    }

    QWidget* control(const char* name) const {
        const QString n = QString::fromLatin1(name);
        if (n == "text") return text;
        if (n == "list") return list;
        if (n == "form") return f;
        return grid;
    }

    BugsEntryForm* f = nullptr;
    cpageframe* pages = nullptr;
    ctextbox* text = nullptr;
    clistbox* list = nullptr;
    cgrid* grid = nullptr;
};

} // namespace

TEST_F(PageKeys, TurnThePagesFromAnyControlButAGrid) {
    struct Case {
        const char* focused;
        const char* frame; // cpagename
        int from;          // page showing before, from 0
        Qt::Key key;
        int to;
    } const cases[] = {
        {"text", "pgfBugs", 0, Qt::Key_PageDown, 1},
        {"text", "pgfBugs", 1, Qt::Key_PageDown, 2},
        {"text", "pgfBugs", 2, Qt::Key_PageDown, 2}, // the last page stays
        {"text", "pgfBugs", 2, Qt::Key_PageUp, 1},
        {"text", "pgfBugs", 0, Qt::Key_PageUp, 0},   // the first page stays
        {"list", "pgfBugs", 0, Qt::Key_PageDown, 1}, // a list box is no grid
        {"list", "pgfBugs", 1, Qt::Key_PageUp, 0},
        {"grid", "pgfBugs", 0, Qt::Key_PageDown, 0},
        {"grid", "pgfBugs", 1, Qt::Key_PageUp, 1},
        {"form", "pgfBugs", 0, Qt::Key_PageDown, 0},  // no control has the focus
        {"text", "", 0, Qt::Key_PageDown, 0},         // the form names no page frame
        {"text", "pgfNone", 0, Qt::Key_PageDown, 0},  // nor one that exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focused) + " " + c.frame + " " + std::to_string(c.from) +
                     (c.key == Qt::Key_PageDown ? " down" : " up"));
        f->cpagename = QString::fromLatin1(c.frame);
        pages->setCurrentIndex(c.from);
        QWidget* w = control(c.focused);
        w->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QTest::keyClick(w, c.key);
        EXPECT_EQ(pages->currentIndex(), c.to);
    }
}
