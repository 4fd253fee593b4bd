/*
 * Builds the wizard's pages and checks the user's input before each step forward. The lookups
 * write the chosen keys into the cursors of the window's data session, and the page checks read
 * them back from there instead of from the controls. A page passes work that concerns the whole
 * letter to the form, such as reloading queries or preparing merge fields. The order matters on
 * the way to page 3: v_letters must stand on the letter before its queries are reloaded, and the
 * merge fields are prepared when page 3 is entered.
 */
#include "housing/letterentrypages.h"

#include "controls/housingcontrols.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "core/basecontrols/cgridcolumn.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "forms/formcall.h"
#include "housing/letterentryform.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"
#include "platform/value/textcompare.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kLetters = QStringLiteral("v_letters");
const QString kTypes = QStringLiteral("v_letttype");
const QString kQueries = QStringLiteral("v_letquery");
const QString kList = QStringLiteral("cLetList");
const QString kEdit = QStringLiteral("cEditLet");

using housingmake::label;
using housingmake::member;

// The session is taken from the page's window, so a page reaches its cursors only once it sits
// inside the wizard.
rt::Cursor* cursorof(const QWidget* page, const QString& alias) { return datasessionof(page->window()).cursor(alias); }

QString field(const rt::Cursor* c, const QString& name) {
    if (!c || !c->hasCurrentRow() || c->fieldIndex(name) < 0) return QString();
    return rt::trimBlanks(c->value(name).toString());
}

// Puts the cursor on the row whose cid is key; false when there is none.
bool position(rt::Cursor* c, const QString& key) {
    // An empty key is turned down here, since it would otherwise match a row whose cid is blank.
    if (!c || key.isEmpty()) return false;
    return c->locate([key](const rt::RowView& row) { return rt::trimBlanks(row.value(QStringLiteral("cid")).toString()) == key; });
}

// The page's option group: each choice the user makes runs the form's processchoicechanged.
class processgroup : public coptiongroup {
public:
    explicit processgroup(letterentrypage1* page) : coptiongroup(page), m_page(page) {}
    void InteractiveChange() override {
        // The flags are raised before the form reacts to the choice. Nothing is lowered here; page
        // 1's destructor clears both.
        if (happlication* app = housingApp()) {
            if (value().toInt() == letterentryform::Create) app->lnewletter = true;
            if (value().toInt() == letterentryform::Edit) app->leditletter = true;
        }
        // The form rebuilds the page list, the rows and the filter from the new value, which
        // choice reads back from this group.
        if (letterentryform* f = m_page->form()) f->processchoicechanged();
    }

private:
    letterentrypage1* m_page;
};

// The queries' grid container: Add makes a query of the letter, the Edit button is not shown.
class queriescontainer : public agridcontain {
public:
    explicit queriescontainer(letterentrypage3* page) : agridcontain(page), m_page(page) {}
    void addclick() override { m_page->addquery(); }

private:
    letterentrypage3* m_page;
};

} // namespace

// --- lookups ---------------------------------------------------------------------------------

void letterlookupbox::doreplacement() {
    // The base class goes first, because the callback reads the new key from the cursor:
    // typechanged takes ctypeid from the letter row, not from the box.
    asearchtextbox::doreplacement();
    if (chosen) chosen();
}

void letterlookupbutton::afterchoice(QObject* box) {
    // A choice made through the popup button runs the same callback as one made in the box. A box
    // of another class, or one without a callback, is passed over.
    if (auto* lookup = qobject_cast<letterlookupbox*>(box); lookup && lookup->chosen) lookup->chosen();
}

// --- the shared page -------------------------------------------------------------------------

letterentrypage::letterentrypage(const QString& text, QWidget* parent) : awizardpage(parent) {
    auto* column = new QVBoxLayout(this);
    // Left empty here; each derived page adds its own controls to it, and the instruction text
    // stays below them.
    grid = new QGridLayout;
    column->addLayout(grid);
    column->addStretch();
    instruction = new ceditbox(this);
    instruction->setObjectName(QStringLiteral("edtInstruction"));
    instruction->setPlainText(text);
    instruction->setReadOnly(true);
    // A read-only box would still take the focus, so this keeps the Tab key from stopping at the
    // instruction text.
    instruction->setFocusPolicy(Qt::NoFocus);
    instruction->setMaximumHeight(70);
    column->addWidget(instruction);
}

