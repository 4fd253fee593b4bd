/*
 * Builds a small tree of widgets and checks which object a dotted path leads to. The fixture makes
 * the tree; a test passes a path together with a context of the current object, the form and a
 * lookup for other names, and compares the result by pointer. A path that cannot be followed to
 * its end gives null, not an error.
 */
#include "platform/object/objectpath.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A form holding a container with a text box and a button, and a page frame with a page.
class ObjectPathTest : public ::testing::Test {
protected:
    ObjectPathTest() {
        form.setObjectName("frmEntry");
        cnt = make("cntDates", &form);
        txt = make("txtValue1", cnt);
        cmd = make("cmdPick", cnt);
        pgf = make("pgfPages", &form);
        page = make("Page1", pgf);
        app.setObjectName("goApp");
        tools = new QObject(&app);
        tools->setObjectName("oPathTools");
    }
    // The cast is unchecked, so the parent must be a widget. It then owns the child, which is why
    // the fixture deletes nothing itself.
    static QObject* make(const char* name, QObject* parent) {
        auto* o = new QWidget(static_cast<QWidget*>(parent));
        o->setObjectName(name);
        return o;
    }
    QWidget form;
    QObject app;
    QObject *cnt, *txt, *cmd, *pgf, *page, *tools;
};

TEST_F(ObjectPathTest, FollowsPathsFromThisAndThisform) {
    // The lookup does its own case folding and answers null for other names, which makes
    // "txtValue1" fail as a first step although such an object exists.
    const rt::ObjectPathContext ctx{cmd, &form, [this](const QString& n) {
                                        return n.compare("goapp", Qt::CaseInsensitive) == 0 ? &app : nullptr;
                                    }};
    struct Case {
        const char* path;
        QObject* expected;
    } cases[] = {
        {"this.Parent.txtValue1", txt},
        {"THIS.PARENT.TXTVALUE1", txt},
        {"this", cmd},
        {"THISFORM.pgf pages", nullptr},
        {"THISFORM.pgfPages.page1", page},
        {" thisform . cntDates . cmdPick ", cmd},
        {"this.parent.parent", &form},
        {"this.Parent.Parent.Parent", nullptr}, // the form has no parent
        {"this.parent.nothere", nullptr},
        {"this..txtValue1", nullptr},
        {"this.Parent.", nullptr},
        {"", nullptr},
        {"goApp.oPathTools", tools},
        {"txtValue1", nullptr}, // a path begins at THIS, THISFORM or a known name
    };
    for (const auto& c : cases)
        EXPECT_EQ(rt::resolvePath(c.path, ctx), c.expected) << c.path;
}

TEST_F(ObjectPathTest, WithoutKnownNamesOnlyThisAndThisformStart) {
    EXPECT_EQ(rt::resolvePath("goApp.oPathTools", {cmd, &form, {}}), nullptr);
    // A null form fails THISFORM even though the current object is set, and the next line shows
    // the reverse for THIS.
    EXPECT_EQ(rt::resolvePath("thisform.cntDates", {cmd, nullptr, {}}), nullptr);
    EXPECT_EQ(rt::resolvePath("this.parent", {nullptr, &form, {}}), nullptr);
}

} // namespace
