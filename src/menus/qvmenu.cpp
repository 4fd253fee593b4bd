/*
 * Builds the menu bar from nothing: popups and their bars come first, then the pads that open them
 * by name. Bars hold their actions as closures, and forms and procedures are kept by name until a
 * bar is chosen. Skip conditions are functions too, so they read the state of goApp or of the edit
 * control when they are called, not as it was when the menu was built. The login procedure leads
 * back here, since a successful login with security allowed has the application show its menu
 * again.
 */
#include "menus/qvmenu.h"

#include "core/app/capplication.h"
#include "core/app/doform.h"
#include "core/app/mainmenusystem.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/editcommands.h"
#include "platform/ui/helpservice.h"
#include "platform/ui/keyboardbuffer.h"
#include "platform/ui/mainwindow.h"
#include "platform/ui/textfind.h"

#include <QHash>

namespace {

using rt::ui::MenuEntry;

// The constructor of this static object enters the menu under its name, so a caller can run it
// through the registry. The menu has no result of its own; the call yields true.
const rt::ProcedureRegistration registration("", "QVMENU", [](const QList<rt::Value>&) {
    QVMENU();
    return rt::Value(true);
});

// Without an application object this is false, so nothing is skipped on its account.
bool modelForm() { return goApp && goApp->lmodelform; }

// The name is copied into the closure, which therefore does not depend on the caller's pointer.
// The result of DoForm is dropped here, unlike in qvmenuLogin.
std::function<void()> openForm(const char* className) {
    return [name = QString::fromLatin1(className)] { DoForm(name); };
}

// The registry is asked only when the bar is chosen, so the procedure need not be registered yet
// while the menu is being built.
std::function<void()> callProcedure(const char* name) {
    return [n = QString::fromLatin1(name)] { rt::ProcedureRegistry::instance().call(n); };
}

// The platform's own edit commands, on the text control they are meant for; Undo, Redo, Cut,
// Copy and Paste are skipped while that control cannot take them.
void editCommand(MenuEntry& e, const char* command) {
    using rt::ui::EditCommand;
    const QString name = QString::fromLatin1(command);
    if (name == QLatin1String("find")) {
        e.action = rt::ui::editFind;
    } else if (name == QLatin1String("findagain")) {
        e.action = rt::ui::editFindAgain;
    } else if (name == QLatin1String("replace")) {
        e.action = rt::ui::editReplace;
    } else {
        static const QHash<QString, EditCommand> commands = {
            {"undo", EditCommand::Undo}, {"redo", EditCommand::Redo}, {"cut", EditCommand::Cut},
            {"copy", EditCommand::Copy}, {"paste", EditCommand::Paste}};
        // A name missing from the table gives a default EditCommand, not an error, so a new
        // command in defineEdit needs an entry here or a branch above.
        const EditCommand c = commands.value(name);
        // Both closures run after this function has returned, hence the capture of c by value.
        e.skipFor = [c] { return !rt::ui::editAvailable(c); };
        e.action = [c] { rt::ui::runEdit(c); };
    }
}

void defineFile(rt::ui::MenuSystem& m) {
    m.definePopup(QStringLiteral("file"));
    m.defineBar("file", 1, {.prompt = "Login", .skipFor = modelForm, .action = qvmenuLogin});
    m.defineBar("file", 2, {.prompt = "\\<Change Login Password", .skipFor = modelForm,
                            .action = openForm("ChangePasswordEntryForm")});
    m.defineBar("file", 3, {.prompt = "\\-"});
    // The popup is tied to this bar by name alone and is defined further down; the two spellings
    // must agree.
    m.defineBar("file", 4, {.prompt = "\\<System Setup", .skipFor = modelForm, .popup = "systemsetup"});
    m.defineBar("file", 5, {.prompt = "\\-"});
    m.defineBar("file", 6, {.prompt = "\\<Printer Setup", .action = callProcedure("PrinterSetup")});
    m.defineBar("file", 7, {.prompt = "\\-"});
    // qvmenuLogin pushes this same ALT+F4 to end the run, so the shortcut and that key must change
    // together.
    m.defineBar("file", 8, {.prompt = "E\\<xit", .shortcut = "ALT+F4", .action = [] {
                                if (goApp) goApp->cleanup();
                            }});
    m.definePopup(QStringLiteral("systemsetup"));
    // The bars of this popup need no skip condition of their own, as the System Setup bar that
    // opens it carries one.
    m.defineBar("systemsetup", 1, {.prompt = "\\<User Preferences", .action = openForm("UserPreferenceForm")});
    m.defineBar("systemsetup", 2, {.prompt = "\\<Data Entry Setup", .action = openForm("cDefaultSetupForm")});
    m.defineBar("systemsetup", 3, {.prompt = "\\-"});
    m.defineBar("systemsetup", 4, {.prompt = "Setup Global \\<Options", .action = openForm("JexGlobalSettingForm")});
}

void defineEdit(rt::ui::MenuSystem& m) {
    // One row of the popup. A null command marks a separator, which gets neither an action nor a
    // skip condition.
    struct Bar {
        const char* prompt;
        const char* shortcut;
        const char* message;
        const char* command;
    };
    static const Bar bars[] = {
        {"\\<Undo", "CTRL+Z", "Undoes the last command or action", "undo"},
        {"Re\\<do", "CTRL+R", "Repeats the last command or action", "redo"},
        {"\\-", "", "", nullptr},
        {"Cu\\<t", "CTRL+X", "Removes the selection and places it onto the Clipboard", "cut"},
        {"\\<Copy", "CTRL+C", "Copies the selection onto the Clipboard", "copy"},
        {"\\<Paste", "CTRL+V", "Pastes the contents of the Clipboard", "paste"},
        {"\\-", "", "", nullptr},
        {"\\<Find...", "CTRL+F", "Searches for specified text", "find"},
        {"Find A\\<gain", "CTRL+G", "Repeats the last search", "findagain"},
        {"R\\<eplace...", "CTRL+L", "Replaces specified text with different text", "replace"},
    };
    rt::ui::watchEditTarget();
    m.definePopup(QStringLiteral("edit"));
    int number = 0;
    for (const Bar& b : bars) {
        MenuEntry e{.prompt = b.prompt, .shortcut = b.shortcut, .message = b.message};
        if (b.command) editCommand(e, b.command);
        // Numbers follow the table from 1 and count the separators, so Cut is bar 4 and Find is
        // bar 8; a row put in between shifts those after it.
        m.defineBar("edit", ++number, e);
    }
}

void defineModules(rt::ui::MenuSystem& m) {
    m.definePopup(QStringLiteral("modules"));
    m.defineBar("modules", 1, {.prompt = "\\<Velkar", .action = openForm("VelkarForm")});
    m.defineBar("modules", 2, {.prompt = "\\<Drumsey", .action = openForm("DrumseyForm")});
}

void defineWindow(rt::ui::MenuSystem& m) {
    m.definePopup(QStringLiteral("window"));
    m.defineBar("window", 1, {.prompt = "\\<Cascade", .action = callProcedure("CascadeForms")});
    m.defineBar("window", 2, {.prompt = "\\<Arrange All", .shortcut = "CTRL+F12", .action = [] {
                                  rt::ProcedureRegistry::instance().call(QStringLiteral("CascadeForms"));
                              }});
    m.defineBar("window", 3, {.prompt = "C\\<lose all", .action = callProcedure("CloseAllForms")});
    m.defineBar("window", 4, {.prompt = "\\-"});
}

void defineHelp(rt::ui::MenuSystem& m) {
    m.definePopup(QStringLiteral("help"));
    // The help service is looked up at each choice; when there is none, the bar does nothing.
    m.defineBar("help", 1, {.prompt = "\\<Contents", .action = [] {
                                if (rt::HelpService* help = rt::currentHelp()) help->showContents();
                            }});
}

} // namespace

