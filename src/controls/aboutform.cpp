/*
 * Provides the About dialog, the technical support dialog it opens, and a separate plain modal
 * dialog with its own Escape handling. The first two build their controls in the constructor and
 * fill in the texts in Init, taking them from the application object goApp, the settings and the
 * string tables. A missing goApp, or one that is not an happlication, is tolerated: the texts then
 * fall back to empty values or defaults. The plain dialog sends both its Close button and Escape
 * through one exit method, so that a form can refuse to close.
 */
#include "controls/aboutform.h"

#include "controls/housingcontrols.h"
#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/app/happlication.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/ceditbox.h"
#include "core/basecontrols/cimage.h"
#include "core/procs/outsideprocs.h"
#include "core/settings/cinifile.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/classregistry.h"
#include "platform/object/procedureregistry.h"
#include "platform/profile/profile.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration regAbout("controls", "aboutform", "cModalForm", [] { return new aboutform; });
const rt::ClassRegistration regSupport("controls", "MessageModalForm", "cEntryForm",
                                       [] { return new MessageModalForm; });
// Unlike the two forms above, this one is created with the main window as its parent.
const rt::ClassRegistration regTarvo("controls", "cTarvoModalForm", "form",
                                     [] { return new cTarvoModalForm(rt::ui::MainWindow::instance()); });

// Subtracts half the widget's size from the middle of the whole primary screen. Without a screen
// the widget stays where it is.
void centre(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->geometry().center() - w->rect().center());
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new acommandbutton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(rt::ui::MenuSystem::qtText(QString::fromLatin1(caption)));
    return b;
}

// Adds one row to the grid, the label in column 0 and the box in column 1. The box is disabled, so
// it shows its value but takes neither focus nor typing.
atextbox* valuebox(QWidget* parent, QGridLayout* grid, int row, const char* name, const char* label) {
    grid->addWidget(new QLabel(QString::fromLatin1(label), parent), row, 0);
    auto* box = new atextbox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEnabled(false);
    grid->addWidget(box, row, 1);
    return box;
}

QString appname() { return GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")); }

} // namespace

QString getconnectionstring() {
    // A missing goApp counts as local data, which is why the remote line further down can use
    // goApp without a check. The folder is then the default DATA\.
    if (!goApp || goApp->llocaldata)
        return QStringLiteral("Local data: the reference database in %1")
            .arg(rt::fs::resolve(goApp ? goApp->getsetting(GetString(QStringLiteral("DBCLOCATION_LOCALKEY"),
                                                                      QStringLiteral("appincl")),
                                                            QStringLiteral("BELTDAT"), QStringLiteral("DATA\\"))
                                       : QStringLiteral("DATA\\")));
    // The connection string keeps an empty password clause: no secret is shown.
    return QStringLiteral("Remote data (%1): %2").arg(goApp->cremotedatatype, goApp->cconnstring);
}

QString getaboutdescription() {
    return QStringLiteral("%1 estimates the benefits of traffic-safety measures for a state, a region "
                          "or a locality: the lives and injuries saved by higher safety-belt use "
                          "(Velkar) and motorcycle-helmet use (Zovave Daz), and the economic cost of "
                          "motor-vehicle crashes (Drumsey).")
        .arg(appname());
}

