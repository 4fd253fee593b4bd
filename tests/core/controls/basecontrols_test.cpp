// The framework's base controls: classes by name, defaults, release, lookups by caption or
// column, the disabled colour rule and the grid's read-only rule.
#include "core/app/cactivedoc.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandgroup.h"
#include "core/basecontrols/ccontainerwidget.h"
#include "core/app/ccustom.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coleboundcontrol.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/cpageframe.h"
#include "core/basecontrols/cshape.h"
#include "core/basecontrols/cspinner.h"
#include "core/basecontrols/ctextbox.h"
#include "platform/object/classregistry.h"
#include "platform/object/modulelist.h"

#include <QHeaderView>
#include <QPointer>
#include <QStandardItemModel>
#include <gtest/gtest.h>

namespace {

// Only creation by name needs the class library in the list. The plain BaseControls tests
// construct their controls directly and do without this fixture.
struct LoadedControls : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(rt::loadedModules(rt::ModuleKind::ClassLibrary).load("LIBS\\CCONTRLS.VCX")); }
    // The library was loaded with a folder, an extension and capitals, and is released by its bare
    // name in small letters.
    void TearDown() override { rt::loadedModules(rt::ModuleKind::ClassLibrary).release("ccontrls"); }
};

} // namespace

TEST_F(LoadedControls, EveryClassIsCreatedByNameAndIsItsPlatformKind) {
    const struct {
        const char* name;
        const char* kind;
    } classes[] = {
        {"cCommandButton", "commandbutton"}, {"ccommandgroup", "commandgroup"}, {"ccustom", "custom"},
        {"cimage", "image"},                 {"cline", "line"},
        {"coleboundcontrol", "oleboundcontrol"}, {"cspinner", "spinner"},    {"ctimer", "timer"},
        {"ccontainer", "container"},         {"cshape", "shape"},            {"cLabel", "label"},
        {"cgrid", "grid"},                   {"cpageframe", "pageframe"},    {"ccombobox", "combobox"},
        {"cCheckBox", "checkbox"},           {"ceditbox", "editbox"},        {"clistbox", "listbox"},
        {"coptiongroup", "optiongroup"},     {"cactivedoc", "activedoc"},    {"ctextbox", "textbox"},
    };
    auto& registry = rt::ClassRegistry::instance();
    // Ties the table to the library: a class registered there without a row here makes this check
    // fail, so the loop cannot silently pass over it.
    EXPECT_EQ(registry.classesOf("ccontrls").size(), std::size(classes));
    for (const auto& c : classes) {
        // Asks in capitals, so CCOMMANDBUTTON must find the class, while objectName has to come
        // back in the registered spelling, cCommandButton.
        std::unique_ptr<QObject> o = registry.create(QString(c.name).toUpper());
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(o->objectName(), c.name);
        EXPECT_TRUE(registry.isA(c.name, c.kind)) << c.name;
        const QVariant version = o->property("cversion");
        if (QString(c.name) == "cactivedoc") {
            // QObject::property gives an invalid QVariant for a property that does not exist, so
            // this says that the class has no cversion, not that it is empty.
            EXPECT_FALSE(version.isValid());
        } else {
            EXPECT_EQ(version.toDouble(), 1.01) << c.name;
            // Only methods known to the meta-object have an index, and a missing one gives -1.
            // Callers that invoke release by name depend on it being listed there.
            EXPECT_GE(o->metaObject()->indexOfMethod("release()"), 0) << c.name;
        }
    }
}

TEST(BaseControls, DefaultsThatDifferFromThePlatforms) {
    ccommandgroup group;
    EXPECT_EQ(group.ButtonCount(), 2);
    EXPECT_EQ(group.Value(), 1);
    coptiongroup options;
    EXPECT_EQ(options.ButtonCount(), 0);
    // With no buttons there is nothing to choose, and the value is the number 0, not an empty
    // value.
    EXPECT_EQ(options.value(), rt::Value(0));
    cpageframe frame;
    EXPECT_EQ(frame.PageCount(), 2);
    EXPECT_TRUE(frame.lfirstactivate);
    cgrid grid;
    EXPECT_EQ(grid.RowHeight(), 17);
    EXPECT_TRUE(grid.RecordSource.isEmpty());
    EXPECT_TRUE(grid.lmovable);
    EXPECT_TRUE(grid.lresizable);
    cshape shape;
    EXPECT_FALSE(shape.isEnabled());
    ccombobox combo;
    EXPECT_FALSE(combo.isEditable());
    coleboundcontrol ole;
    EXPECT_FALSE(ole.Sizable);
    cspinner spinner;
    EXPECT_TRUE(spinner.events().selectOnEntry());
    ctextbox box;
    EXPECT_TRUE(box.events().selectOnEntry());
    EXPECT_TRUE(box.lallowcalculator);
    EXPECT_TRUE(box.ccontrolsource.isEmpty());
    ccontainerwidget container;
    EXPECT_EQ(container.lineWidth(), 0);
    EXPECT_EQ(container.frameShape(), QFrame::NoFrame);
}

