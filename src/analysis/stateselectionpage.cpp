/*
 * Decides which states the analysis covers and passes that choice to the calculator and the
 * wizard. refreshobjects shows the containers of the chosen option and hands the matching list to
 * the calculator; AllowNext checks the input, calls refreshobjects again and lets setmultistatecur
 * bring the cursor's rows in line with that list. clearpagedata is the common reset, used on the
 * first visit, on a change of option and before a saved file is restored. The rows, the stored
 * selections of each state and the picker lists have to be cleared together, or one would describe
 * states the others no longer hold.
 */
#include "analysis/stateselectionpage.h"

#include "analysis/acalcmain.h"
#include "analysis/aqvwizardform.h"
#include "analysis/kortaregionselection.h"
#include "analysis/selectionsprocs.h"
#include "analysis/statemoverlist.h"
#include "core/basecontrols/clistbox.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "core/strings/stringtables.h"

#include <QFileInfo>

namespace {

const rt::ClassRegistration registration("analysis", "stateselectionpage", "aqvwizardpage",
                                         [] { return new stateselectionpage; });

QString apptitle() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

// Returns whether updates were enabled before the call, so a caller can put that state back with
// lockscreen(form, !was). If the form was already frozen, was is false and the second call keeps
// it frozen, so a nested refresh does not thaw the screen early. Without a form it returns true
// and changes nothing.
bool lockscreen(QWidget* form, bool lock) {
    if (!form) return true;
    const bool was = form->updatesEnabled();
    form->setUpdatesEnabled(!lock);
    return was;
}

} // namespace

stateselectionpage::stateselectionpage(QWidget* parent) : aqvwizardpage(parent) {
    resize(600, 400);
    cpagecaption = QStringLiteral("Select State/Region/Locality");
    lallowsavepageselections = false;
    lallowsavespecialdata = true;
    cmdPageHelp->ctopic = QStringLiteral("Locality Selection Screens");

    // The order of making is the order of restoring: the option first.
    lblType = pagecontrols::label(this, QStringLiteral("lblType"), QStringLiteral("Locality Selection"), 10, 10, 180);
    opgLocale = pagecontrols::optiongroup(this, QStringLiteral("opgLocale"),
                                          {QStringLiteral("Single State"), QStringLiteral("Korta Standard region"),
                                           QStringLiteral("User Defined Region"), QStringLiteral("Local Jurisdiction")},
                                          SingleState, 10, 30, 190, 120);
    // Buttons are numbered from 1 like the Locale values, while the array starts at 0, hence i +
    // 1.
    const qint64 optionhelp[4] = {156659689, 156659747, 156659699, 156659746};
    for (int i = 0; i < 4; ++i) rt::setHelpContextId(opgLocale->button(i + 1), optionhelp[i]);
    opgLocale->onChange = [this] { localechanged(); };

    // Both pickers sit at the same spot, as does the standard region selection, and the two name
    // inputs share another. refreshobjects hides all five before it shows those of the current
    // option, so they do not cover each other.
    cntSingleStateMoverList = new statemoverlist(false, this);
    cntSingleStateMoverList->setObjectName(QStringLiteral("cntSingleStateMoverList"));
    cntSingleStateMoverList->move(210, 25);
    cntMultiStateMoverList = new statemoverlist(true, this);
    cntMultiStateMoverList->setObjectName(QStringLiteral("cntMultiStateMoverList"));
    cntMultiStateMoverList->move(210, 25);
    cntKortaRegionInput = new kortaregionselection(this);
    cntKortaRegionInput->setObjectName(QStringLiteral("cntKortaRegionInput"));
    cntKortaRegionInput->setcaption(QStringLiteral("Region Name"));
    cntKortaRegionInput->move(210, 225);
    cntKortaLocalInput = new kortaregionselection(this);
    cntKortaLocalInput->setObjectName(QStringLiteral("cntKortaLocalInput"));
    cntKortaLocalInput->setcaption(QStringLiteral("Locality Name"));
    cntKortaLocalInput->move(210, 225);
    cntKortaStandardRegionSelection = new kortastandardregionselection(this);
    cntKortaStandardRegionSelection->setObjectName(QStringLiteral("cntKortaStandardRegionSelection"));
    cntKortaStandardRegionSelection->setcaption(QStringLiteral("Region Selection"));
    cntKortaStandardRegionSelection->move(210, 25);

    cmdRestore = pagecontrols::button(this, QStringLiteral("cmdRestore"), QStringLiteral("Open Previously Saved File"),
                                      10, 170, 190);
    cmdRestore->onClick = [this] { restoreclick(); };
    lblMultiSelectMsg = pagecontrols::label(this, QStringLiteral("lblMultiSelectMsg"),
                                            QStringLiteral(" To Select Multiple States Hold CTRL Key "), 210, 5, 380, 18);
    lblMultiSelectMsg->hide();
}

