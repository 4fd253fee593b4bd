#pragma once
// rt::ui::Services: the one place where the program finds its user-interface services.
//
// Each service is an interface with a real Qt implementation, made on first use, and a test
// double. Installing an implementation replaces the real one until it is taken away again
// (install nullptr); the services do not own what is installed. Tests install the doubles with
// rt::ui::ScriptedUi and read what was shown.
//
// The default title is the title of every message box that is given none. The application sets
// it once, to its name; until then it is empty and the box shows the platform's default title.
//
//   rt::ui::services().setDefaultTitle("QV");
//   int a = rt::ui::messageBox("Do you want to save current selections?", 36);  // title "QV"
//   if (a == rt::ui::answer::Yes) ...
#include "platform/ui/pathpicker.h"
#include "platform/ui/waitwindow.h"

#include <QPoint>
#include <QStringList>

#include <QString>
#include <memory>
#include <optional>

namespace rt::ui {

class MessageBox;
class Beeper;
class ShortcutMenu;
class PathPicker;
class ProgramStarter;
class WebBrowser;

class Services {
public:
    Services();
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    MessageBox& messageBox();
    WaitWindow& waitWindow();
    Beeper& beeper();
    ShortcutMenu& shortcutMenu();
    PathPicker& pathPicker();
    ProgramStarter& programStarter();
    WebBrowser& webBrowser();

    // Each returns what was installed before (nullptr when the real service was active).
    MessageBox* installMessageBox(MessageBox* box);
    WaitWindow* installWaitWindow(WaitWindow* window);
    Beeper* installBeeper(Beeper* beeper);
    ShortcutMenu* installShortcutMenu(ShortcutMenu* menu);
    PathPicker* installPathPicker(PathPicker* picker);
    ProgramStarter* installProgramStarter(ProgramStarter* starter);
    WebBrowser* installWebBrowser(WebBrowser* browser);

    const QString& defaultTitle() const { return m_defaultTitle; }
    void setDefaultTitle(const QString& title) { m_defaultTitle = title; }

    // The settings file in which the services keep what they remember from one run to the next:
    // the folder the user last saved a file in (section "Save Dialog", entry "Folder"). Empty,
    // until the application names its own, keeps that for the run only.
    const QString& settingsFile() const { return m_settingsFile; }
    void setSettingsFile(const QString& file) { m_settingsFile = file; }
    // The folder a save-as dialog opens in: where the user last saved a file while that folder
    // is there, else the user's documents folder (else the home folder).
    QString saveFolder() const;
    // The folder last saved in, as a save-as dialog answered, kept for this run; empty forgets it.
    QString lastSaveFolder() const { return m_lastSaveFolder; }
    void setLastSaveFolder(const QString& folder) { m_lastSaveFolder = folder; }
    // The same, also kept in the settings file for the next run.
    void rememberSaveFolder(const QString& folder);

private:
    MessageBox* m_messageBox = nullptr;
    WaitWindow* m_waitWindow = nullptr;
    Beeper* m_beeper = nullptr;
    ShortcutMenu* m_shortcutMenu = nullptr;
    PathPicker* m_pathPicker = nullptr;
    ProgramStarter* m_programStarter = nullptr;
    WebBrowser* m_webBrowser = nullptr;
    std::unique_ptr<MessageBox> m_qtMessageBox;
    std::unique_ptr<WaitWindow> m_qtWaitWindow;
    std::unique_ptr<Beeper> m_qtBeeper;
    std::unique_ptr<ShortcutMenu> m_qtShortcutMenu;
    std::unique_ptr<PathPicker> m_qtPathPicker;
    std::unique_ptr<ProgramStarter> m_qtProgramStarter;
    std::unique_ptr<WebBrowser> m_qtWebBrowser;
    QString m_defaultTitle;
    QString m_settingsFile;
    QString m_lastSaveFolder;
};

Services& services();

// The message box of style number `style`; without a title, the default title. Answers the
// number of the button pressed.
int messageBox(const QString& text, int style = 0, const std::optional<QString>& title = {});
void waitWindow(const QString& text, const WaitOptions& options = {});
void clearWaitWindow();
// The waiting window with "Press any key to continue...".
void pressAnyKey();
void beep();
// The shortcut menu of those prompts at that position; the number of the bar chosen, 0 for none.
int shortcutMenu(const QString& name, const QStringList& prompts, const QPoint& globalPos);
// The folder chooser with that prompt, starting in `start`: the folder chosen, ending in a
// separator (rt::fs::addBackslash), or nothing when the user cancelled.
std::optional<QString> chooseFolder(const QString& prompt, const QString& start);
// The file-open dialog: the file chosen, or nothing when the user cancelled.
std::optional<QString> openFile(const FileOpenRequest& request);
// The save-as dialog, opening in the save folder (Services::saveFolder) unless the request names
// one: the file to write, or nothing when the user cancelled. Its folder is remembered as the
// folder last saved in.
std::optional<QString> saveFile(const FileSaveRequest& request);
// Starts an outside program without waiting for it; false when it could not be started.
bool startProgram(const QString& program);
// Opens an http or https address in the web browser; any other address is refused (false) and
// nothing is opened.
bool openWebAddress(const QString& address);

} // namespace rt::ui