TEST(BaseControls, ReleaseEndsTheObjectAtOnceAndItLeavesItsContainer) {
    ccontainerwidget container;
    // A QPointer turns null when its object is destroyed. That makes it possible to ask about the
    // box after release without touching freed memory.
    QPointer<ctextbox> box = new ctextbox(&container);
    QPointer<ccustom> service = new ccustom(&container);
    ASSERT_TRUE(QMetaObject::invokeMethod(box.data(), "release"));
    ASSERT_TRUE(QMetaObject::invokeMethod(service.data(), "release"));
    // No event loop runs between the call and this check, so a deletion put off with deleteLater
    // would still leave the pointer set.
    EXPECT_TRUE(box.isNull());
    EXPECT_TRUE(service.isNull());
    // A destroyed QObject takes itself out of its parent's list, so the container will not delete
    // the two a second time when it goes out of scope.
    EXPECT_TRUE(container.children().isEmpty());
}

TEST(BaseControls, GetPageNumberIgnoresCaseAndHotKeyMarks) {
    cpageframe frame;
    frame.setPageCount(3);
    frame.setPageCaption(1, "\\<General");
    frame.setPageCaption(2, "De\\<tails");
    frame.setPageCaption(3, "Details");
    // Pages count from 1 and 0 means not found. Without its mark "De\<tails" reads "Details", the
    // same as page 3, so "details" gives 2: the first match wins. "Detail" gives 0 because the
    // whole caption has to match.
    const struct {
        const char* caption;
        int page;
    } cases[] = {{"General", 1}, {"GENERAL", 1}, {"\\<general", 1}, {"details", 2},
                 {"\\<Details", 2}, {"Detail", 0},  {"", 0},         {"Nothing", 0}};
    for (const auto& c : cases) EXPECT_EQ(frame.getpagenumber(c.caption), c.page) << c.caption;
}

TEST(BaseControls, GetColumnNumberComparesWholeCaptionsInCapitals) {
    cgrid grid;
    grid.setColumnCount(3);
    grid.column(1)->Caption = "Code";
    grid.column(2)->Caption = "Name";
    grid.column(3)->Caption = "name";
    // "NAME" equals columns 2 and 3 once both sides are in capitals, and the lower number is
    // returned. "Nam" and "Names" guard against a comparison that stops at the shorter text.
    const struct {
        const char* caption;
        int column;
    } cases[] = {{"NAME", 2}, {"code", 1}, {"Nam", 0}, {"Names", 0}, {"", 0}};
    for (const auto& c : cases) EXPECT_EQ(grid.getcolumnnumber(c.caption), c.column) << c.caption;
}

TEST(BaseControls, GetColumnValueReadsAColumnAndPutsTheBoundColumnBack) {
    ccombobox combo;
    clistbox list;
    for (const QStringList& row : {QStringList{"AMERICAN", "mm/dd/yy"}, QStringList{"GERMAN", "dd.mm.yy"}}) {
        combo.addRow(row);
        list.addRow(row);
    }
    // Row indexes count from 0, so this is GERMAN, whereas the columns asked for below count from
    // 1.
    combo.setCurrentIndex(1);
    list.setCurrentRow(1);
    EXPECT_EQ(combo.value(), rt::Value("GERMAN"));
    EXPECT_EQ(combo.getcolumnvalue(2), rt::Value("dd.mm.yy"));
    EXPECT_EQ(combo.BoundColumn, 1);
    // Had the lookup left BoundColumn at 2, value() would now give "dd.mm.yy", and a bound control
    // would hand the wrong column to its field.
    EXPECT_EQ(combo.value(), rt::Value("GERMAN"));
    EXPECT_EQ(list.getcolumnvalue(2), rt::Value("dd.mm.yy"));
    EXPECT_EQ(list.BoundColumn, 1);
    EXPECT_EQ(list.value(), rt::Value("GERMAN"));
}

