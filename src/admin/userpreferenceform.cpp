/*
 * Builds the dialog for four settings-file preferences and writes them back on Ok. Each control
 * carries its own section, entry and starting value; Init lets the controls prepare themselves
 * before the base form does, and ok has them write one after another. After the writes, ok brings
 * the running application in line: whether it uses local data, and its remote connection. Both
 * buttons end in closeform, which hides and releases the form.
 */
#include "admin/userpreferenceform.h"

#include "controls/cgetdir.h"
#include "controls/conoff.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "core/strings/stringtables.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The main window is looked up when the form is created, not when this static object is
// initialised, so registration does not depend on a window that exists yet.
const rt::ClassRegistration registration("admin", "UserPreferenceForm", "cModalForm",
                                         [] { return new UserPreferenceForm(rt::ui::MainWindow::instance()); });

// Joins with one separator, accepting either slash as already present: "C:/app" and "C:/app/" both
// give "C:/app/DATA\" for the folder "DATA\".
QString underCurrentFolder(const QString& folder) {
    QString here = rt::fs::currentFolder();
    if (!here.endsWith(QLatin1Char('/')) && !here.endsWith(QLatin1Char('\\'))) here += QLatin1Char('/');
    return here + folder;
}

// The preference fields are set here because the control's Init and writepreferencevalue run later
// and take no arguments. The parent widget owns the control.
cgetdir* folderControl(QWidget* parent, const char* name, const QString& section, const char* entry,
                       const QString& initial) {
    auto* control = new cgetdir(parent);
    control->setObjectName(QString::fromLatin1(name));
    control->cpreferencesection = section;
    control->cpreferencename = QString::fromLatin1(entry);
    control->cpreferencevalue = initial;
    return control;
}

} // namespace

UserPreferenceForm::UserPreferenceForm(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Source Data Preferences"));
    auto* layout = new QVBoxLayout(this);
    auto* data = new QGroupBox(QStringLiteral("Data Directories"), this);
    auto* grid = new QGridLayout(data);
    const auto label = [](QWidget* parent, const char* text) {
        auto* l = new cLabel(parent);
        l->setText(QString::fromLatin1(text));
        return l;
    };
    // Section name and default folder are worked out once, at construction; a later change of the
    // current folder does not alter the default of an open dialog.
    oLocalDataDirectory = folderControl(data, "oLocalDataDirectory",
                                        GetString(QStringLiteral("DBCLOCATION_LOCALKEY"), QStringLiteral("appincl")),
                                        "BELTDAT", underCurrentFolder(QStringLiteral("DATA\\")));
    oRemoteDataDirectory = folderControl(data, "oRemoteDataDirectory",
                                         GetString(QStringLiteral("DBCLOCATION_REMOTEKEY"), QStringLiteral("appincl")),
                                         "TARVO", underCurrentFolder(QStringLiteral("DATA\\REMOTE\\")));
    grid->addWidget(label(data, "Local: "), 0, 0);
    grid->addWidget(oLocalDataDirectory, 0, 1);
    grid->addWidget(label(data, "Remote: "), 1, 0);
    grid->addWidget(oRemoteDataDirectory, 1, 1);
    oUseLocalData = new conoff(data);
    oUseLocalData->setObjectName(QStringLiteral("oUseLocalData"));
    // Section, entry and the default "YES" must stay equal to those ok passes to getsetting, or
    // the application would read another setting than the one written here.
    oUseLocalData->cpreferencesection = QStringLiteral("Data Settings");
    oUseLocalData->cpreferencename = QStringLiteral("Use Local Data");
    oUseLocalData->cpreferencevalue = QStringLiteral("YES");
    oUseLocalData->chkOnOff->setText(QStringLiteral("Use Local Data"));
    grid->addWidget(oUseLocalData, 2, 1);
    layout->addWidget(data);
    auto* documents = new QGroupBox(QStringLiteral("Master Documents Directory"), this);
    auto* docLayout = new QVBoxLayout(documents);
    oMasterDocPath = folderControl(documents, "oMasterDocPath", QStringLiteral("Master Documents"), "PATH",
                                   QStringLiteral("..\\MASTLETT\\"));
    docLayout->addWidget(oMasterDocPath);
    layout->addWidget(documents);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk = new cCommandButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    // The \< marks the access key of the caption; qtText makes the text a Qt button needs from it.
    cmdOk->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Ok")));
    cmdCancel = new cCommandButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")));
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdOk, &QPushButton::clicked, this, &UserPreferenceForm::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &UserPreferenceForm::cancel);
}

// A control that fails stops the start: the base Init is then not run and the caller gets false.
// The size is adjusted after the controls are ready, so it fits their final content.
bool UserPreferenceForm::Init(const std::optional<QVariant>& parameter) {
    for (cgetdirfile* control : std::initializer_list<cgetdirfile*>{oLocalDataDirectory, oRemoteDataDirectory,
                                                                    oUseLocalData, oMasterDocPath})
        if (!control->Init()) return false;
    adjustSize();
    return cModalForm::Init(parameter);
}

void UserPreferenceForm::ok() {
    // The common base cgetdirfile lets one loop serve the folders and the check box. A return in
    // the middle keeps what earlier controls wrote; the next Ok starts again from the first.
    for (cgetdirfile* control : std::initializer_list<cgetdirfile*>{oLocalDataDirectory, oRemoteDataDirectory,
                                                                    oUseLocalData, oMasterDocPath}) {
        if (!control->writepreferencevalue()) return; // reported; the dialog stays for another try
        control->setpreferencevalue();
    }
    // Comes after the loop, when the new PATH is already in the settings.
    SetCheckMastDocPath();
    if (goApp) {
        // Read back from the settings, not from the check box. Upper-casing makes "Yes" count as
        // "YES"; another text such as "NO" means remote data, and a missing entry means local
        // data.
        goApp->llocaldata = goApp->getsetting(QStringLiteral("Data Settings"), QStringLiteral("Use Local Data"),
                                              QStringLiteral("YES"))
                                .toUpper() == QLatin1String("YES");
        // Disconnecting first, in both cases, makes a remote connection start afresh after a
        // change of folder.
        goApp->disconnectremotedata();
        if (!goApp->llocaldata) goApp->connectremotedata();
    }
    closeform();
}

void UserPreferenceForm::cancel() { closeform(); }

// Release comes last, and callers do nothing with the form after this call.
void UserPreferenceForm::closeform() {
    hide();
    release();
}
