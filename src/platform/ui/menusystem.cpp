/*
 * Builds a QMainWindow's menu bar from menu entries and runs their commands. Pads, popups and bars
 * are kept in tables keyed by upper-cased name, so names match in either case, and the tables must
 * stay in step with the Qt objects they point to. A mouse choice reaches run() through the
 * triggered signal of an action; a shortcut object or a key from KeyboardBuffer goes through
 * triggerShortcut() first. A popup must be defined before bars are added to it, and skip
 * conditions are evaluated when a popup opens and again when a command is about to run.
 */
#include "platform/ui/menusystem.h"

#include "platform/ui/keyboardbuffer.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace rt::ui {

MenuSystem::MenuSystem(QMainWindow* window) : QObject(window), m_window(window) {
    // The buffer is a singleton and this lambda holds a raw this, so the id is kept for the
    // destructor to unregister it.
    m_interceptor = KeyboardBuffer::instance().addInterceptor(
        [this](QKeyCombination key) { return triggerShortcut(key); });
}

MenuSystem::~MenuSystem() {
    KeyboardBuffer::instance().removeInterceptor(m_interceptor);
}

QString MenuSystem::qtText(const QString& prompt) {
    QString text = prompt;
    // Literal ampersands are doubled first; done second, this would also double the hot key mark.
    // "\<Cut & Paste" becomes "\<Cut && Paste", then "&Cut && Paste".
    text.replace(QLatin1String("&"), QLatin1String("&&"));
    text.replace(QLatin1String("\\<"), QLatin1String("&"));
    return text;
}

QKeySequence MenuSystem::keySequence(const QString& shortcut) {
    if (shortcut.trimmed().isEmpty()) return QKeySequence();
    const QKeyCombination key = parseKeyName(shortcut);
    // A name that is no key parses to Key_unknown and gives the same empty sequence as a blank
    // shortcut; callers take an empty sequence as no shortcut.
    if (key.key() == Qt::Key_unknown) return QKeySequence();
    return QKeySequence(key);
}

void MenuSystem::clear() {
    // A window without a menu bar has nothing to clear: none is made for it here.
    if (auto* bar = qobject_cast<QMenuBar*>(m_window->menuWidget())) bar->clear();
    for (QObject* s : std::as_const(m_shortcuts)) delete s;
    m_shortcuts.clear();
    // Deferred, so that a popup whose own bar called clear() is not destroyed while its signal is
    // still being handled.
    for (QMenu* menu : std::as_const(m_popups)) menu->deleteLater();
    m_popups.clear();
    m_pads.clear();
    m_padOrder.clear();
    m_bars.clear();
}

void MenuSystem::definePopup(const QString& name) {
    const QString key = name.toUpper();
    // Defining a popup again keeps the existing one and its bars. definePad and defineBar rely on
    // this when they name a popup that may already exist.
    if (m_popups.contains(key)) return;
    auto* menu = new QMenu(m_window);
    menu->setObjectName(name);
    connect(menu, &QMenu::aboutToShow, this, [this, key] {
        refreshSkips();
        refreshPopup(key);
    });
    // A greyed bar would not take its shortcut: once the popup is closed every bar is enabled
    // again, and its shortcut asks the skip condition itself when pressed (run).
    connect(menu, &QMenu::aboutToHide, this, [this, key] {
        for (const auto& [n, item] : m_bars.value(key))
            if (item.action && !item.action->isSeparator()) item.action->setEnabled(true);
    });
    m_popups.insert(key, menu);
}