void qvmenuLogin() {
    // A login that could not be made, or that reached its attempt limit, ends the run. A login
    // form the rights refused ends nothing: the menu and the toolbar are built again as after
    // any login.
    const QString form = QStringLiteral("PasswordForm");
    // Kept apart because a false FormRan alone would end the run: with refused true the first half
    // of the test fails, and only the attempt limit can still end it.
    const bool refused = !FormAllowed(form);
    if ((!FormRan(DoForm(form)) && !refused) || (goApp && goApp->lloginlimitreached)) {
        // The key is only queued, and the return keeps the menu from being built again for a run
        // that is ending.
        rt::ui::KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);
        return;
    }
    if (goApp && goApp->lallowsecurity) {
        // This may run as the action of the Login bar, which the rebuilding clears, so nothing
        // after this call may rely on that bar.
        goApp->showmenu();
        if (goApp->oMainToolbar) goApp->refreshmaintoolbar();
    }
}

void QVMENU() {
    rt::ui::MenuSystem& m = mainMenuSystem();
    // Without this, bars and pads of an earlier run could remain beside the new ones.
    m.clear();
    defineFile(m);
    defineEdit(m);
    defineModules(m);
    defineWindow(m);
    defineHelp(m);
    m.definePad("file", {.prompt = "\\<File", .shortcut = "ALT+F", .popup = "file"});
    m.definePad("edit", {.prompt = "\\<Edit", .shortcut = "ALT+E",
                         .message = "Edits text or current selection", .popup = "edit",
                         .showShortcut = false});
    // The skip condition covers the whole pad, so its bars have none. The File pad stays open to
    // keep Printer Setup and Exit in reach, which is why its other bars are guarded one by one.
    m.definePad("modules", {.prompt = "\\<Modules", .shortcut = "ALT+T", .skipFor = modelForm,
                            .popup = "modules"});
    m.definePad("window", {.prompt = "\\<Window", .shortcut = "ALT+W", .skipFor = modelForm,
                           .popup = "window"});
    m.definePad("help", {.prompt = "\\<Help", .shortcut = "ALT+H", .popup = "help"});
}