bool letterentrypage::Init() {
    // Looks through the page's whole widget tree, so buttons made by lookup in a derived
    // constructor are included without being listed.
    for (cpopupbutton* button : findChildren<cpopupbutton*>()) button->Init();
    return awizardpage::Init();
}

// Null when the window is not a letterentryform, which is why callers test the result.
letterentryform* letterentrypage::form() const { return qobject_cast<letterentryform*>(wizard()); }

// Always returns false, so that a check can show its message and stop the step in one return
// statement.
bool letterentrypage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, appName());
    return false;
}

letterlookupbox* letterentrypage::lookup(const char* name, const QString& alias, const QString& display,
                                         const QString& header, const QString& bound, letterlookupbutton** button) {
    auto* box = member<letterlookupbox>(this, name);
    // The button's name comes from the box's by swapping the three-letter prefix: txtType gives
    // cmdType, and txtBasedOn gives cmdBasedOn. The box name must therefore start with a prefix of
    // exactly three letters.
    auto* popup = member<letterlookupbutton>(this, (QByteArray("cmd") + QByteArray(name).mid(3)).constData());
    linkLookup(*box, *popup, alias, display, header, bound);
    *button = popup;
    return box;
}

// --- page 1 ----------------------------------------------------------------------------------

letterentrypage1::letterentrypage1(QWidget* parent)
    : letterentrypage(QStringLiteral("Select 'Create Document' or 'Edit Document' option to generate a new document "
                                     "or modify an existing one."),
                      parent) {
    opgProcess = new processgroup(this);
    opgProcess->setObjectName(QStringLiteral("opgProcess"));
    opgProcess->setButtonCount(3);
    const char* const captions[] = {"Create Document", "Edit Document", "Delete Document"};
    // Buttons count from 1, as the Choice values do, so the order of the captions must stay
    // Create, Edit, Delete.
    for (int i = 0; i < 3; ++i) opgProcess->button(i + 1)->setText(QString::fromLatin1(captions[i]));
    opgProcess->setValue(rt::Value(int(letterentryform::Create)));
    grid->addWidget(label(this, "lblProcess", "Process"), 0, 0, Qt::AlignTop);
    grid->addWidget(opgProcess, 0, 1);
    csetfocusobject = QStringLiteral("cntLetterEntryPage1.opgProcess");
    // The starting value is set by code and not by the user, so the flag for a new letter is
    // raised here by hand.
    if (happlication* app = housingApp()) app->lnewletter = true;
}

// Both flags live in the application object and outlast the wizard, so they are lowered when the
// page goes away.
letterentrypage1::~letterentrypage1() {
    if (happlication* app = housingApp()) {
        app->lnewletter = false;
        app->leditletter = false;
    }
}

// --- page 2: a new letter --------------------------------------------------------------------

letterentrypage2::letterentrypage2(QWidget* parent)
    : letterentrypage(QStringLiteral("Specify the type of document to be generated as well as the name of the "
                                     "document. You can also generate a document using an existing document as a "
                                     "model. You do this by selecting an existing document in the Based-on field."),
                      parent) {
    lblType = label(this, "lblType", "Document Type ");
    txtType = lookup("txtType", kTypes, QStringLiteral("ctype"), QStringLiteral("Letter Type"),
                     kLetters + QStringLiteral(".ctypeid"), &cmdType);
    // Only the type has a callback, because the list of possible models depends on it.
    txtType->chosen = [this] { typechanged(); };
    lblName = label(this, "lblName", "Document Name ");
    txtName = member<atextbox>(this, "txtName");
    // The name is bound straight to the letter row, which is where AllowNext looks for it.
    txtName->setControlSource(kLetters + QStringLiteral(".cname"));
    lblBasedOn = label(this, "lblBasedOn", "Based On ");
    txtBasedOn = lookup("txtBasedOn", kList, QStringLiteral("cname"), QStringLiteral("Base Letter Name"),
                        kLetters + QStringLiteral(".cbasedid"), &cmdBasedOn);
    grid->addWidget(lblType, 0, 0);
    grid->addWidget(txtType, 0, 1);
    grid->addWidget(cmdType, 0, 2);
    grid->addWidget(lblName, 1, 0);
    grid->addWidget(txtName, 1, 1);
    grid->addWidget(lblBasedOn, 2, 0);
    grid->addWidget(txtBasedOn, 2, 1);
    grid->addWidget(cmdBasedOn, 2, 2);
    csetfocusobject = QStringLiteral("cntLetterEntryPage2.txtType");
}

