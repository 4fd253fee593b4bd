/*
 * Steps the user through creating, editing or generating a letter form on wizard pages that share
 * one base. Page 1 stores the file and the option in the wizard, sets which pages follow and tells
 * pages 2 and 3 what to show; page 2 reads the option back and stores the letter's name; page 3
 * shows the file's records. Each AllowNext here checks its input, stores it and only then hands
 * over to the base. Lookup boxes display a description, so the names passed on come from the
 * current row of the lookup's cursor, which must still be on the picked record.
 */
#include "controls/letterpage1.h"

#include "controls/cwizardform.h"
#include "controls/housingcontrols.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/strings/stringtables.h"
#include "forms/formcall.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration reg1("controls", "letterpage1", "awizardpage", [] { return new letterpage1; });
const rt::ClassRegistration reg2("controls", "letterpage2", "awizardpage", [] { return new letterpage2; });
const rt::ClassRegistration reg3("controls", "letterpage3", "awizardpage", [] { return new letterpage3; });

const QString kFiles = QStringLiteral("v_lettfile");
const QString kLetters = QStringLiteral("v_letters");
// Page 1 puts this page into the walk by object name alone, so the name must match that of the
// page in the wizard.
const QString kFilterPage = QStringLiteral("cntApplicantFilterPage");

using housingmake::label;
using housingmake::member;

coptiongroup* options(QWidget* parent, const char* name, const QStringList& captions, int chosen) {
    auto* group = member<coptiongroup>(parent, name);
    // The buttons must exist before they get captions. They count from 1, as does the group's
    // value, so a chosen value of 3 on page 1 means "Generate Form".
    group->setButtonCount(int(captions.size()));
    for (int i = 0; i < captions.size(); ++i) group->button(i + 1)->setText(captions[i]);
    group->setValue(rt::Value(chosen));
    return group;
}

// The page's form: its controls in a grid above the instruction.
QGridLayout* formgrid(QWidget* page) {
    auto* grid = new QGridLayout;
    // The cast relies on the letterpage constructor having installed a QVBoxLayout. Index 0 puts
    // the grid before the stretch and the instruction that are already in it.
    static_cast<QVBoxLayout*>(page->layout())->insertLayout(0, grid);
    return grid;
}

void setshown(std::initializer_list<QWidget*> widgets, bool shown) {
    for (QWidget* w : widgets) w->setVisible(shown);
}

} // namespace

// --- the shared page -------------------------------------------------------------------------

letterpage::letterpage(const QString& instructionname, const QString& text, QWidget* parent) : awizardpage(parent) {
    auto* column = new QVBoxLayout(this);
    instruction = new ceditbox(this);
    instruction->setObjectName(instructionname);
    instruction->setPlainText(text);
    instruction->setEnabled(false);
    instruction->setMaximumHeight(60);
    // The stretch takes up spare height and so keeps the instruction at the foot of the page.
    column->addStretch();
    column->addWidget(instruction);
}

bool letterpage::Init() {
    // The constructors here give the page no object name, so this path can only be put together at
    // Init, once the page has been named.
    csetfocusobject = objectName() + QLatin1Char('.') + instruction->objectName();
    // The derived constructors have linked their lookup buttons by now, so each button is
    // initialised with its alias and columns in place.
    for (cpopupbutton* button : findChildren<cpopupbutton*>()) button->Init();
    return awizardpage::Init();
}

// Returns false so that an AllowNext can show the message and stay on the page in one statement.
bool letterpage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, appName());
    return false;
}

void letterpage::setwizard(const char* name, const QVariant& value) const {
    QObject* form = wizard();
    // When writeProperty reports failure, setProperty takes the value, as a dynamic property if
    // the form declares none of that name. Without a wizard nothing is stored.
    if (form && !rt::writeProperty(form, QString::fromLatin1(name), value)) form->setProperty(name, value);
}

QVariant letterpage::wizardvalue(const char* name) const { return rt::readProperty(wizard(), QString::fromLatin1(name)); }

QString letterpage::currentfield(const QString& alias, const QString& field) const {
    const rt::Cursor* c = datasessionof(window()).cursor(alias);
    // A missing cursor, no current row and an unknown field all give the same empty string as a
    // blank field, so callers need only one test.
    if (!c || !c->hasCurrentRow() || c->fieldIndex(field) < 0) return QString();
    return rt::trimBlanks(c->value(field).toString());
}

