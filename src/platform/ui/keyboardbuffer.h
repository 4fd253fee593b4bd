#pragma once
// rt::ui::KeyboardBuffer: keys put back for the program to read as if the user had typed them.
//
// The run time lets code put keys into the keyboard buffer; they are read the next time the event
// loop runs, by the menu bar when a key is one of its shortcuts, else by the control that has the
// focus then. Pushing never acts at once:
//
//   KeyboardBuffer::instance().push(Qt::ALT | Qt::Key_F4);  // nothing happens yet
//   ... the event loop runs ...                             // the File menu's Exit bar runs
//
// Interceptors (the menu system installs one) see each key first and may take it; a key no
// interceptor takes goes to QApplication::focusWidget(), or the active window when nothing has the
// focus, as a press and a release. clear() drops what is still queued.
#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <functional>

namespace rt::ui {

class KeyboardBuffer : public QObject {
    Q_OBJECT
public:
    using Interceptor = std::function<bool(QKeyCombination)>;

    static KeyboardBuffer& instance();

    void push(QKeyCombination key);
    // Keys written the run time's way: "{ALT+F4}", "{SPACEBAR}", "{UPARROW}", "T", "-".
    void pushText(const QString& keys);
    void clear();
    bool isEmpty() const { return m_pending.isEmpty(); }
    QList<QKeyCombination> pending() const { return m_pending; }

    // Returns an id for removeInterceptor.
    int addInterceptor(Interceptor interceptor);
    void removeInterceptor(int id);

    // Delivers every queued key now; the event loop calls it, tests may call it directly.
    void deliver();

private:
    KeyboardBuffer() = default;
    void deliverOne(QKeyCombination key);

    QList<QKeyCombination> m_pending;
    QList<std::pair<int, Interceptor>> m_interceptors;
    int m_nextId = 1;
    bool m_scheduled = false;
};

// Parses one key name of the run time ("ALT+F4", "CTRL+F12", "SPACEBAR", "UPARROW", "T").
// Returns an empty combination when the name is not a key.
QKeyCombination parseKeyName(const QString& name);

} // namespace rt::ui
