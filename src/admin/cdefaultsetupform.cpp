/*
 * Builds the options dialog from a table of check box rows plus three controls made by hand: a
 * date list, a form position choice and a century number. Each control is tied to an entry of one
 * settings section and appended to m_preferences, which is what the later steps walk through. Init
 * loads the controls, ok writes and applies each one and then refreshes goSetup, and cancel offers
 * to save when something was changed. Focus signals drive the description box and the rule that
 * two of the options exclude each other.
 */
#include "admin/cdefaultsetupform.h"

#include "controls/cintegertextboxpreference.h"
#include "controls/clistpreference.h"
#include "controls/conoff.h"
#include "controls/coptionpreference.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccombobox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "core/basecontrols/ctextbox.h"
#include "core/settings/csetup.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/messageboxstyle.h"
#include "platform/ui/services.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration registration("admin", "cDefaultSetupForm", "cModalForm",
                                         [] { return new cDefaultSetupForm(rt::ui::MainWindow::instance()); });

const QString kSection = QStringLiteral("Default Setup");

// One check box as data. The member pointer says which field of the form receives the control, so
// a new option needs a field in the form and a row in the table, but no code of its own. The group
// must be one of the box titles the constructor lays out.
struct OnOffRow {
    conoff* cDefaultSetupForm::*member;
    const char* name;
    const char* caption;
    const char* group;
    const char* entry;
    const char* initial;
    const char* setcommand;
    const char* description;
};

// The check boxes in the form's order; the date list follows "Large Buttons".
const OnOffRow kOnOffs[] = {
    {&cDefaultSetupForm::oSetNewOnSave, "oSetNewOnSave", "New record on Save", "Save", "glNewOnSave", "NO", "",
     "Create a new record when the current record is saved."},
    {&cDefaultSetupForm::oSetBeepOnSave, "oSetBeepOnSave", "Beep on Save", "Save", "glBeepOnSave", "YES", "",
     "Gives a small beep when the save button is pressed from the toolbar."},
    {&cDefaultSetupForm::oSetMsgOnSave, "oSetMsgOnSave", "Display message when data is saved", "Save",
     "glMsgOnSave", "YES", "", "Display a small message when data is saved."},
    {&cDefaultSetupForm::oSetExitOnSave, "oSetExitOnSave", "Exit on Save", "Save", "glExitOnSave", "NO", "",
     "Close the form when the data is saved."},
    {&cDefaultSetupForm::oSetPromptOnExit, "oSetPromptOnExit", "Prompt before exiting application", "Exit",
     "glPromptOnExit", "NO", "",
     "Prompt before quiting the application so that you do not quit the application by mistake."},
    {&cDefaultSetupForm::oSetNewOnEntry, "oSetNewOnEntry", "New record on form entry", "New", "glNewOnEntry",
     "YES", "",
     "Provides you with a new record when the enter the form. If this is not checked then you will be put "
     "on the first record."},
    {&cDefaultSetupForm::oSetMsgOnDelete, "oSetMsgOnDelete", "Display message when record is deleted", "Delete",
     "glMsgOnDelete", "YES", "", "Display a small message when a record is successfully deleted."},
    {&cDefaultSetupForm::oSetBeepOnDelete, "oSetBeepOnDelete", "Beep on Delete", "Delete", "glBeepOnDelete",
     "YES", "", "Gives a small beep when a record is successfully deleted."},
    {&cDefaultSetupForm::oSetAllowForceUpdates, "oSetAllowForceUpdates", "Allow forceful updates", "Update",
     "glAllowForceUpdates", "NO", "",
     "It is possible that some other user is also accessing the same record which you are editing "
     "currently. Whenever you save data this option checks whether some other user has modified your "
     "current data and overwrites it if this is checked."},
    {&cDefaultSetupForm::oSetLargeButtons, "oSetLargeButtons", "Large Buttons", "Toolbar", "glLargeButton",
     "OFF", "",
     "Specify whether you want large Toolbar buttons or not. Note : When you change this flag, it won't "
     "effect on already opened toolbars. It is advisable to close application and reopen it, after "
     "changing this flag value. "},
    {&cDefaultSetupForm::oSetCentury, "oSetCentury", "Century", "Date", "glCentury", "OFF", "CENTURY",
     "Specify whether century is to be displayed for any date entry in the system. This also takes care "
     "of the 2000 year problem."},
    {&cDefaultSetupForm::oSetListForm, "oSetListForm", "Display all Listing Forms at top left hand corner",
     "Form Position", "glListForm", "NO", "",
     "When this option is checked all the Listing Forms which display data will be opened at the top left "
     "hand corner of the screen. If unchecked then the last position of the forms will be saved and the "
     "forms will be opened at their last positions."},
};