void letterentrypage2::typechanged() {
    rt::Cursor* letter = cursorof(this, kLetters);
    const QString type = field(letter, QStringLiteral("ctypeid"));
    // A model of the old type may not fit the new one, so it is dropped. The row is written only
    // if it held a model.
    if (letter && letter->hasCurrentRow() && !field(letter, QStringLiteral("cbasedid")).isEmpty())
        letter->setValue(QStringLiteral("cbasedid"), rt::Value(QString()));
    if (rt::Cursor* list = cursorof(this, kList)) {
        // The filter stays on the cursor after this method ends, so the type is captured by value.
        // With type T2 chosen, letters of type T1 disappear from the based-on list until
        // processchoicechanged lifts the filter.
        list->setFilter([type](const rt::RowView& row) {
            return rt::trimBlanks(row.value(QStringLiteral("ctypeid")).toString()) == type;
        });
        list->goTop();
    }
    // Clears what the box shows, to match the cbasedid emptied above.
    txtBasedOn->setValue(rt::Value(QString()));
    enablebasedon();
}

// A model can be picked only once a type is known. The form calls this after adding a new letter
// row, and typechanged after each choice of type.
void letterentrypage2::enablebasedon() {
    const bool typed = !field(cursorof(this, kLetters), QStringLiteral("ctypeid")).isEmpty();
    txtBasedOn->setEnabled(typed);
    cmdBasedOn->setEnabled(typed);
    lblBasedOn->setEnabled(typed);
}

// The type is checked before the name, so with both missing the user is told about the type only.
bool letterentrypage2::AllowNext() {
    const rt::Cursor* letter = cursorof(this, kLetters);
    if (field(letter, QStringLiteral("ctypeid")).isEmpty())
        return refuse(QStringLiteral("Document Type has not been selected"));
    if (field(letter, QStringLiteral("cname")).isEmpty())
        return refuse(QStringLiteral("Document Name has not been entered"));
    // The queries are loaded for the type in the letter row, so this waits until the type is known
    // to be filled in.
    if (letterentryform* f = form()) f->reloadqueries();
    return true;
}

// --- page 2B and 2c: a letter to edit or delete ----------------------------------------------

letterchoicepage::letterchoicepage(const QString& text, QWidget* parent) : letterentrypage(text, parent) {
    lblLetter = label(this, "lblLetter", "Document Name ");
    // The edit and delete pages both store their choice in cEditLet, and the form blanks it on a
    // change of process. Choosing a letter does not move v_letters; that is left to AllowNext.
    txtLetter = lookup("txtLetter", kList, QStringLiteral("cname"), QStringLiteral("Letter Name"),
                       kEdit + QStringLiteral(".clettid"), &cmdLetter);
    grid->addWidget(lblLetter, 0, 0);
    grid->addWidget(txtLetter, 0, 1);
    grid->addWidget(cmdLetter, 0, 2);
}

QString letterchoicepage::chosenletter() const { return field(cursorof(this, kEdit), QStringLiteral("clettid")); }

bool letterchoicepage::AllowAccess() {
    // Remembers the letter held on entry, so that AllowNext can tell a new choice from a return to
    // the page with the same letter.
    m_last = chosenletter();
    return true;
}

letterentrypage2b::letterentrypage2b(QWidget* parent)
    : letterchoicepage(QStringLiteral("Specify the Document you want to modify."), parent) {
    csetfocusobject = QStringLiteral("cntLetterEntryPage2B.txtLetter");
}

