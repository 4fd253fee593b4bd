/*
 * Gives the program one shared set of user-interface services and the free functions that call
 * through it. Each accessor prefers an installed implementation and otherwise creates a Qt one and
 * keeps it. The free functions add what the dialogs leave out: the default title, the bell
 * setting, the trailing separator, the web address check and the save folder. That folder passes
 * from saveFile() to rememberSaveFolder(), and saveFolder() offers it the next time.
 */
#include "platform/ui/services.h"

#include "platform/env/setcommand.h"
#include "platform/fs/filetools.h"
#include "platform/fs/paths.h"
#include "platform/profile/profile.h"

#include "platform/ui/qtbeeper.h"
#include "platform/ui/qtmessagebox.h"
#include "platform/ui/qtpathpicker.h"
#include "platform/ui/qtshortcutmenu.h"
#include "platform/ui/qtwaitwindow.h"
#include "platform/ui/programstarter.h"
#include "platform/ui/webbrowser.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace rt::ui {

// Constructor and destructor are defined here because the header only forward-declares most of the
// types its unique_ptrs hold, and deleting those needs the complete types.
Services::Services() = default;
Services::~Services() = default;

namespace {
const QString kSaveSection = QStringLiteral("Save Dialog");
const QString kSaveEntry = QStringLiteral("Folder");
} // namespace

QString Services::saveFolder() const {
    QString last = m_lastSaveFolder;
    // The settings file is asked only while this run has no folder of its own. If that folder has
    // since been removed, the search goes on to the documents folder, not back to the file.
    if (last.isEmpty() && !m_settingsFile.isEmpty())
        last = rt::profile::readString(m_settingsFile, kSaveSection, kSaveEntry);
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

// An empty folder clears only this run's memory; the entry in the settings file stays, and
// saveFolder() can read it again.
void Services::rememberSaveFolder(const QString& folder) {
    m_lastSaveFolder = folder;
    // Kept for the next run where it can be; a settings file that cannot be written keeps it for
    // this run.
    if (!folder.isEmpty() && !m_settingsFile.isEmpty())
        rt::profile::writeString(m_settingsFile, kSaveSection, kSaveEntry, folder);
}

// An installed box wins. The Qt one is made only when a call gets here with none installed, then
// kept as long as the Services object, so its reference stays valid across later installs. The
// other six accessors work the same way.
MessageBox& Services::messageBox() {
    if (m_messageBox)
        return *m_messageBox;
    if (!m_qtMessageBox)
        m_qtMessageBox = std::make_unique<QtMessageBox>();
    return *m_qtMessageBox;
}

WaitWindow& Services::waitWindow() {
    if (m_waitWindow)
        return *m_waitWindow;
    if (!m_qtWaitWindow)
        m_qtWaitWindow = std::make_unique<QtWaitWindow>();
    return *m_qtWaitWindow;
}

Beeper& Services::beeper() {
    if (m_beeper)
        return *m_beeper;
    if (!m_qtBeeper)
        m_qtBeeper = std::make_unique<QtBeeper>();
    return *m_qtBeeper;
}

ShortcutMenu& Services::shortcutMenu() {
    if (m_shortcutMenu)
        return *m_shortcutMenu;
    if (!m_qtShortcutMenu)
        m_qtShortcutMenu = std::make_unique<QtShortcutMenu>();
    return *m_qtShortcutMenu;
}

PathPicker& Services::pathPicker() {
    if (m_pathPicker)
        return *m_pathPicker;
    if (!m_qtPathPicker)
        m_qtPathPicker = std::make_unique<QtPathPicker>();
    return *m_qtPathPicker;
}

ProgramStarter& Services::programStarter() {
    if (m_programStarter)
        return *m_programStarter;
    if (!m_qtProgramStarter)
        m_qtProgramStarter = std::make_unique<QtProgramStarter>();
    return *m_qtProgramStarter;
}

WebBrowser& Services::webBrowser() {
    if (m_webBrowser)
        return *m_webBrowser;
    if (!m_qtWebBrowser)
        m_qtWebBrowser = std::make_unique<QtWebBrowser>();
    return *m_qtWebBrowser;
}

// Returns the old pointer in the same step, so a caller can keep it and install it again later.
// Nothing is deleted, and the caller must keep the browser alive while it is installed. The other
// install methods follow the same rule.
WebBrowser* Services::installWebBrowser(WebBrowser* browser) {
    return std::exchange(m_webBrowser, browser);
}

ProgramStarter* Services::installProgramStarter(ProgramStarter* starter) {
    return std::exchange(m_programStarter, starter);
}

MessageBox* Services::installMessageBox(MessageBox* box) {
    return std::exchange(m_messageBox, box);
}

WaitWindow* Services::installWaitWindow(WaitWindow* window) {
    return std::exchange(m_waitWindow, window);
}

Beeper* Services::installBeeper(Beeper* beeper) {
    return std::exchange(m_beeper, beeper);
}

ShortcutMenu* Services::installShortcutMenu(ShortcutMenu* menu) {
    return std::exchange(m_shortcutMenu, menu);
}

PathPicker* Services::installPathPicker(PathPicker* picker) {
    return std::exchange(m_pathPicker, picker);
}

// Built on the first call and kept until the program ends, so all callers share the same installed
// services and remembered folder.
Services& services() {
    static Services instance;
    return instance;
}

int messageBox(const QString& text, int style, const std::optional<QString>& title) {
    Services& s = services();
    // Only a missing title takes the default; a title given as an empty string is passed on empty.
    return s.messageBox().show(text, title.value_or(s.defaultTitle()), style);
}

void waitWindow(const QString& text, const WaitOptions& options) {
    services().waitWindow().show(text, options);
}

void clearWaitWindow() {
    services().waitWindow().clear();
}

void pressAnyKey() {
    services().waitWindow().show(QStringLiteral("Press any key to continue..."), {});
}

// With the bell off the beeper is not reached, so an installed double does not count the call
// either.
void beep() {
    // SET BELL OFF silences the warning sound.
    if (!rt::env::bellOn()) return;
    services().beeper().beep();
}

int shortcutMenu(const QString& name, const QStringList& prompts, const QPoint& globalPos) {
    return services().shortcutMenu().show(name, prompts, globalPos);
}

std::optional<QString> chooseFolder(const QString& prompt, const QString& start) {
    const std::optional<QString> folder = services().pathPicker().chooseFolder(prompt, start);
    // A cancel must return before the separator is added, as there is no path to add it to.
    if (!folder) return std::nullopt;
    return rt::fs::addBackslash(*folder);
}

std::optional<QString> openFile(const FileOpenRequest& request) {
    return services().pathPicker().openFile(request);
}

bool startProgram(const QString& program) { return services().programStarter().start(program); }

bool openWebAddress(const QString& address) {
    if (!isWebAddress(address)) return false;
    // The browser gets the address without surrounding white space, while the check above saw it
    // as given.
    return services().webBrowser().open(address.trimmed());
}

std::optional<QString> saveFile(const FileSaveRequest& request) {
    // The request is const, so the folder is filled in on a copy.
    FileSaveRequest asked = request;
    if (asked.folder.isEmpty()) asked.folder = services().saveFolder();
    std::optional<QString> file = services().pathPicker().saveFile(asked);
    // Remembers the directory part only: a file resolved to /home/a/out.txt leaves /home/a. A
    // cancel keeps the earlier folder.
    if (file) services().rememberSaveFolder(QFileInfo(rt::fs::resolve(*file)).absolutePath());
    return file;
}

} // namespace rt::ui
