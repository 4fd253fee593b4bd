/*
 * Shows the data entry options on three tabbed pages and stores them when Ok is pressed. The
 * constructor builds the check boxes from one table, adds the date format list among them, and
 * files every control under its page in m_preferences. Init and ok both walk those lists page by
 * page, so a control missing from them would be neither initialised nor saved. Focus signals of
 * the controls drive the help text below the pages and keep two contradictory save options from
 * both staying ticked. Cancel closes the form without storing.
 */
#include "controls/newsetup.h"

#include "controls/clistpreference.h"
#include "controls/conoff.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/cpageframe.h"
#include "core/settings/csetup.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("core", "newsetup", "cModalForm",
                                         [] { return new newsetup(rt::ui::MainWindow::instance()); });

// Shared by all the entries of the dialog, the date format included.
const QString kSection = QStringLiteral("Default Setup");

// One check box of the dialog: where it sits, what it stores and the help shown for it.
struct OnOffSpec {
    // Lets buildpages store the new control in the form's own member, which exclude needs later.
    conoff* newsetup::*member;
    const char* name;
    // Counted from 1. It decides in which list the control is initialised and saved, while group
    // decides where it is seen, so the two must name the same page.
    int page;
    // Must equal a title in kGroups; for an unknown title buildpages gets no layout and would use
    // a null pointer.
    const char* group;
    const char* caption;
    const char* entry;
    // Written NO for entries without a set command and OFF for those with one.
    const char* initial;
    const char* setcommand;
    const char* help;
};

// A box shows an entry as goSetup reads it (settingison): a missing entry is off, and so is its
// initial value here.
const OnOffSpec kOnOffs[] = {
    {&newsetup::oSetNewOnSave, "oSetNewOnSave", 1, "Save", "New record on Save", "glNewOnSave", "NO", "",
     "Create a new record when the current record is saved."},
    {&newsetup::oSetBeepOnSave, "oSetBeepOnSave", 1, "Save", "Beep on Save", "glBeepOnSave", "NO", "",
     "Gives a small beep when the save button is pressed from the toolbar."},
    {&newsetup::oSetMsgOnSave, "oSetMsgOnSave", 1, "Save", "Display message when data is saved", "glMsgOnSave",
     "NO", "", "Display a small message when data is saved."},
    {&newsetup::oSetExitOnSave, "oSetExitOnSave", 1, "Exit", "Exit on Save", "glExitOnSave", "NO", "",
     "Close the form when the data is saved."},
    {&newsetup::oSetPromptOnExit, "oSetPromptOnExit", 1, "Exit", "Prompt before exiting application",
     "glPromptOnExit", "NO", "",
     "Prompt before quiting the application so that you do not quit the application by mistake."},
    {&newsetup::oSetAllowForceUpdates, "oSetAllowForceUpdates", 2, "Update", "Allow forceful updates",
     "glAllowForceUpdates", "NO", "",
     "It is possible that some other user is also accessing the same record which you are editing "
     "currently. Whenever you save data this option checks whether some other user has modified your "
     "current data and overwrites it if this is checked."},
    {&newsetup::oSetNewOnEntry, "oSetNewOnEntry", 2, "New", "New record on form entry", "glNewOnEntry", "NO", "",
     "Provides you with a new record when the enter the form. If this is not checked then you will be put "
     "on the first record."},
    {&newsetup::oSetMsgOnDelete, "oSetMsgOnDelete", 2, "Delete", "Display message when record is deleted",
     "glMsgOnDelete", "NO", "", "Display a small message when a record is successfully deleted."},
    {&newsetup::oSetBeepOnDelete, "oSetBeepOnDelete", 2, "Delete", "Beep on Delete", "glBeepOnDelete", "NO", "",
     "Gives a small beep when a record is successfully deleted."},
    {&newsetup::oSetCentury, "oSetCentury", 3, "Date", "Century", "glCentury", "OFF", "CENTURY",
     "Specify whether century is to be displayed for any date entry in the system. This also takes care "
     "of the 2000 year problem."},
    {&newsetup::oSetConfirm, "oSetConfirm", 3, "Others", "Set Confirm", "glSetConfirm", "OFF", "CONFIRM",
     "To Set Confirm on/off for field"},
    {&newsetup::oSetBeep, "oSetBeep", 3, "Others", "Beep", "glSetBeep", "OFF", "BELL", "Gives a small beep."},
    {&newsetup::oSetClock, "oSetClock", 3, "Others", "Clock", "glSetClock", "OFF", "CLOCK",
     "To set clock on when application run"},
    {&newsetup::oSetStatusBar, "oSetStatusBar", 3, "Others", "Status Bar", "glSetStatusBar", "OFF", "STATUS BAR",
     "To set status bar on when application run"},
    {&newsetup::oSetListForm, "oSetListForm", 3, "Listing Forms",
     "Display all Listing Forms at top left hand corner", "glListForm", "NO", "",
     "When this option is checked all the Listing Forms which display data will be opened at the top left "
     "hand corner of the screen. If unchecked then the last position of the forms will be saved and the "
     "forms will be opened at their last positions."},
};