bool letterentrypage2b::AllowNext() {
    const QString letter = chosenletter();
    if (letter.isEmpty()) return refuse(QStringLiteral("No Document has been selected for edit"));
    letterentryform* f = form();
    rt::Cursor* types = cursorof(this, kTypes);
    // With the same letter the queries are not reloaded, since reloadqueries would revert unsaved
    // changes made on page 3. The type row is still placed again, because preparedata takes its
    // operation from it.
    if (letter == m_last) {
        if (!position(types, field(cursorof(this, kLetters), QStringLiteral("ctypeid")))) {
            ErrorMsg(QStringLiteral("Letter Type not found, Please contact supervisor"));
            return false;
        }
        return true;
    }
    // Another letter was chosen: the merge fields of the previous one go, and the lowered flag
    // makes page 3 prepare them anew.
    if (goApp && goApp->aDataFields.size() > 1) goApp->aDataFields.resize(1);
    if (f) f->ldatacursorexist = false;
    // Stored before the type check below. If that check fails, a second Next takes the short
    // branch above, which checks the type as well.
    m_last = letter;
    rt::Cursor* letters = cursorof(this, kLetters);
    // Must come before reloadqueries, which takes the letter type from the current row of
    // v_letters.
    position(letters, letter);
    if (f) f->reloadqueries();
    if (!position(types, field(letters, QStringLiteral("ctypeid")))) {
        ErrorMsg(QStringLiteral("Letter type not found, Please contact support person"));
        return false;
    }
    // Page 3 shows file names built from the letter row, which has just moved.
    if (f && f->cntLetterEntryPage3) f->cntLetterEntryPage3->showchoice();
    return true;
}

letterentrypage2c::letterentrypage2c(QWidget* parent)
    : letterchoicepage(QStringLiteral("Specify the Document you want to delete."), parent) {
    csetfocusobject = QStringLiteral("cntLetterEntryPage2c.txtLetter");
}

bool letterentrypage2c::AllowNext() {
    const QString letter = chosenletter();
    if (letter.isEmpty()) return refuse(QStringLiteral("No Document has been selected for delete"));
    if (letter != m_last) {
        m_last = letter;
        // finishclick deletes the current row of v_letters right after this check, so the pointer
        // has to be on the chosen letter by then.
        position(cursorof(this, kLetters), letter);
    }
    return true;
}

// --- page 3: the queries ---------------------------------------------------------------------

letterentrypage3::letterentrypage3(QWidget* parent)
    : letterentrypage(QStringLiteral("Maintains a table of Queries for this document. You can Add, Delete or Modify "
                                     "existing Queries."),
                      parent) {
    grdQueries = new queriescontainer(this);
    grdQueries->setObjectName(QStringLiteral("grdQueries"));
    grdQueries->clocalkeyfieldname = QStringLiteral("ctypeid");
    grdQueries->cparentkeyfieldname = QStringLiteral("ctypeid");
    a1tomanygrid* queries = grdQueries->A1ToManyGrid;
    queries->setColumnCount(2);
    queries->column(1)->Caption = QStringLiteral("Description");
    queries->column(1)->ControlSource = kQueries + QStringLiteral(".cdesc");
    queries->column(2)->Caption = QStringLiteral("Query");
    queries->column(2)->ControlSource = kQueries + QStringLiteral(".mquery");
    // The Query column is not typed into; a click on it runs editquery instead.
    queries->column(2)->ReadOnly = true;
    queries->RecordSource = kQueries;
    connect(queries, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        // Qt counts model columns from 0 while the grid's column method counts from 1, so index 1
        // is column 2, the Query column.
        if (index.column() == 1) editquery();
    });
    grdQueries->cmdAddGrid->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Add Query")));
    grdQueries->cmdAddGrid->setToolTip(QStringLiteral("Add Query"));
    grdQueries->cmdDeleteGrid->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Delete Query")));
    grdQueries->cmdDeleteGrid->setToolTip(QStringLiteral("Delete Query"));
    grdQueries->Cmdeditgrid->hide();
    cmdEditDocument = member<acommandbutton>(this, "cmdEditDocument");
    cmdEditDocument->setText(QStringLiteral("Edit Document"));
    cmdEditDocument->setToolTip(QStringLiteral("Edit Document"));
    connect(cmdEditDocument, &QPushButton::clicked, this, [this] {
        if (letterentryform* f = form()) f->modifyletterprocess();
    });
    edtFiles = member<ceditbox>(this, "edtFiles");
    edtFiles->setReadOnly(true);
    edtFiles->setMaximumHeight(70);
    grid->addWidget(grdQueries, 0, 0, 1, 2);
    grid->addWidget(cmdEditDocument, 1, 0);
    grid->addWidget(edtFiles, 2, 0, 1, 2);
    csetfocusobject = QStringLiteral("cntLetterEntryPage3.grdQueries.cmdAddGrid");
}

bool letterentrypage3::Init() {
    grdQueries->A1ToManyGrid->Init();
    return letterentrypage::Init();
}