aboutform::aboutform(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("About"));
    auto* layout = new QVBoxLayout(this);
    auto* logo = new cimage(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPicture(pictureFile(QStringLiteral("..\\graphics\\vexoabt.bmp")));
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    auto* grid = new QGridLayout;
    txtVersion = valuebox(this, grid, 0, "txtVersion", "Program Version ");
    txtDBCVersion = valuebox(this, grid, 1, "txtDBCVersion", "DBC Version ");
    txtBuildDate = valuebox(this, grid, 2, "txtBuildDate", "Build Date ");
    layout->addLayout(grid);
    edtconnstr = new ceditbox(this);
    edtconnstr->setObjectName(QStringLiteral("edtconnstr"));
    // Read-only rather than disabled, so that a long connection string can still be scrolled and
    // selected. The description box below is disabled.
    edtconnstr->setReadOnly(true);
    edtconnstr->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edtDescription = new ceditbox(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setEnabled(false);
    layout->addWidget(edtconnstr);
    layout->addWidget(edtDescription);
    auto* row = new QHBoxLayout;
    Acommandbutton1 = button(this, "Acommandbutton1", "\\<Technical Support");
    cmdSystemInfo = button(this, "cmdSystemInfo", "\\<System Info...");
    cmdOK = button(this, "cmdOK", "\\<Ok");
    // Enter presses this button when no other button has the focus.
    cmdOK->setDefault(true);
    row->addWidget(Acommandbutton1);
    row->addWidget(cmdSystemInfo);
    row->addWidget(cmdOK);
    layout->addLayout(row);
    connect(Acommandbutton1, &QPushButton::clicked, this, [] { DoForm(QStringLiteral("MessageModalForm")); });
    // The lambda reads cmsinfo at the click, not now: the path is still unknown here and is worked
    // out in Init.
    connect(cmdSystemInfo, &QPushButton::clicked, this, [this] { rt::ui::startProgram(cmsinfo); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { release(); });
    resize(420, 420);
}

// Opens the housing database when its file is there. Without goApp there is no setting to find the
// folder by, and nothing is opened.
void aboutform::Load() {
    cModalForm::Load();
    if (!goApp) return;
    QString folder = goApp->getsetting(GetString(QStringLiteral("DBCLOCATION_LOCALKEY"), QStringLiteral("appincl")),
                                       QStringLiteral("Tarvo"));
    // The setting may come with or without the closing backslash: the default "Tarvo" gives
    // Tarvo\TARVO.DBC, and "Tarvo\" gives the same.
    if (!folder.endsWith(QLatin1Char('\\'))) folder += QLatin1Char('\\');
    const QString file = rt::fs::resolve(folder + QStringLiteral("TARVO.DBC"));
    // Without the housing database the dialog shows what it has.
    if (rt::fs::isFile(file)) {
        // Only rt::Error is swallowed here; an exception of another type still leaves Load.
        try {
            datasession().openDatabase(file);
        } catch (const rt::Error&) {
        }
    }
}

bool aboutform::Init(const std::optional<QVariant>& parameter) {
    setcaption(GetString(QStringLiteral("ABOUT_LOC")) + QLatin1Char(' ') + appname());
    // Not Windows: the system-information folder is a WIN.INI entry.
    CINIFile winini;
    winini.Init(rt::profile::mainSettingsFile());
    const QString folder = winini.get(QStringLiteral("MICROSOFT SYSTEM INFO"), QStringLiteral("MSINFO"), QString());
    // A blank entry must leave the path empty. Otherwise the suffix alone would make
    // "\MSINFO.EXE", which looks like a path.
    cmsinfo = folder.trimmed().isEmpty() ? QString() : folder + QStringLiteral("\\MSINFO.EXE");
    // The button appears only when the program file exists, so a click always has a path to start.
    cmdSystemInfo->setVisible(!cmsinfo.isEmpty() && rt::fs::isFile(cmsinfo));
    // The cast gives null both for a missing goApp and for an application of another class.
    // Version and build date are then shown as an empty text and a null date.
    const auto* housing = qobject_cast<const happlication*>(goApp);
    txtVersion->setValue(rt::Value(housing ? housing->cexeversion : QString()));
    // "1.6" is the fallback handed to the lookup, not a version read from the database.
    txtDBCVersion->setValue(rt::Value(GetTarvoSysValue(QStringLiteral("DBC_VERSION"), QStringLiteral("1.6"))));
    txtBuildDate->setValue(rt::Value(housing ? housing->dbuilddate : QDate()));
    edtconnstr->setValue(rt::Value::memo(getconnectionstring()));
    edtDescription->setValue(rt::Value::memo(getaboutdescription()));
    return cModalForm::Init(parameter);
}

// An entry form stripped down to a notice: it has no toolbar, and moving between records, adding
// and deleting are switched off.
MessageModalForm::MessageModalForm(QWidget* parent) : cEntryForm(parent) {
    setcaption(QStringLiteral("Technical Support"));
    setmodal(true);
    // This replaces the whole set of window flags, so the title bar keeps a close button but has
    // no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ctoolbar.clear();
    lallowtop = lallowprior = lallownext = lallowbottom = lallownew = lallowdelete = false;
    auto* layout = new QVBoxLayout(this);
    edtdesc = new ceditbox(this);
    edtdesc->setObjectName(QStringLiteral("edtdesc"));
    edtdesc->setReadOnly(true);
    layout->addWidget(edtdesc);
    auto* grid = new QGridLayout;
    // A row with shown set to false is still created, so it keeps its grid row and its two label
    // names.
    const struct {
        const char* caption;
        const char* value;
        bool shown;
    } contacts[] = {
        {"Toll Free Number", "", false},
        {"Direct Support # ", "(555) 010-0100", true},
        {"Fax Number", "(555) 010-0101", true},
        {"Internet Address:", "www.example.org/qv", true},
        {"Email Address:", "support@example.org", true},
    };
    int n = 0, row = 0;
    for (const auto& c : contacts) {
        auto* caption = new QLabel(QString::fromLatin1(c.caption), this);
        // The counter rises twice per contact, so captions get odd numbers and values even ones:
        // the first row has lblName1 and lblName2, the fifth lblName9 and lblName10. The extension
        // label continues with lblName11, and a new contact would collide with that fixed name.
        caption->setObjectName(QStringLiteral("lblName%1").arg(++n));
        auto* value = new QLabel(QString::fromLatin1(c.value), this);
        value->setObjectName(QStringLiteral("lblName%1").arg(++n));
        caption->setVisible(c.shown);
        value->setVisible(c.shown);
        grid->addWidget(caption, row, 0);
        grid->addWidget(value, row++, 1);
    }
    auto* extension = new QLabel(QStringLiteral("Ext. 200"), this);
    extension->setObjectName(QStringLiteral("lblName11"));
    // Row 1 is the direct support number, the second contact, because the hidden first contact
    // still occupies row 0. Reordering the contacts means changing this row too.
    grid->addWidget(extension, 1, 2);
    layout->addLayout(grid);
    cmdOk = button(this, "cmdOk", "\\<Ok");
    layout->addWidget(cmdOk, 0, Qt::AlignHCenter);
    connect(cmdOk, &QPushButton::clicked, this, [this] { release(); });
    csetfocusobject = QStringLiteral("edtdesc");
    resize(420, 360);
}

// Puts the module name into the notice; an empty or blank name becomes "the program".
QString MessageModalForm::supportnotice(const QString& module) {
    const QString product = module.trimmed().isEmpty() ? QStringLiteral("the program") : module.trimmed();
    return QStringLiteral("Technical support for %1 is there for every licensed user. Before you call, "
                          "note what you were doing, the message the program showed and the version "
                          "in the About dialog. Support is reached on working days by telephone, fax, "
                          "the web or e-mail at the addresses below.")
        .arg(product);
}

bool MessageModalForm::Init(const std::optional<QVariant>& parameter) {
    const auto* housing = qobject_cast<const happlication*>(goApp);
    edtdesc->setValue(rt::Value::memo(supportnotice(housing ? housing->cmodule : QString())));
    // When the base class refuses, the form is not centred and the refusal is passed on.
    if (!cEntryForm::Init(parameter)) return false;
    centre(this);
    return true;
}

// Derives from QDialog directly, so it brings its own versions of the steps the other two forms
// inherit: initForm, showForm and exit.
cTarvoModalForm::cTarvoModalForm(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Tarvo form"));
    cmdClose = new cCommandButton(this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setPicture(QStringLiteral("..\\graphics\\clos.bmp"));
    cmdClose->setGeometry(10, 10, 32, 32);
    connect(cmdClose, &QPushButton::clicked, this, [this] { exit(); });
    resize(300, 200);
}

// The parameter is ignored and the result is always true, so this step never stops the form from
// opening.
bool cTarvoModalForm::initForm(const std::optional<QVariant>&) {
    centre(this);
    return true;
}

void cTarvoModalForm::showForm() {
    // The form sees the keys before its controls do.
    qApp->installEventFilter(this);
    // The filter sits on the application object and so sees the events of every window. It is
    // therefore installed only around this call and removed as soon as the call returns.
    rt::ui::runModal(this);
    qApp->removeEventFilter(this);
}

void cTarvoModalForm::exit() {
    // The form is released only if queryUnload agrees; otherwise it stays open.
    if (queryUnload()) release();
}

// Catches Escape before the focused control can use it. The window check lets Escape through when
// it is meant for another window, such as a message box in front of this form.
bool cTarvoModalForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isVisible())
        if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == this &&
                                                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            exit();
            // The key counts as handled even when exit was refused, so the control does not act on
            // it after all.
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

void cTarvoModalForm::keyPressEvent(QKeyEvent* event) {
    // For an Escape that arrives without the filter. QDialog would answer it with reject, which
    // would bypass the queryUnload question in exit.
    if (event->key() == Qt::Key_Escape) return exit();
    QDialog::keyPressEvent(event);
}
