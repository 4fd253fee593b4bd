#pragma once
// A test-only bug entry form with lookups: the project of a bug is picked from v_Project by the
// popup button cmdProject (inside the container cntProject, beside its box txtProject), who
// solved it from v_Person by cmdSolver beside txtSolver (two columns, no search field). The
// boxes stand for the search boxes the popup buttons serve: a box that shows a display field of
// the lookup and writes the chosen key into the bug's field. ProjectEntryForm is the entry form
// of the projects that New and Edit open. The fixture opens the form through DoForm, with the
// focus in the project box.
#include "controls/cpopupbutton.h"
#include "controls/csearchpopup.h"
#include "core/basecontrols/ccontainerwidget.h"
#include "core/basecontrols/cgrid.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/entry/bugsentryform.h"

#include <QApplication>
#include <QTest>

namespace lookuptest {

class LookupBox : public ctextbox {
    Q_OBJECT
    Q_PROPERTY(QString cdisplayfield MEMBER cdisplayfield)
    Q_PROPERTY(QString cboundfield MEMBER cboundfield)
    Q_PROPERTY(QString ccursorfield MEMBER ccursorfield)
    Q_PROPERTY(bool ldisplayonly MEMBER ldisplayonly)
public:
    using ctextbox::ctextbox;
    QString cdisplayfield, cboundfield, ccursorfield;
    bool ldisplayonly = false;
};

class LookupForm : public bugstest::BugsEntryForm {
public:
    LookupForm();
    bool Init(const std::optional<QVariant>& parameter) override;

    ccontainerwidget* cntProject = nullptr;
    LookupBox* txtProject = nullptr;
    cpopupbutton* cmdProject = nullptr;
    LookupBox* txtSolver = nullptr;
    cpopupbutton* cmdSolver = nullptr;
};

class ProjectEntryForm : public cEntryForm {
public:
    ProjectEntryForm() {
        setcaption(QStringLiteral("Projects"));
        cdataenvironment = QStringLiteral("ProjectEntryEnvironment");
    }
};

class LookupTest : public bugstest::EntryFormTest {
protected:
    void SetUp() override;
    void TearDown() override;

public:

    LookupForm* f = nullptr;

    csearchpopup* list() const {
        return f->findChild<csearchpopup*>(QStringLiteral("oPopupList"), Qt::FindDirectChildrenOnly);
    }
    rt::Cursor& cursor(const char* alias) const { return *f->datasession().cursor(alias); }
    QString bugValue(const char* field) const { return cursor("v_Bugs").value(field).toString().trimmed(); }
    // What the grid shows, a row a line, cells apart by "|".
    QStringList gridRows() const;
    // The row the grid shows as current, -1 for none.
    int gridRow() const;
    QWidget* focus() const { return QApplication::focusWidget(); }
    // A key pressed where the focus is, as the user presses it.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) const { QTest::keyClick(focus(), k, m); }
    void type(const QString& text) const { QTest::keyClicks(focus(), text); }
    // A button clicked with the mouse (which gives it the focus first).
    static void press(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Delivers the keys that code put into the keyboard buffer.
    static void deliverKeys();
};

} // namespace lookuptest