// Each row pairs the format's name with the pattern shown beside it. Patterns repeat, as with
// BRITISH and FRENCH, both dd/mm/yy, so only the name tells two rows apart.
const char* const kDateFormats[][2] = {
    {"AMERICAN", "mm/dd/yy"}, {"ANSI", "yy.mm.dd"},    {"BRITISH", "dd/mm/yy"}, {"FRENCH", "dd/mm/yy"},
    {"GERMAN", "dd.mm.yy"},   {"ITALIAN", "dd-mm-yy"}, {"JAPAN", "yy/mm/dd"},   {"USA", "mm-dd-yy"},
    {"MDY", "mm/dd/yy"},      {"DMY", "dd/mm/yy"},     {"YMD", "yy/mm/dd"},
};

// Works on the base class that all the preference controls here share, so check boxes, list,
// option group and number box are tied to their entries in the same way. An empty setcommand marks
// an entry without a command of its own.
void name(cgetdirfile* control, const char* objectName, const char* entry, const char* initial,
          const char* setcommand) {
    control->setObjectName(QString::fromLatin1(objectName));
    control->cpreferencesection = kSection;
    control->cpreferencename = QString::fromLatin1(entry);
    control->cpreferencevalue = QString::fromLatin1(initial);
    control->csetcommand = QString::fromLatin1(setcommand);
}

} // namespace

cDefaultSetupForm::cDefaultSetupForm(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Data Entry Options"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    QHash<QString, QVBoxLayout*> groups;
    // Each inner array is one column of group boxes from top to bottom, filled up with nullptr.
    // The boxes are made before any control, because the controls look up their box by title.
    const char* const order[][4] = {{"Save", "Exit", nullptr, nullptr},
                                    {"New", "Delete", "Update", "Toolbar"},
                                    {"Date", "Form Position", nullptr, nullptr}};
    for (const auto& column : order) {
        auto* col = new QVBoxLayout;
        for (const char* title : column) {
            if (!title) continue;
            auto* frame = new QGroupBox(QString::fromLatin1(title), this);
            groups.insert(QString::fromLatin1(title), new QVBoxLayout(frame));
            col->addWidget(frame);
        }
        col->addStretch();
        columns->addLayout(col);
    }
    // An unknown title yields a null layout, which the code below uses without a test. Every group
    // named in kOnOffs must therefore also stand in the column table above.
    const auto groupOf = [&](const char* title) { return groups.value(QString::fromLatin1(title)); };
    for (const OnOffRow& row : kOnOffs) {
        QVBoxLayout* group = groupOf(row.group);
        // The layout was created on its group box, so parentWidget() is that box and the control
        // becomes its child rather than a child of the form.
        auto* control = new conoff(group->parentWidget());
        name(control, row.name, row.entry, row.initial, row.setcommand);
        control->chkOnOff->setText(QString::fromLatin1(row.caption));
        group->addWidget(control);
        // Stores the control in the field the row names, such as oSetNewOnSave. The code after the
        // loop relies on these fields being set.
        this->*row.member = control;
        // The order of this list is the order in which Init loads the controls and ok writes them.
        m_preferences.append(control);
        describe(control, QString::fromLatin1(row.description));
        // The date list is made inside the loop so that it comes ahead of Century, a later row,
        // both in the Date box and in m_preferences. Comparing member pointers finds the place
        // without relying on a row number.
        if (row.member == &cDefaultSetupForm::oSetLargeButtons) {
            QVBoxLayout* date = groupOf("Date");
            oDateList = new clistpreference(date->parentWidget());
            name(oDateList, "oDateList", "gcSetDate", "AMERICAN", "DATE");
            for (const auto& f : kDateFormats)
                oDateList->cboList->addRow({QString::fromLatin1(f[0]), QString::fromLatin1(f[1])});
            date->addWidget(oDateList);
            m_preferences.append(oDateList);
            describe(oDateList, QStringLiteral("Select the format for the date which you require to use in "
                                               "the system. You may change date format according to your "
                                               "requirement."));
        }
    }
    // Century is only hidden. It stays in m_preferences, so its entry is still loaded by Init and
    // written by ok with the value it holds.
    oSetCentury->hide();
    QVBoxLayout* position = groupOf("Form Position");
    oSetFormPosition = new coptionpreference(position->parentWidget());
    name(oSetFormPosition, "oSetFormPosition", "gcFormPosition", "1", "");
    oSetFormPosition->opgOption->setButtonCount(3);
    const char* const options[] = {"Left Top Corner", "Center", "Previous Position"};
    // Buttons count from 1 and the texts from 0, so button 3 takes options[2], "Previous
    // Position". The initial value "1" is given in the same way as the other entries, as text.
    for (int n = 1; n <= 3; ++n) oSetFormPosition->opgOption->button(n)->setText(QString::fromLatin1(options[n - 1]));
    position->addWidget(oSetFormPosition);
    m_preferences.append(oSetFormPosition);
    describe(oSetFormPosition, QStringLiteral("These options uses to specify at where do ypu want to open forms "
                                              ": at left top corner, at center or at previous position."));
    auto* rollover = new QHBoxLayout;
    auto* label = new cLabel(this);
    label->setObjectName(QStringLiteral("lblCenturyRollOver"));
    label->setText(QStringLiteral("Century Roll Over "));
    oCenturyRollOver = new cintegertextboxpreference(this);
    name(oCenturyRollOver, "oCenturyRollOver", "gnCenturnRollOver", "25", "");
    // The mask keeps the entry to two digits, in line with a roll over year given without its
    // century.
    oCenturyRollOver->txtValue->setInputMask(QStringLiteral("99"));
    rollover->addWidget(label);
    rollover->addWidget(oCenturyRollOver);
    rollover->addStretch();
    layout->addLayout(rollover);
    m_preferences.append(oCenturyRollOver);
    describe(oCenturyRollOver, QStringLiteral("Set Century roll over value. i.e. if roll over value is 25 then "
                                              "year below 25 (0 through 24) would assumed as next century year "
                                              "otherwise current century year."));
    edtComment = new ceditbox(this);
    edtComment->setObjectName(QStringLiteral("edtComment"));
    // The box only displays text. If it could take the focus, a click on it would make the current
    // control lose the focus, and that would wipe the very description being read.
    edtComment->setReadOnly(true);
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
    cmdCancel->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &cDefaultSetupForm::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &cDefaultSetupForm::cancel);
    // Each call covers one direction only, so the pair is needed for either option to switch off
    // the other. A form that closes on saving has no use for a new record.
    exclude(oSetNewOnSave, oSetExitOnSave);
    exclude(oSetExitOnSave, oSetNewOnSave);
}