bool stateselectionpage::Init() {
    // The focus path begins with the page's object name, so the page must have been named before
    // Init runs.
    csetfocusobject = objectName() + QStringLiteral(".opgLocale.Option1");
    return aqvwizardpage::Init();
}

void stateselectionpage::createspecialdatacursor(const QString& name) {
    cWizardForm* form = wizard();
    if (!form) return;
    rt::DataSession& s = form->datasession();
    // A cursor already open under this name is closed first, so the call always ends with an empty
    // one and earlier rows are lost.
    if (s.cursor(name)) s.close(name);
    s.open(rt::Cursor::create({{QStringLiteral("cState"), rt::Type::Character, 30, 0},
                               {QStringLiteral("lUsed"), rt::Type::Logical, 1, 0},
                               {QStringLiteral("nIndex"), rt::Type::Numeric, 3, 0},
                               {QStringLiteral("lFound"), rt::Type::Logical, 1, 0},
                               {QStringLiteral("nCurrUsage"), rt::Type::Numeric, 6, 2},
                               {QStringLiteral("nFutUsage"), rt::Type::Numeric, 6, 2},
                               {QStringLiteral("nFatPrev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("nMAIS25Prev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("nMAIS1Prev"), rt::Type::Numeric, 6, 0},
                               {QStringLiteral("nEcoSaving"), rt::Type::Numeric, 17, 2},
                               {QStringLiteral("lResults"), rt::Type::Logical, 1, 0}}),
           name);
}

// The cursor is looked up by name at each call and not kept, because createspecialdatacursor can
// replace it. The result is null without a wizard or while the cursor is not open, and callers
// have to test for that.
rt::Cursor* stateselectionpage::multistatecur() const {
    cWizardForm* form = wizard();
    return form ? form->datasession().cursor(cspecialdatacur) : nullptr;
}

int stateselectionpage::locale() const { return int(opgLocale->value().toInt()); }

clistbox* stateselectionpage::statelist() const {
    switch (locale()) {
    case StandardRegion: return cntKortaStandardRegionSelection->lstStates;
    case UserRegion: return cntMultiStateMoverList->chosen();
    // Covers the single state and the local jurisdiction, which share the single-state picker.
    default: return cntSingleStateMoverList->chosen();
    }
}

bool stateselectionpage::AllowAccess() {
    if (acalcmain* calc = calculator()) calc->cmultistatecur = cspecialdatacur;
    // The first visit starts from a clean page and fills the lists. restoreclick sets this flag to
    // false beforehand, since otherwise entering the page would wipe what was just restored.
    if (lfirsttime) {
        clearpagedata();
        lfirsttime = false;
    }
    refreshobjects();
    return true;
}

void stateselectionpage::refreshobjects() {
    const bool was = lockscreen(wizard(), true);
    // Remembers the option now on screen; localechanged compares against it and goes back to it
    // when the user answers No.
    m_locale = locale();
    for (aqvcontainer* c : std::initializer_list<aqvcontainer*>{
             cntSingleStateMoverList, cntMultiStateMoverList, cntKortaRegionInput, cntKortaLocalInput,
             cntKortaStandardRegionSelection})
        c->makeinvisible();
    acalcmain* calc = calculator();
    bool multistate = false;
    lblMultiSelectMsg->hide();
    switch (locale()) {
    case StandardRegion:
        cntKortaStandardRegionSelection->makevisible();
        multistate = true;
        break;
    case UserRegion:
        cntMultiStateMoverList->makevisible();
        cntKortaRegionInput->makevisible();
        lblMultiSelectMsg->show();
        multistate = true;
        break;
    case LocalJurisdiction:
        cntSingleStateMoverList->makevisible();
        cntKortaLocalInput->makevisible();
        break;
    default:
        cntSingleStateMoverList->makevisible();
        break;
    }
    // setmultistatecur reads lmultistateselected, so this has to be up to date before it is
    // called.
    if (calc) {
        calc->lmultistateselected = multistate;
        calc->ostatelstobj = statelist();
    }
    lockscreen(wizard(), !was);
}

void stateselectionpage::fillstatelists() {
    // The flags are reset first because fillinitialstatelist returns at once while its flag is
    // set. Filling also empties the chosen lists, which makes this part of discarding the user's
    // choice.
    cntSingleStateMoverList->lfilledinitiallist = false;
    cntMultiStateMoverList->lfilledinitiallist = false;
    cntKortaStandardRegionSelection->lfilledinitiallist = false;
    acalcmain* calc = calculator();
    if (!calc) return;
    const ReferenceCursor& states = calc->cursor(calc->cstatealias);
    cntSingleStateMoverList->fillinitialstatelist(states, calc->cstatefld);
    cntMultiStateMoverList->fillinitialstatelist(states, calc->cstatefld);
    cntKortaStandardRegionSelection->fillinitialregionlist(states, calc->cstatefld, calc->cregionfld);
}

// Each row's state name is needed to clear that state's stored selections in the form, so this is
// done before the row is deleted. Deleted rows can still be met while moving through the cursor
// and are passed over.
void stateselectionpage::clearpagedata() {
    auto* form = qobject_cast<aqvwizardform*>(wizard());
    if (rt::Cursor* c = multistatecur()) {
        for (c->goTop(); !c->eof(); c->skip(1)) {
            if (c->isDeleted()) continue;
            if (form) form->clearformselectionsdata(c->value(QStringLiteral("cState")).toString().trimmed());
            c->deleteRow();
        }
    }
    if (acalcmain* calc = calculator()) calc->cselectedstate.clear();
    fillstatelists();
    cntKortaStandardRegionSelection->chooseregion(QString());
}

// A live row in the multi-state cursor or a state in either picker counts as something to lose.
bool stateselectionpage::somethingtolose() const {
    if (rt::Cursor* c = multistatecur()) {
        for (c->goTop(); !c->eof(); c->skip(1))
            if (!c->isDeleted()) return true;
    }
    return cntSingleStateMoverList->chosen()->count() > 0 || cntMultiStateMoverList->chosen()->count() > 0;
}

void stateselectionpage::localechanged() {
    // Choosing the option already shown does nothing. This also ends the matter if putting the old
    // option back below raises another change, because the option then equals m_locale again.
    if (locale() == m_locale) return;
    if (somethingtolose()) {
        const int answer = rt::ui::messageBox(
            QStringLiteral("Choosing another locality selection discards the states chosen and the "
                           "selections stored for each of them.\nAre you sure?"),
            4 + 32, apptitle());
        // Anything but Yes, closing the box included, puts the former option back and leaves lists
        // and rows as they were.
        if (answer != rt::ui::answer::Yes) {
            opgLocale->setValue(rt::Value(m_locale));
            return;
        }
    }
    clearpagedata();
    refreshobjects();
}

// Returns false so that AllowNext can show the message and block the step in one statement.
bool stateselectionpage::refuse(const QString& message) const {
    rt::ui::messageBox(message, 16, apptitle());
    return false;
}

// All checks come before the first change, so a refused Next leaves the calculator and the cursor
// untouched. For a single state the name stays empty, which also clears a region name left in the
// calculator by an earlier choice.
bool stateselectionpage::AllowNext() {
    const int option = locale();
    QString name;
    switch (option) {
    case StandardRegion:
        if (cntKortaStandardRegionSelection->lstStates->count() == 0)
            return refuse(QStringLiteral("Please Select Region"));
        name = cntKortaStandardRegionSelection->regionname();
        break;
    case UserRegion:
        if (cntMultiStateMoverList->chosen()->count() == 0) return refuse(QStringLiteral("Please Select State"));
        name = cntKortaRegionInput->regionname();
        if (name.isEmpty()) return refuse(QStringLiteral("Please Enter Region Name"));
        break;
    case LocalJurisdiction:
        if (cntSingleStateMoverList->chosen()->count() == 0) return refuse(QStringLiteral("Please Select State"));
        name = cntKortaLocalInput->regionname();
        if (name.isEmpty()) return refuse(QStringLiteral("Please Enter Locality Name"));
        break;
    default:
        if (cntSingleStateMoverList->chosen()->count() == 0) return refuse(QStringLiteral("Please Select State"));
        break;
    }
    // A restored option has shown nothing yet.
    refreshobjects();
    // The checks above have made sure the list is not empty, so row 0 exists. The next pages need
    // a current entry to work on.
    clistbox* list = statelist();
    if (list->currentRow() < 0) list->setCurrentRow(0);
    setmultistatecur();
    // A name the user typed is kept in capitals, as its box shows it once left.
    if (option == UserRegion || option == LocalJurisdiction) name = name.toUpper();
    if (acalcmain* calc = calculator()) calc->creglocselected = name;
    return true;
}

// Matches the cursor to the list by marking: every row is set to not found, each listed state
// marks or adds its row, and rows still unmarked are removed. With rows Iowa and Ohio and a list
// of Ohio and Utah, Ohio keeps its row and gets nIndex 1, Utah gets a new row with nIndex 2, and
// Iowa loses its row and its stored selections.
void stateselectionpage::setmultistatecur() {
    cWizardForm* form = wizard();
    acalcmain* calc = calculator();
    if (!form) return;
    if (!calc || !calc->lmultistateselected) {
        // One state has no use for the last page, so the limit is one below the page count: 8
        // pages give 7. The lower bound of 1 holds even for a wizard with a single page.
        form->setnmaxpage(std::max(1, form->pagecount() - 1));
        return;
    }
    rt::Cursor* c = multistatecur();
    if (!c) return;
    const QString state = QStringLiteral("cState");
    for (c->goTop(); !c->eof(); c->skip(1))
        if (!c->isDeleted()) c->setValue(QStringLiteral("lFound"), rt::Value(false));
    clistbox* list = statelist();
    for (int i = 0; i < list->count(); ++i) {
        // Both sides are trimmed, so padding in the 30-character field does not keep equal names
        // apart.
        const QString entry = list->item(i)->text().trimmed();
        bool found = false;
        for (c->goTop(); !c->eof(); c->skip(1))
            if (!c->isDeleted() && c->value(state).toString().trimmed() == entry) {
                // Leaving the loop here keeps the cursor on the matching row, and the lFound and
                // nIndex writes below rely on that. A new state reaches them standing on the row
                // just appended.
                found = true;
                break;
            }
        if (!found) {
            c->appendBlank();
            c->setValue(state, rt::Value::character(entry, 30));
            c->setValue(QStringLiteral("lUsed"), rt::Value(false));
        }
        c->setValue(QStringLiteral("lFound"), rt::Value(true));
        c->setValue(QStringLiteral("nIndex"), rt::Value(double(i + 1), 0));
    }
    auto* qvform = qobject_cast<aqvwizardform*>(form);
    // Must come after the whole list has been gone through, as only then does a false lFound mean
    // that the state is no longer chosen.
    for (c->goTop(); !c->eof(); c->skip(1)) {
        if (c->isDeleted() || c->value(QStringLiteral("lFound")).toBool()) continue;
        if (qvform) qvform->clearformselectionsdata(c->value(state).toString().trimmed());
        c->deleteRow();
    }
    c->goTop();
    form->setnmaxpage(form->pagecount());
}

void stateselectionpage::restoreclick() {
    cWizardForm* form = wizard();
    // The cast also gives null for a null form, so form can be dereferenced from here on.
    auto* qvform = qobject_cast<aqvwizardform*>(form);
    if (!qvform) return;
    rt::ui::FileOpenRequest request;
    request.extensions = qvform->csavefileext;
    request.caption = QStringLiteral("Please select saved file");
    request.openCaption = QStringLiteral("OK");
    const std::optional<QString> chosen = rt::ui::openFile(request);
    // Choosing no file is not a fault.
    if (!chosen) return;
    const QFileInfo file(rt::fs::resolve(*chosen));
    // The ending is compared without regard to case, and a folder or a path that does not exist is
    // turned down as well.
    if (file.suffix().compare(qvform->csavefileext, Qt::CaseInsensitive) != 0 || !file.isFile()) {
        rt::ui::messageBox(QStringLiteral("Invalid File Selected!! Selections cannot be restored."));
        return;
    }
    QString why;
    // Loading comes before anything is cleared, so a file that cannot be read leaves the current
    // selections in place; why then carries the reason into the message.
    const std::optional<SelectionsFile> selections = SelectionsFile::load(file.filePath(), *form, &why);
    if (!selections) {
        rt::ui::messageBox(QStringLiteral("%1 %2 Selections cannot be restored.").arg(file.fileName(), why), 48,
                           apptitle());
        return;
    }
    // The pickers add restored states to what they already hold, so the old choice has to be gone
    // first. This step also refills the available lists in which the restore looks up its states.
    clearpagedata();
    restoreqvformselections(*selections, *form);
    // Pages that have an lfirsttime property are marked as visited, so that their first entry does
    // not reset the restored values. Pages without the property are skipped, because setProperty
    // would otherwise give them a new dynamic one.
    for (int n = 1; n <= form->pagecount(); ++n)
        if (cwizardpage* p = form->page(n); p && p->property("lfirsttime").isValid())
            p->setProperty("lfirsttime", false);
    form->gopage(form->pagenumber(objectName()));
}