// Ties a box and its button to one cursor and to each other. The links are paths built from object
// names below "this.parent.", so both controls must be named before the call and share a parent.
void letterpage::linklookup(asearchtextbox* box, apopupbutton* button, const QString& alias) {
    box->calias = alias;
    box->cdisplayfield = alias + QStringLiteral(".cdesc");
    box->ccursorfield = alias + QStringLiteral(".cid");
    box->ldisplayonly = true;
    box->setReadOnly(true);
    box->cpopupbutton = QStringLiteral("this.parent.") + button->objectName();
    button->calias = alias;
    button->columncount = 1;
    button->ccolumn1 = QStringLiteral("cdesc");
    button->cheader1 = QStringLiteral("Description");
    button->ckeyfieldname = alias + QStringLiteral(".cid");
    button->lnewbutton = false;
    button->leditbutton = false;
    button->clinkedobj = QStringLiteral("this.parent.") + box->objectName();
}

// --- page 1 ----------------------------------------------------------------------------------

letterfilebox::letterfilebox(letterpage1* page) : asearchtextbox(page), m_page(page) {}

// Points page 3's grid at the chosen file as soon as the box is validated, before Next is pressed.
// With no file chosen, or no page 3 in the wizard, the grid keeps its present source.
bool letterfilebox::Valid() {
    const QString file = m_page->filename();
    if (!file.isEmpty())
        if (auto* page3 = m_page->wizard() ? m_page->wizard()->findChild<letterpage3*>() : nullptr)
            page3->grdRecords->setRecordSource(file);
    return asearchtextbox::Valid();
}

letterpage1::letterpage1(QWidget* parent)
    : letterpage(QStringLiteral("edtPage1"),
                 QStringLiteral("Select file from popup to create/edit/generate letter form. Select option from "
                                "option group."),
                 parent) {
    QGridLayout* grid = formgrid(this);
    opgLetter = options(this, "opgLetter", {"Create Form", "Edit Form", "Generate Form"}, 3);
    lblFile = label(this, "lblFile", "Select File ");
    txtFile = new letterfilebox(this);
    txtFile->setObjectName(QStringLiteral("txtFile"));
    cmdFile = member<apopupbutton>(this, "cmdFile");
    linklookup(txtFile, cmdFile, kFiles);
    grid->addWidget(opgLetter, 0, 0, 1, 3);
    grid->addWidget(lblFile, 1, 0);
    grid->addWidget(txtFile, 1, 1);
    grid->addWidget(cmdFile, 1, 2);
    fitpage();
}

QString letterpage1::filename() const {
    // The text shown is the description and only tells that something was picked; the file name is
    // read from the cursor's current row.
    if (rt::trimBlanks(txtFile->text()).isEmpty()) return QString();
    return currentfield(kFiles, QStringLiteral("cfilename"));
}

bool letterpage1::AllowNext() {
    const QString file = filename();
    // Also refuses when the box has text but the cursor has no current row or its file name is
    // blank.
    if (file.isEmpty()) return refuse(QStringLiteral("File Name cannot be empty."));
    const int option = opgLetter->value().toInt();
    setwizard("cletterfile", file);
    setwizard("cmodulename", QString());
    setwizard("noption", option);
    cWizardForm* form = wizard();
    auto* page2 = form ? form->findChild<letterpage2*>() : nullptr;
    auto* page3 = form ? form->findChild<letterpage3*>() : nullptr;
    if (form && page2) {
        // Rebuilt on each Next, so a changed option replaces the earlier walk. Options 1 and 2
        // give two pages; option 3 adds the filter page and page 3, which makes nmaxpage 4.
        QStringList order{objectName(), page2->objectName()};
        if (option == 3 && page3) order << kFilterPage << page3->objectName();
        form->apages = order;
        form->setnmaxpage(int(order.size()));
    }
    // The pages are adjusted before the base's AllowNext, so page 2 already has the right controls
    // when it comes up.
    if (page2) page2->showoption(option);
    if (page3) page3->showoption(option);
    return letterpage::AllowNext();
}

// --- page 2 ----------------------------------------------------------------------------------