TEST(BaseControls, ADisabledCheckBoxTakesTheBackgroundColourOfItsContainer) {
    const QColor teal(0, 128, 128);
    ccontainerwidget coloured;
    QPalette p = coloured.palette();
    p.setColor(QPalette::Window, teal);
    coloured.setPalette(p);
    // A plain widget does not paint its Window colour by itself. With this flag the container
    // really shows teal, so the colour to blend into is visible.
    coloured.setAutoFillBackground(true);
    coloured.resize(200, 60);
    auto* box = new cCheckBox(&coloured);
    box->resize(150, 30);
    box->Init();
    box->setEnabled(false);
    EXPECT_EQ(box->palette().color(QPalette::Disabled, QPalette::Window), teal);
    const QImage shown = box->grab().toImage();
    // Samples a point near the lower right corner, away from the check mark at the left. In an
    // image of 150 by 30 pixels that is 148, 28. The palette alone would not prove what is
    // painted.
    EXPECT_EQ(QColor(shown.pixel(shown.width() - 2, shown.height() - 2)), teal);

    // Without a colour of its own the container changes nothing.
    ccontainerwidget plain;
    auto* other = new cCheckBox(&plain);
    // Taken before Init, so the comparison does not depend on the colours of the style or desktop
    // the test runs under.
    const QColor before = other->palette().color(QPalette::Disabled, QPalette::Window);
    other->Init();
    EXPECT_EQ(other->palette().color(QPalette::Disabled, QPalette::Window), before);
}

TEST(BaseControls, EveryControlWithTheRuleBlendsIntoItsContainerWhenDisabled) {
    const QColor sand(194, 178, 128);
    ccontainerwidget coloured;
    QPalette p = coloured.palette();
    // Without a colour group setColor sets the role for all groups, so the disabled look of the
    // container is sand as well.
    p.setColor(QPalette::Window, sand);
    coloured.setPalette(p);
    auto* spinner = new cspinner(&coloured);
    auto* combo = new ccombobox(&coloured);
    auto* list = new clistbox(&coloured);
    auto* check = new cCheckBox(&coloured);
    spinner->Init();
    combo->Init();
    list->Init();
    check->Init();
    // The list type is spelled out because the four pointers have different types, from which a
    // braced list cannot be deduced.
    for (const QWidget* w : std::initializer_list<const QWidget*>{spinner, combo, list, check}) {
        // The container was given only a Window colour. Base is another role, so sand here does
        // not follow from palette inheritance; the control has to copy it over. The Disabled group
        // can be read while the control is still enabled.
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), sand) << w->metaObject()->className();
        EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Window), sand) << w->metaObject()->className();
    }
}

TEST(BaseControls, AReadOnlyGridHasReadOnlyColumnsEvenWhereAColumnWasEditable) {
    QStandardItemModel rows(2, 2);
    cgrid grid;
    grid.setColumnCount(2);
    grid.setRecordSourceModel(&rows);
    grid.column(2)->ReadOnly = false;
    // Makes sure that the cell of column 2 can be edited beforehand; otherwise the check after
    // Init could pass without anything having changed.
    ASSERT_TRUE(grid.model()->flags(grid.model()->index(0, 1)) & Qt::ItemIsEditable);
    grid.ReadOnly = true;
    grid.Init();
    for (int c = 1; c <= 2; ++c) {
        EXPECT_TRUE(grid.column(c)->ReadOnly);
        // Grid columns count from 1 and model columns from 0, hence c - 1. Both the column's own
        // flag and the model's answer are checked, since editing follows the model's flags.
        EXPECT_FALSE(grid.model()->flags(grid.model()->index(0, c - 1)) & Qt::ItemIsEditable);
    }
}

TEST(BaseControls, GridFlagsFixTheColumnsInPlaceAndSize) {
    QStandardItemModel rows(1, 2);
    cgrid grid;
    grid.setColumnCount(2);
    grid.setRecordSourceModel(&rows);
    grid.Init();
    EXPECT_TRUE(grid.horizontalHeader()->sectionsMovable());
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);
    grid.lmovable = false;
    grid.lresizable = false;
    // Init runs a second time on the same grid and has to take back what the first run allowed,
    // not merely skip granting it.
    grid.Init();
    EXPECT_FALSE(grid.horizontalHeader()->sectionsMovable());
    // Section 0 is column 1. Both sections are looked at, because the resize mode is kept for each
    // section separately.
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(1), QHeaderView::Fixed);
    EXPECT_FALSE(grid.column(1)->Movable);
}

TEST(BaseControls, GridHeadersShowTheColumnsCaptions) {
    QStandardItemModel rows(1, 2);
    cgrid grid;
    grid.setColumnCount(2);
    grid.setRecordSourceModel(&rows);
    grid.column(2)->Caption = "Name";
    // The caption was set after the model was attached, so the columns are applied again before
    // the headers are read.
    grid.applyColumns();
    // Column 1 was given no caption and shows its default, which counts from 1 although the
    // model's section is 0.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), "Header1");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "Name");
}
