/*
 * Binds a dialog's boxes to the fields of one cursor and leaves the editing itself to the
 * inherited entry form. The constructor only names the data sources. Init later refreshes the
 * cursor and decides whether the record is new, so that lnewonentry is set before the base Init
 * starts. save and requery let the base act first and then add their own step. Init and Destroy
 * share m_maintoolbaroff, which remembers that the main toolbar has to be switched on again.
 */
#include "admin/hagencyentryform.h"

#include "admin/ainformation.h"
#include "controls/cpopupbutton.h"
#include "controls/csearchtextbox.h"
#include "controls/czipcodetextbox.h"
#include "controls/housingcontrols.h"
#include "core/app/doform.h"
#include "core/data/cselect.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>

namespace {

// The registration is made during static initialization, but a form is built only when the lambda
// is called, with the main window as its parent.
const rt::ClassRegistration registration("admin", "hagencyentryform", "cEntryForm", [] {
    return new hagencyentryform(rt::ui::MainWindow::instance());
});

const QString kAgency = QStringLiteral("v_Agency");
const QString kStates = QStringLiteral("v_State");

// The control source is joined from cursor and field: "cCity" gives a box bound to v_Agency.cCity.
// The object name is set as well, because other settings, such as csetfocusobject, refer to a
// control by that text.
template <class Box> Box* bound(QWidget* parent, const char* name, const char* field) {
    auto* box = new Box(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setControlSource(kAgency + QLatin1Char('.') + QString::fromLatin1(field));
    return box;
}

aLabel* label(QWidget* parent, const char* text) {
    auto* l = new aLabel(parent);
    l->setText(QString::fromLatin1(text));
    return l;
}

} // namespace

hagencyentryform::hagencyentryform(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("Agency"));
    setmodal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lsaveposition = false;
    cdataenvironment = QStringLiteral("S8AgencyEnvironment");
    ctoolbar = QStringLiteral("alrTarvonavtoolbar");
    // The one agency record: edited, saved or discarded, never left for another.
    lallowtop = lallowprior = lallownext = lallowbottom = false;
    lallownew = lallowdelete = false;
    csetfocusobject = QStringLiteral("txtAgyName");