// The frames of each page from top to bottom; a null fills a page that has fewer. The titles must
// differ across all pages, because buildpages finds a frame by its title alone. This order, not
// that of kOnOffs, places the frames: Update comes last on page 2 although its box is first in the
// table.
const char* const kGroups[3][3] = {{"Save", "Exit", nullptr},
                                    {"New", "Delete", "Update"},
                                    {"Date", "Listing Forms", "Others"}};

// Name and pattern of each format. Several names share a pattern, such as BRITISH, FRENCH and DMY
// with dd/mm/yy, so the pattern alone does not identify a row.
const char* const kDateFormats[][2] = {
    {"AMERICAN", "mm/dd/yy"}, {"ANSI", "yy.mm.dd"},  {"BRITISH", "dd/mm/yy"}, {"FRENCH", "dd/mm/yy"},
    {"GERMAN", "dd.mm.yy"},   {"ITALIAN", "dd-mm-yy"}, {"JAPAN", "yy/mm/dd"},  {"USA", "mm-dd-yy"},
    {"MDY", "mm/dd/yy"},      {"DMY", "dd/mm/yy"},   {"YMD", "yy/mm/dd"},
};

// Gives a control its identity as a setting. It is called while the form is built, so all four
// values are in place when newsetup::Init initialises the controls.
void nameSetting(cgetdirfile* control, const char* entry, const char* initial, const char* setcommand) {
    control->cpreferencesection = kSection;
    control->cpreferencename = QString::fromLatin1(entry);
    control->cpreferencevalue = QString::fromLatin1(initial);
    control->csetcommand = QString::fromLatin1(setcommand);
}
} // namespace

newsetup::newsetup(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Data Entry Options"));
    auto* layout = new QVBoxLayout(this);
    pgfSetup = new cpageframe(this);
    pgfSetup->setObjectName(QStringLiteral("pgfSetup"));
    layout->addWidget(pgfSetup);
    edtComment = new ceditbox(this);
    edtComment->setObjectName(QStringLiteral("edtComment"));
    edtComment->setReadOnly(true);
    // A click on the help box must not take the focus, or the control being explained would lose
    // it and the text would be cleared.
    edtComment->setFocusPolicy(Qt::NoFocus);
    edtComment->setFixedHeight(80);
    layout->addWidget(edtComment);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new cCommandButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Ok")));
    cmdCancel = new cCommandButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &newsetup::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &newsetup::cancel);
    buildpages();
    // Called in both directions and only after buildpages, since the two members are null until
    // then.
    exclude(oSetNewOnSave, oSetExitOnSave);
    exclude(oSetExitOnSave, oSetNewOnSave);
}