// Called when the process changes, when another letter is chosen for editing and on each entry to
// page 3, so it sets both states in full and does not rely on what was shown before.
void letterentrypage3::showchoice() {
    const letterentryform* f = form();
    const bool editing = f && f->choice() == letterentryform::Edit;
    cmdEditDocument->setEnabled(editing);
    edtFiles->setVisible(editing);
    if (!editing) {
        edtFiles->setPlainText(QString());
        return;
    }
    // Both file names share this stem. For stem ab12cd34 the box shows the folder followed by
    // ab12cd34.docx, and the same with .HED.
    const QString stem = (goApp ? goApp->cmastlettdirwithpath : QString()) +
                         field(cursorof(this, kLetters), QStringLiteral("cdiskfile"));
    // f cannot be null here, because editing is true only when the form was found.
    edtFiles->setPlainText(QStringLiteral("Document Name : ") + stem + f->cdocextension + QLatin1Char('\r') +
                           QStringLiteral("Header File : ") + stem + QStringLiteral(".HED") + QLatin1Char('\r') +
                           QStringLiteral("If the word processor asks for the Header file, please select the "
                                          "above header File."));
}

bool letterentrypage3::AllowAccess() {
    // Binding is done once, on the first entry; later entries only refresh the grid.
    if (!m_bound) {
        // The queries' view is there once the wizard's data is loaded.
        grdQueries->A1ToManyGrid->bindrecordsource(&datasessionof(window()));
        m_bound = true;
    }
    // The form lowers this flag on a change of process, and page 2B on a change of letter, so
    // coming back with the same letter does not run the type's operation again.
    if (letterentryform* f = form(); f && !f->ldatacursorexist) f->preparedata();
    showchoice();
    grdQueries->A1ToManyGrid->Refresh();
    return true;
}

bool letterentrypage3::AllowNext() {
    rt::Cursor* queries = cursorof(this, kQueries);
    // Without the query cursor there is nothing to check, and the step is allowed; the same holds
    // for a letter without queries.
    if (!queries) return true;
    bool empty = false;
    for (int recNo : queries->visibleRecNos())
        if (rt::trimBlanks(queries->valueAt(recNo, queries->fieldIndex(QStringLiteral("cdesc"))).toString()).isEmpty())
            empty = true;
    // The pointer goes to the first query and the grid is redrawn whether or not the check passes.
    queries->goTop();
    grdQueries->A1ToManyGrid->Refresh();
    return empty ? refuse(QStringLiteral("Query Description can not be empty")) : true;
}

void letterentrypage3::addquery() {
    rt::Cursor* queries = cursorof(this, kQueries);
    if (!queries) return;
    const QString type = field(cursorof(this, kLetters), QStringLiteral("ctypeid"));
    // cEditLet holds the key in both processes: the form fills it for a new letter, and the lookup
    // on page 2B for an edited one.
    const QString letter = field(cursorof(this, kEdit), QStringLiteral("clettid"));
    // The procedure gets only an alias, so the form's session must be current for it to find
    // v_letquery there.
    rt::DataSession::Activation active(datasessionof(window()));
    rt::ProcedureRegistry::instance().call(QStringLiteral("appendrecreplcid"), {rt::Value(kQueries)});
    // The writes go to the current row, so they rely on the append having left the pointer on the
    // new query.
    queries->setValue(QStringLiteral("ctypeid"), rt::Value(type));
    queries->setValue(QStringLiteral("clettid"), rt::Value(letter));
    grdQueries->A1ToManyGrid->Refresh();
    grdQueries->A1ToManyGrid->setFocus(Qt::OtherFocusReason);
}

void letterentrypage3::editquery() {
    rt::Cursor* queries = cursorof(this, kQueries);
    if (!queries || !queries->hasCurrentRow() || !goApp) return;
    // uparameter1 carries the value both ways: morder goes in, and whatever QueryBuilder leaves
    // there is written back. If the form leaves it alone, the row gets its old text again.
    goApp->uparameter1 = queries->value(QStringLiteral("morder")).toString();
    DoForm(QStringLiteral("QueryBuilder"));
    queries->setValue(QStringLiteral("morder"), rt::Value(goApp->uparameter1.toString()));
    // Emptied after use, so the text is not left behind for the next form that reads this shared
    // parameter.
    goApp->uparameter1 = QString();
    grdQueries->A1ToManyGrid->Refresh();
}