    txtAgyName = bound<atextbox>(this, "txtAgyName", "cName");
    txtAgyAddr1 = bound<atextbox>(this, "txtAgyAddr1", "cAddress1");
    txtAgyAddr2 = bound<atextbox>(this, "txtAgyAddr2", "cAddress2");
    txtAgyCity = bound<atextbox>(this, "txtAgyCity", "cCity");
    // This box works with two cursors, so bound() does not fit it: the codes come from v_State,
    // while the bound field is v_Agency.cstate.
    txtAgyState = new csearchtextbox(this);
    txtAgyState->setObjectName(QStringLiteral("txtAgyState"));
    txtAgyState->calias = kStates;
    txtAgyState->cdisplayfield = kStates + QStringLiteral(".ccode");
    txtAgyState->ccursorfield = kStates + QStringLiteral(".ccode");
    txtAgyState->cboundfield = kAgency + QStringLiteral(".cstate");
    // Box and button refer to each other by text. Renaming either one means changing its object
    // name and the other's THISFORM path together.
    txtAgyState->cpopupbutton = QStringLiteral("THISFORM.cmdState");
    cmdState = new cpopupbutton(this);
    cmdState->setObjectName(QStringLiteral("cmdState"));
    cmdState->calias = kStates;
    cmdState->columncount = 2;
    cmdState->ccolumn1 = QStringLiteral("ccode");
    cmdState->cheader1 = QStringLiteral("Code");
    cmdState->ccolumn2 = QStringLiteral("cdesc");
    cmdState->cheader2 = QStringLiteral("State");
    cmdState->lnewbutton = cmdState->leditbutton = false;
    cmdState->clinkedobj = QStringLiteral("THISFORM.txtAgyState");
    // The zip code and the phone number are kept as shown, with the mask's dash and brackets.
    txtAgyZip = bound<czipcodetextbox>(this, "txtAgyZip", "cZip");
    txtAgyZip->setFormat(QStringLiteral("K"));
    txtPhone = bound<atextbox>(this, "txtPhone", "cphoneno");
    txtPhone->setFormat(QStringLiteral("K"));
    txtPhone->setInputMask(QStringLiteral("(999)999-9999"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(label(this, "Agency Name "), 0, 0);
    grid->addWidget(txtAgyName, 0, 1, 1, 4);
    auto* address = new QGroupBox(QStringLiteral("Address"), this);
    auto* lines = new QGridLayout(address);
    lines->addWidget(label(address, "Address "), 0, 0);
    // The boxes were created as children of the form. They move into the group box, whose layout
    // places them in its own coordinates.
    txtAgyAddr1->setParent(address);
    txtAgyAddr2->setParent(address);
    lines->addWidget(txtAgyAddr1, 0, 1, 1, 4);
    lines->addWidget(txtAgyAddr2, 1, 1, 1, 4);
    lines->addWidget(label(address, "City-State-Zip "), 2, 0);
    for (QWidget* w : {static_cast<QWidget*>(txtAgyCity), static_cast<QWidget*>(txtAgyState),
                       static_cast<QWidget*>(cmdState), static_cast<QWidget*>(txtAgyZip)})
        w->setParent(address);
    lines->addWidget(txtAgyCity, 2, 1);
    lines->addWidget(txtAgyState, 2, 2);
    lines->addWidget(cmdState, 2, 3);
    lines->addWidget(txtAgyZip, 2, 4);
    grid->addWidget(address, 1, 0, 1, 5);
    grid->addWidget(label(this, "Phone "), 2, 0);
    grid->addWidget(txtPhone, 2, 1, 1, 2);
}

bool hagencyentryform::Init(const std::optional<QVariant>& parameter) {
    {
        // The form opens on the stored agency, or on a new one when there is none.
        CSelect guard(&datasession());
        // This block closes before the base Init runs, so the activation and then the guard are
        // released first, in the reverse order of their creation.
        rt::DataSession::Activation current(datasession());
        if (guard.Init(kAgency)) {
            rt::Cursor* agency = datasession().cursor(kAgency);
            // Unsaved changes are dropped before the rows are fetched again, and the count is
            // taken only after the fetch: 0 rows set lnewonentry, 1 row clears it.
            agency->revert(rt::Scope::AllRows);
            agency->requery();
            agency->goTop();
            lnewonentry = agency->recCount() == 0;
        }
    }
    // A refused base Init leaves before the toolbar is touched. m_maintoolbaroff then stays false,
    // and Destroy has nothing to switch on.
    if (!cEntryForm::Init(parameter)) return false;
    cmdState->Init();
    MainToolBarDisabled();
    m_maintoolbaroff = true;
    txtAgyName->setFocus(Qt::OtherFocusReason);
    return true;
}

void hagencyentryform::Destroy() {
    cEntryForm::Destroy();
    // The flag is read and cleared in one step, so a second Destroy does not enable the toolbar
    // again.
    if (std::exchange(m_maintoolbaroff, false)) MainToolBarEnabled();
}

int hagencyentryform::save(bool tlallrows, bool tlforce) {
    const int result = cEntryForm::save(tlallrows, tlforce);
    // A result other than 0 goes back to the caller unchanged, and the session's agency name keeps
    // its former value.
    if (result != 0) return result;
    const rt::Cursor* agency = datasession().cursor(kAgency);
    if (goQV && agency && agency->hasCurrentRow())
        goQV->cagencyname = agency->value(QStringLiteral("cName")).toString().trimmed();
    return result;
}

int hagencyentryform::requery() {
    const int result = cEntryForm::requery();
    CSelect guard(&datasession());
    rt::DataSession::Activation current(datasession());
    // The state list is refreshed after the base has finished, and a failure here does not alter
    // the result. The box is redrawn whether or not the fetch succeeded.
    if (guard.Init(kStates)) {
        try {
            datasession().cursor(kStates)->requery();
        } catch (const rt::Error&) {
            // The state list keeps the rows it had.
        }
        txtAgyState->Refresh();
    }
    return result;
}

void hagencyentryform::initializearrays() {
    cEntryForm::initializearrays();
    // The assignment comes after the base call because it replaces the whole list, including
    // anything the base has put there.
    arequery = {QStringLiteral("Agency")};
}