void newsetup::buildpages() {
    pgfSetup->setPageCount(3);
    const char* captions[] = {"Save/Exit", "New/Delete/Update", "Other"};
    QHash<QString, QVBoxLayout*> groups;
    for (int page = 1; page <= 3; ++page) {
        pgfSetup->setPageCaption(page, QString::fromLatin1(captions[page - 1]));
        auto* pageLayout = new QVBoxLayout(pgfSetup->page(page));
        for (const char* title : kGroups[page - 1]) {
            if (!title) continue;
            auto* frame = new QGroupBox(QString::fromLatin1(title), pgfSetup->page(page));
            groups.insert(QString::fromLatin1(title), new QVBoxLayout(frame));
            pageLayout->addWidget(frame);
        }
        pageLayout->addStretch();
    }
    for (const OnOffSpec& spec : kOnOffs) {
        QVBoxLayout* group = groups.value(QString::fromLatin1(spec.group));
        // The list is built when the loop reaches Confirm, the entry after Century, so it follows
        // Century both in the frame and in the order of saving. Moving Confirm in the table moves
        // the list too, and without that entry oDateList would stay null.
        if (spec.member == &newsetup::oSetConfirm) {
            // The date-format list sits in the Date frame, after Century.
            oDateList = new clistpreference(groups.value(QStringLiteral("Date"))->parentWidget());
            oDateList->setObjectName(QStringLiteral("oDateList"));
            nameSetting(oDateList, "gcSetDate", "GERMAN", "DATE");
            if (oDateList->lallowblank) oDateList->cboList->addRow({QString(), QString()});
            for (const auto& row : kDateFormats)
                oDateList->cboList->addRow({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
            groups.value(QStringLiteral("Date"))->addWidget(oDateList);
            m_preferences[2].append(oDateList);
            showhelp(oDateList, QStringLiteral("Select the format for the date which you require to use in the "
                                               "system. You may change date format according to your requirement."));
        }
        // The layout's parent widget is its group box, which becomes the owner of the control.
        auto* control = new conoff(group->parentWidget());
        control->setObjectName(QString::fromLatin1(spec.name));
        control->chkOnOff->setText(QString::fromLatin1(spec.caption));
        nameSetting(control, spec.entry, spec.initial, spec.setcommand);
        group->addWidget(control);
        this->*spec.member = control;
        m_preferences[spec.page - 1].append(control);
        showhelp(control, QString::fromLatin1(spec.help));
    }
}

// Stops at the first control that fails and reports failure before the base form is initialised.
// The size is adjusted after the controls are ready, so that it fits what they hold by then.
bool newsetup::Init(const std::optional<QVariant>& parameter) {
    for (int page = 1; page <= 3; ++page)
        for (cgetdirfile* control : preferences(page))
            if (!control->Init()) return false;
    adjustSize();
    return cModalForm::Init(parameter);
}

// The page must be 1 to 3; it is not checked.
QList<cgetdirfile*> newsetup::preferences(int page) const { return m_preferences[page - 1]; }

// The text is captured by value, as the caller's string is gone when the focus arrives.
void newsetup::showhelp(cgetdirfile* control, const QString& text) {
    connect(control, &cgetdirfile::gotFocus, this, [this, text] { edtComment->setValue(rt::Value::memo(text)); });
    connect(control, &cgetdirfile::lostFocus, this, [this] { edtComment->setValue(rt::Value::memo(QString())); });
}

// Acts when the focus leaves the box, not at the click, so both can be ticked for a moment. If
// Exit on Save is ticked while New record on Save is on, leaving the former unticks the latter. An
// unticked box changes nothing, so both may be off.
void newsetup::exclude(conoff* left, conoff* other) {
    connect(left, &cgetdirfile::lostFocus, this, [left, other] {
        if (left->ticked()) other->setTicked(false);
    });
}

void newsetup::ok() {
    // Every preference is stored, changed or not, so that every entry exists afterwards.
    for (int page = 1; page <= 3; ++page)
        for (cgetdirfile* control : preferences(page)) {
            // A failure ends the loop at once: entries written before it stay written, and goSetup
            // is not refreshed. The next Ok starts again from the first control.
            if (!control->writepreferencevalue()) return; // reported; the form stays for another try
            control->setpreferencevalue();
        }
    // Done once, after all entries are stored, so that goSetup takes up the complete set.
    if (goSetup) goSetup->refreshsetupvalue();
    hide();
    release();
}

// Neither writes an entry nor refreshes goSetup.
void newsetup::cancel() {
    hide();
    release();
}