QAction* MenuSystem::makeAction(const MenuEntry& entry, QObject* parent) {
    auto* action = new QAction(qtText(entry.prompt), parent);
    if (!entry.message.isEmpty()) action->setStatusTip(entry.message);
    // The action owns its shortcut, shown beside its prompt, while the main window is active; a
    // shortcut whose text is not shown has a shortcut object of its own instead (ownShortcut).
    // Never both: two owners of one key make Qt refuse it as ambiguous.
    if (!entry.shortcut.isEmpty() && entry.showShortcut) {
        action->setShortcut(keySequence(entry.shortcut));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    return action;
}

QObject* MenuSystem::ownShortcut(const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, m_window);
    // Goes through the key lookup rather than holding an entry, so skip conditions and popup pads
    // are treated as for a buffered key. The sequence must not be empty, since key[0] is read.
    connect(shortcut, &QShortcut::activated, this, [this, key] { triggerShortcut(key[0]); });
    m_shortcuts.append(shortcut);
    return shortcut;
}

void MenuSystem::definePad(const QString& name, const MenuEntry& entry) {
    const QString key = name.toUpper();
    // A pad or bar may name its popup before the popup's own bars are defined.
    if (!entry.popup.isEmpty()) definePopup(entry.popup);
    QMenu* menu = m_popups.value(entry.popup.toUpper());
    QAction* action = nullptr;
    if (menu) {
        menu->setTitle(qtText(entry.prompt));
        // A pad with a popup uses the menu's own action, which belongs to the menu and is never
        // deleted separately.
        action = menu->menuAction();
        if (!entry.message.isEmpty()) action->setStatusTip(entry.message);
        m_window->menuBar()->addMenu(menu);
    } else {
        action = makeAction(entry, m_window->menuBar());
        m_window->menuBar()->addAction(action);
        connect(action, &QAction::triggered, this, [this, key] { run(m_pads.value(key)); });
    }
    action->setObjectName(name);
    Item item{action, entry, nullptr};
    // A pad that opens a popup and whose shortcut is not its hot key (ALT+T on "\<Modules"),
    // or whose shortcut text is not shown, gets a shortcut of its own.
    const QKeySequence seq = keySequence(entry.shortcut);
    const bool actionOwnsIt = !menu && entry.showShortcut;
    // "\<File" with ALT+F has the mnemonic Alt+F already, so no shortcut object is made and the
    // key keeps one owner.
    if (!seq.isEmpty() && !actionOwnsIt && QKeySequence::mnemonic(action->text()) != seq)
        item.shortcut = ownShortcut(seq);
    m_pads.insert(key, item);
    m_padOrder.append(key);
}

void MenuSystem::defineBar(const QString& popupName, int number, const MenuEntry& entry) {
    const QString popupKey = popupName.toUpper();
    QMenu* menu = m_popups.value(popupKey);
    // Bars for an undefined popup are dropped silently.
    if (!menu) return;
    if (!entry.popup.isEmpty()) definePopup(entry.popup);
    QAction* action = nullptr;
    if (entry.prompt == QLatin1String("\\-")) {
        action = menu->addSeparator();
    } else if (QMenu* sub = m_popups.value(entry.popup.toUpper())) {
        sub->setTitle(qtText(entry.prompt));
        action = menu->addMenu(sub);
    } else {
        action = makeAction(entry, menu);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, popupKey, number] {
            // value() returns a copy of the list, so the command may change the menu while this
            // loop is still running.
            for (const auto& [n, item] : m_bars.value(popupKey))
                if (n == number) run(item);
        });
    }
    action->setData(number);
    Item item{action, entry, nullptr};
    const QKeySequence seq = keySequence(entry.shortcut);
    if (!seq.isEmpty() && entry.popup.isEmpty() && !entry.showShortcut)
        item.shortcut = ownShortcut(seq);
    m_bars[popupKey].append({number, item});
}

void MenuSystem::removeBar(const QString& popupName, int number) {
    auto it = m_bars.find(popupName.toUpper());
    if (it == m_bars.end()) return;
    for (qsizetype i = 0; i < it->size(); ++i) {
        if ((*it)[i].first != number) continue;
        Item item = it->takeAt(i).second;
        // Taken off the list before the delete, or clear() would later delete a dangling pointer.
        m_shortcuts.removeAll(item.shortcut.data());
        delete item.shortcut.data();
        delete item.action.data();
        return;
    }
}