bool cDefaultSetupForm::Init(const std::optional<QVariant>& parameter) {
    // The first control that fails to load stops the form from opening, and those after it are not
    // tried.
    for (cgetdirfile* control : m_preferences)
        if (!control->Init()) return false;
    // Cleared after the controls are loaded, so that filling them in does not count as a change by
    // the user and cancel does not ask without need.
    ldatamodified = false;
    adjustSize();
    return cModalForm::Init(parameter);
}

// The text is captured by value, since the caller's string is gone by the time the control gets
// the focus.
void cDefaultSetupForm::describe(cgetdirfile* control, const QString& text) {
    connect(control, &cgetdirfile::gotFocus, this,
            [this, text] { edtComment->setValue(rt::Value::memo(text)); });
    // Leaving the control empties the box, so no description stays behind when the focus goes to a
    // button. The control's name is kept in clastobject as the last one left.
    connect(control, &cgetdirfile::lostFocus, this, [this, control] {
        edtComment->setValue(rt::Value::memo(QString()));
        clastobject = control->objectName();
    });
}

// The rule acts when the focus leaves left, not at the moment of ticking, so both boxes can show a
// tick for a while. With "Exit on Save" ticked, ticking "New record on Save" and moving on clears
// "Exit on Save". If left is not ticked, other keeps its state, so both may be off.
void cDefaultSetupForm::exclude(conoff* left, conoff* other) {
    connect(left, &cgetdirfile::lostFocus, this, [left, other] {
        if (left->ticked()) other->setTicked(false);
    });
}

// Saves and applies the controls one after the other, in list order and whether or not they were
// changed. There is no rollback: what an earlier control wrote stays if a later one fails.
void cDefaultSetupForm::ok() {
    // The date format and century apply to the form's own session.
    rt::DataSession::Activation current(datasession());
    for (cgetdirfile* control : m_preferences) {
        // A control without an entry name has nowhere to be stored, so it is neither written nor
        // applied.
        if (control->cpreferencename.trimmed().isEmpty()) continue;
        control->writepreferencevalue();
        control->setpreferencevalue();
    }
    // Done once after the loop, so that goSetup refreshes with all the new entries in place rather
    // than with a mixture of old and new ones.
    if (goSetup) goSetup->refreshsetupvalue();
    closeform();
}

void cDefaultSetupForm::cancel() {
    if (!ldatamodified) {
        closeform();
        return;
    }
    // Yes takes the same path as the Ok button, including the closing. No closes without writing,
    // so the stored entries keep their values. Any other answer leaves the form open with the
    // edits still in it.
    switch (rt::ui::messageBox(QStringLiteral("Do you want to save your changes first?"), 35, appName())) {
    case rt::ui::answer::Yes: ok(); break;
    case rt::ui::answer::No: closeform(); break;
    default: break;
    }
}

// The common end of ok and cancel. The form leaves the screen first and is then released, so
// nothing may use its controls after this call.
void cDefaultSetupForm::closeform() {
    hide();
    release();
}
