/*
 * Builds a form with two lookups and brings it into a known state for each test. DoForm creates it
 * by its registered name, the constructor names the data environment, and Init adds the boxes and
 * popup buttons once the base class has opened the cursors. Box and button are tied by strings, so
 * names and paths have to agree. The fixture's grid helpers read the popup list through its model.
 */
#include "forms/entry/lookupform.h"

#include "core/data/sampledataenvironment.h"
#include "platform/object/classregistry.h"
#include "platform/ui/keyboardbuffer.h"

namespace lookuptest {

namespace {
const rt::ClassRegistration r1("", "LookupForm", "BugsEntryForm", [] { return new LookupForm; });
const rt::ClassRegistration r2("", "ProjectEntryForm", "cEntryForm", [] { return new ProjectEntryForm; });
// Init relies on finding the lookups under these aliases.
const rt::ClassRegistration r3("", "BugLookupEnvironment", "BugsEnv", [] {
    return new SampleDataEnvironment("BUGS", {"v_Bugs", "v_Project", "v_Person"}, {{"v_Bugs", false}});
});
} // namespace

LookupForm::LookupForm() {
    cdataenvironment = QStringLiteral("BugLookupEnvironment");
    resize(480, 420);
}

bool LookupForm::Init(const std::optional<QVariant>& parameter) {
    // Must come first: the requery below dereferences the cursors without a test.
    if (!BugsEntryForm::Init(parameter)) return false;
    // The lookups open empty, as views of the environments do; the form fills them.
    for (const char* alias : {"v_Project", "v_Person"}) datasession().cursor(alias)->requery();
    cntProject = new ccontainerwidget(this);
    cntProject->setObjectName(QStringLiteral("cntProject"));
    cntProject->setGeometry(10, 200, 300, 30);
    txtProject = new LookupBox(cntProject);
    txtProject->setObjectName(QStringLiteral("txtProject"));
    // Relative to the container: the box covers 5 to 155, and the button starts at 157.
    txtProject->setGeometry(5, 4, 150, 22);
    txtProject->cdisplayfield = QStringLiteral("v_Project.cname");
    txtProject->ccursorfield = QStringLiteral("v_Project.cname");
    txtProject->cboundfield = QStringLiteral("v_Bugs.project");
    cmdProject = new cpopupbutton(cntProject);
    cmdProject->setObjectName(QStringLiteral("cmdProject"));
    cmdProject->setGeometry(157, 4, 22, 22);
    cmdProject->calias = QStringLiteral("v_Project");
    cmdProject->ccolumn1 = QStringLiteral("cname");
    cmdProject->cheader1 = QStringLiteral("Project");
    // A path of object names, which have to match those set above.
    cmdProject->clinkedobj = QStringLiteral("THISFORM.cntProject.txtProject");
    cmdProject->cformtorun = QStringLiteral("ProjectEntryForm");
    cmdProject->ckeyfieldname = QStringLiteral("v_Project.cid");

    txtSolver = new LookupBox(this);
    txtSolver->setObjectName(QStringLiteral("txtSolver"));
    txtSolver->setGeometry(10, 240, 150, 22);
    txtSolver->cdisplayfield = QStringLiteral("v_Person.cname");
    txtSolver->cboundfield = QStringLiteral("v_Bugs.solvedby");
    cmdSolver = new cpopupbutton(this);
    cmdSolver->setObjectName(QStringLiteral("cmdSolver"));
    cmdSolver->setGeometry(162, 240, 22, 22);
    cmdSolver->calias = QStringLiteral("v_Person");
    cmdSolver->columncount = 2;
    cmdSolver->ccolumn1 = QStringLiteral("v_Person.cid");
    cmdSolver->ccolumn2 = QStringLiteral("cname");
    cmdSolver->cheader1 = QStringLiteral("Id");
    cmdSolver->cheader2 = QStringLiteral("Name");
    // Points at cname, the second column, not at the id.
    cmdSolver->nboundcolumn = 2;
    cmdSolver->clinkedobj = QStringLiteral("THISFORM.txtSolver");
    // Init runs after the properties are set, each box before its button. What is not a
    // cCommandButton is cast to ctextbox unchecked, so no other kind of control may join this
    // list.
    for (QWidget* w : {static_cast<QWidget*>(txtProject), static_cast<QWidget*>(cmdProject),
                       static_cast<QWidget*>(txtSolver), static_cast<QWidget*>(cmdSolver)})
        if (auto* b = dynamic_cast<cCommandButton*>(w)) b->Init();
        else static_cast<ctextbox*>(w)->Init();
    return true;
}

void LookupTest::SetUp() {
    EntryFormTest::SetUp();
    ASSERT_EQ(DoForm(QStringLiteral("LookupForm")), QVariant(true));
    f = dynamic_cast<LookupForm*>(CBaseForm::activeform());
    ASSERT_TRUE(f);
    // Qt gives the keyboard focus only within the active window, so the form is activated and
    // waited for first.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->txtProject->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focus(), f->txtProject);
}

void LookupTest::TearDown() {
    // The buffer is one shared instance, so keys left over would reach the next test. This also
    // runs after a failed SetUp, when f may be null.
    rt::ui::KeyboardBuffer::instance().clear();
    EntryFormTest::TearDown();
}

QStringList LookupTest::gridRows() const {
    QStringList rows;
    // The popup list must be open, since list() returns null otherwise. Cells a and b give the
    // line "a|b".
    const QAbstractItemModel* m = list()->Grid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

int LookupTest::gridRow() const {
    const QModelIndex i = list()->Grid1->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void LookupTest::deliverKeys() { rt::ui::KeyboardBuffer::instance().deliver(); }

} // namespace lookuptest