void MenuSystem::removePad(const QString& name) {
    const QString key = name.toUpper();
    if (!m_pads.contains(key)) return;
    Item pad = m_pads.take(key);
    m_padOrder.removeAll(key);
    m_shortcuts.removeAll(pad.shortcut.data());
    delete pad.shortcut.data();
    const QString popupKey = pad.entry.popup.toUpper();
    if (QMenu* menu = m_popups.take(popupKey)) {
        // Shortcut objects are children of the window, not of the popup, so they are deleted here;
        // the actions made for the bars go with the menu.
        for (const auto& [n, item] : m_bars.take(popupKey)) {
            m_shortcuts.removeAll(item.shortcut.data());
            delete item.shortcut.data();
        }
        m_window->menuBar()->removeAction(menu->menuAction());
        menu->deleteLater();
    } else {
        m_window->menuBar()->removeAction(pad.action);
        delete pad.action.data();
    }
}

QAction* MenuSystem::pad(const QString& name) const {
    // An unknown name yields a default Item, whose action is null.
    return m_pads.value(name.toUpper()).action;
}

QMenu* MenuSystem::popup(const QString& name) const { return m_popups.value(name.toUpper()); }

QAction* MenuSystem::bar(const QString& popupName, int number) const {
    for (const auto& [n, item] : m_bars.value(popupName.toUpper()))
        if (n == number) return item.action;
    return nullptr;
}

QStringList MenuSystem::padNames() const {
    QStringList names;
    // The order list holds upper-cased keys; the object name keeps the spelling the pad was
    // defined with.
    for (const QString& key : m_padOrder) names.append(m_pads.value(key).action->objectName());
    return names;
}

QString& MenuSystem::lastPromptStore() {
    // One string shared by all menu systems, created on first use.
    static QString prompt;
    return prompt;
}

void MenuSystem::run(const Item& item) {
    if (item.entry.skipFor && item.entry.skipFor()) return;
    // Set before the command runs, so the command can read its own prompt. A skipped entry leaves
    // the previous prompt in place.
    lastPromptStore() = item.entry.prompt;
    if (item.entry.action) item.entry.action();
}

// Pads are searched before bars, and the first match ends the search. True means the key is used
// up, even when the entry is skipped, so the buffer does not pass it on to the focused control.
bool MenuSystem::triggerShortcut(QKeyCombination key) {
    const QKeySequence wanted(key);
    for (const QString& padKey : std::as_const(m_padOrder)) {
        const Item pad = m_pads.value(padKey);
        if (keySequence(pad.entry.shortcut) == wanted) {
            // Asked here because opening the popup below does not pass through run().
            if (pad.entry.skipFor && pad.entry.skipFor()) return true;
            if (QMenu* menu = m_popups.value(pad.entry.popup.toUpper())) {
                m_window->menuBar()->setActiveAction(menu->menuAction());
            } else {
                run(pad);
            }
            return true;
        }
    }
    // Within a popup the earliest defined bar wins, but popups are visited in hash order, so two
    // popups should not share a key. Bars that open a popup are passed over.
    for (auto it = m_bars.cbegin(); it != m_bars.cend(); ++it) {
        for (const auto& [n, item] : it.value()) {
            if (!item.entry.shortcut.isEmpty() && keySequence(item.entry.shortcut) == wanted &&
                item.entry.popup.isEmpty()) {
                run(item);
                return true;
            }
        }
    }
    return false;
}

// Covers the pads only; the bars of a popup are handled by refreshPopup.
void MenuSystem::refreshSkips() {
    for (const QString& key : std::as_const(m_padOrder)) {
        const Item& pad = m_pads[key];
        if (pad.action) pad.action->setEnabled(!(pad.entry.skipFor && pad.entry.skipFor()));
    }
}

void MenuSystem::refreshPopup(const QString& popupKey) {
    for (const auto& [n, item] : m_bars.value(popupKey))
        if (item.action && !item.action->isSeparator())
            item.action->setEnabled(!(item.entry.skipFor && item.entry.skipFor()));
}

} // namespace rt::ui
