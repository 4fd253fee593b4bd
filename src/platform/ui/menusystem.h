#pragma once
// rt::ui::MenuSystem: the main window's menu bar the way the run time defines it.
//
// A menu bar holds pads (the entries of the bar itself); a pad opens a popup; a popup holds bars
// numbered by the program, each with a prompt, an optional shortcut, a status-bar message, a
// skip condition and an action or a popup of its own. Prompts use the run time's notation: "\<"
// before a letter makes it the hot key, a prompt of "\-" is a separator line.
//
//   MenuSystem menu(window);
//   menu.definePopup("file");
//   menu.defineBar("file", 8, {.prompt = "E\\<xit", .shortcut = "ALT+F4", .action = exit});
//   menu.definePad("file", {.prompt = "\\<File", .shortcut = "ALT+F", .popup = "file"});
//
// Skip conditions are asked again each time a popup opens (a skipped entry is greyed out) and when
// a shortcut is pressed; a skipped entry does nothing. Shortcuts of bars work while the main window
// is the active window, also while its menu bar holds the keyboard, and when the keyboard buffer
// delivers them (see KeyboardBuffer). Each key has one owner, the entry's action or, for a
// shortcut whose text is not shown, a shortcut object of the entry's own.
#include <QHash>
#include <QKeySequence>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace rt::ui {

struct MenuEntry {
    QString prompt;
    QString shortcut;               // "ALT+F4", "CTRL+Z"; empty for none
    QString message;                // status-bar message
    std::function<bool()> skipFor;  // true: greyed out and not chosen
    std::function<void()> action;   // a bar's command
    QString popup;                  // the popup this pad or bar opens
    bool showShortcut = true;       // false: the shortcut works but its text is not shown
};

class MenuSystem : public QObject {
    Q_OBJECT
public:
    explicit MenuSystem(QMainWindow* window);
    ~MenuSystem() override;

    // Removes every pad and popup.
    void clear();
    void definePopup(const QString& name);
    void definePad(const QString& name, const MenuEntry& entry);
    void defineBar(const QString& popup, int number, const MenuEntry& entry);

    // Releases a bar of a popup; nothing when there is none of that number.
    void removeBar(const QString& popup, int number);
    // Releases a pad and, when it opens one, its popup with every bar of it.
    void removePad(const QString& name);

    QAction* pad(const QString& name) const;
    QMenu* popup(const QString& name) const;
    QAction* bar(const QString& popup, int number) const;
    QStringList padNames() const;

    // Runs the entry that owns this shortcut when it is not skipped; true when one owns it.
    bool triggerShortcut(QKeyCombination key);
    // Asks every skip condition again (a popup does it for its own bars when it opens).
    void refreshSkips();

    // "\<File" -> "&File"; a literal "&" is doubled.
    static QString qtText(const QString& prompt);
    // The prompt of the menu command the user chose last, as its entry writes it; empty before
    // the first. setLastPrompt is for callers that run a command as if it had been chosen.
    static QString lastPrompt() { return lastPromptStore(); }
    static void setLastPrompt(const QString& prompt) { lastPromptStore() = prompt; }
    static QKeySequence keySequence(const QString& shortcut);

private:
    struct Item {
        QPointer<QAction> action;
        MenuEntry entry;
        QPointer<QObject> shortcut; // the entry's own shortcut object, when it has one
    };
    static QString& lastPromptStore();
    void run(const Item& item);
    void refreshPopup(const QString& popup);
    QAction* makeAction(const MenuEntry& entry, QObject* parent);
    QObject* ownShortcut(const QKeySequence& key);

    QMainWindow* m_window;
    QHash<QString, QMenu*> m_popups;       // by upper-cased name
    QHash<QString, Item> m_pads;           // by upper-cased name
    QList<QString> m_padOrder;
    QHash<QString, QList<std::pair<int, Item>>> m_bars; // popup -> bars in definition order
    QList<QObject*> m_shortcuts;
    int m_interceptor = 0;
};

} // namespace rt::ui