letterpage2::letterpage2(QWidget* parent)
    : letterpage(QStringLiteral("edtPage2"),
                 QStringLiteral("Enter master letter information or select master letter form to edit/generate"),
                 parent) {
    QGridLayout* grid = formgrid(this);
    lblMasterLetter = label(this, "lblMasterLetter", "Master Form  ");
    txtMasterLetter = member<atextbox>(this, "txtMasterLetter");
    txtMasterLetter->setFormat(QStringLiteral("!"));
    lblLetterBasedOn = label(this, "lblLetterBasedOn", "Based On ");
    txtLetterBasedOn = member<asearchtextbox>(this, "txtLetterBasedOn");
    cmdLetterBasedOn = member<apopupbutton>(this, "cmdLetterBasedOn");
    linklookup(txtLetterBasedOn, cmdLetterBasedOn, kLetters);
    lblDescription = label(this, "lblDescription", "Form Description ");
    txtDescription = member<atextbox>(this, "txtDescription");
    lblSelectLetter = label(this, "lblSelectLetter", "Select Form ");
    txtSelectLetter = member<asearchtextbox>(this, "txtSelectLetter");
    cmdSelectLetter = member<apopupbutton>(this, "cmdSelectLetter");
    linklookup(txtSelectLetter, cmdSelectLetter, kLetters);
    grid->addWidget(lblMasterLetter, 0, 0);
    grid->addWidget(txtMasterLetter, 0, 1);
    grid->addWidget(lblLetterBasedOn, 1, 0);
    grid->addWidget(txtLetterBasedOn, 1, 1);
    grid->addWidget(cmdLetterBasedOn, 1, 2);
    grid->addWidget(lblDescription, 2, 0);
    grid->addWidget(txtDescription, 2, 1);
    grid->addWidget(lblSelectLetter, 3, 0);
    grid->addWidget(txtSelectLetter, 3, 1);
    grid->addWidget(cmdSelectLetter, 3, 2);
    fitpage();
}

void letterpage2::showoption(int option) {
    // Option 1 shows the fields for a new form, 2 and 3 the lookup of an existing one. The two
    // sets are never shown together, and another value hides both.
    setshown({lblMasterLetter, txtMasterLetter, lblLetterBasedOn, txtLetterBasedOn, cmdLetterBasedOn, lblDescription,
              txtDescription},
             option == 1);
    setshown({lblSelectLetter, txtSelectLetter, cmdSelectLetter}, option == 2 || option == 3);
}

bool letterpage2::AllowNext() {
    // Page 1's AllowNext stores this value, so it must have run before this page is left.
    if (wizardvalue("noption").toInt() == 1) {
        const QString name = rt::trimBlanks(txtMasterLetter->text());
        if (name.isEmpty() || rt::trimBlanks(txtDescription->text()).isEmpty())
            return refuse(QStringLiteral("Letter Name or Description cannot be empty."));
        setwizard("cmasterletter", name);
        const bool based = !rt::trimBlanks(txtLetterBasedOn->text()).isEmpty();
        // The base letter is optional: a blank box stores an empty cbasefile, which also clears
        // one left by an earlier pass.
        setwizard("cbasefile", based ? currentfield(kLetters, QStringLiteral("cname")) : QString());
    } else {
        if (rt::trimBlanks(txtSelectLetter->text()).isEmpty())
            return refuse(QStringLiteral("Letter Name cannot be empty."));
        // The box holds the description, so the letter's name is taken from cname in the current
        // row.
        setwizard("cmasterletter", currentfield(kLetters, QStringLiteral("cname")));
    }
    return letterpage::AllowNext();
}

// --- page 3 ----------------------------------------------------------------------------------

letterpage3::letterpage3(QWidget* parent)
    : letterpage(QStringLiteral("edtPage3"),
                 QStringLiteral("Filtered record in grid object. Select print option from option group to print or "
                                "printqueue to send to print queue."),
                 parent) {
    QGridLayout* grid = formgrid(this);
    opgPrint = options(this, "opgPrint", {"To Printer", "To Print Queue"}, 2);
    grdRecords = member<agrid>(this, "grdRecords");
    // The columns have to exist before their captions are set, and they count from 1. The grid's
    // Init follows once captions and ReadOnly are in place.
    grdRecords->setColumnCount(3);
    const char* const captions[] = {"No", "Last Name", "First Name"};
    for (int i = 0; i < 3; ++i) grdRecords->column(i + 1)->Caption = QString::fromLatin1(captions[i]);
    grdRecords->ReadOnly = true;
    grdRecords->verticalHeader()->hide(); // no record mark, no delete mark
    grdRecords->Init();
    grid->addWidget(grdRecords, 0, 0);
    grid->addWidget(opgPrint, 1, 0);
    fitpage();
}

// Only generating a form uses the records and the print choice; for options 1 and 2 page 1 also
// leaves this page out of the walk.
void letterpage3::showoption(int option) { setshown({grdRecords, opgPrint}, option == 3); }

void letterpage3::showEvent(QShowEvent* event) {
    letterpage::showEvent(event);
    // Entered, the page ends the wizard's walk: Finish is the way on from here.
    if (cWizardForm* form = wizard()) {
        // Set at each showing of the page, after the base has handled the event. With Previous off
        // too, that button gives no way back to the choices already stored.
        form->cmdNext->setEnabled(false);
        form->cmdPrevious->setEnabled(false);
    }
}
