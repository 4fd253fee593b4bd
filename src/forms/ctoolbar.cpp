/*
 * Implements a toolbar that docks or floats, remembers where it stood and keeps its buttons and
 * separators in a list of named members. Init readies the buttons and applies the stored position;
 * Destroy stores it again, once, whether it is reached through Release or the destructor. Both use
 * the caption as the settings key, so changing it in between separates the two entries. Lookups by
 * name go through find(), which ignores case and surrounding blanks and takes the first match.
 */
#include "forms/ctoolbar.h"

#include "forms/ctoolbarbutton.h"
#include "core/app/capplication.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace {

// A toolbar created by name is set up (its position restored) as it is made.
const rt::ClassRegistration registration("forms", "ctoolbar", "toolbar", [] {
    auto* bar = new ctoolbar;
    bar->Init();
    return bar;
});

const QString kPositions = QStringLiteral("Window Positions");

Qt::ToolBarArea areaOf(int edge) {
    switch (edge) {
    case 1: return Qt::LeftToolBarArea;
    case 2: return Qt::RightToolBarArea;
    case 3: return Qt::BottomToolBarArea;
    // Any other number, such as a stored "7", docks the bar at the top.
    default: return Qt::TopToolBarArea;
    }
}

QSize screenSize() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().size() : QSize(1024, 768);
}

} // namespace

ctoolbar::ctoolbar(QWidget* parent) : QToolBar(parent) {
    setcaption(QStringLiteral("Toolbar1"));
    setMovable(true);
}

// From a destructor the call reaches this class's Destroy, not an override in a derived class.
ctoolbar::~ctoolbar() { Destroy(); }

bool ctoolbar::Init() {
    for (ctoolbarbutton* b : buttons()) b->Init();
    if (!restoreposition()) dockat(0);
    return true;
}

void ctoolbar::Destroy() {
    // Release runs Destroy at once and the destructor runs it again later; the flag keeps the
    // second call from saving a position anew.
    if (m_destroyed) return;
    m_destroyed = true;
    saveposition();
    hide();
}

void ctoolbar::Release() {
    Destroy();
    deleteLater();
}

void ctoolbar::dockat(int edge) {
    auto* window = rt::ui::MainWindow::instance();
    if (!window) return;
    // Changing window flags or the parent hides a widget in Qt, so visibility is noted first and
    // brought back at the end.
    const bool wasVisible = isVisible();
    if (isWindow()) setWindowFlags(Qt::Widget);
    window->addToolBar(areaOf(edge), this);
    if (wasVisible) show();
}

void ctoolbar::floatat(int top, int left) {
    const bool wasVisible = isVisible();
    // A bar that is docked, or new and not yet on the main window, becomes a floating bar of
    // the main window; it has no close box, so the user cannot close it.
    if (!isWindow() || !parentWidget()) {
        if (auto* window = rt::ui::MainWindow::instance(); window && !isWindow())
            window->removeToolBar(this);
        setParent(rt::ui::MainWindow::instance(), Qt::Tool | Qt::FramelessWindowHint);
    }
    move(left, top);
    if (wasVisible) show();
}

int ctoolbar::dockedge() const {
    // A bar without a parent is a window too, so one that was never docked also counts as
    // floating.
    if (isWindow()) return -1;
    auto* window = rt::ui::MainWindow::instance();
    if (!window) return 0;
    switch (window->toolBarArea(const_cast<ctoolbar*>(this))) {
    case Qt::LeftToolBarArea: return 1;
    case Qt::RightToolBarArea: return 2;
    case Qt::BottomToolBarArea: return 3;
    default: return 0;
    }
}

bool ctoolbar::saveposition() {
    if (!lsaveposition || !goApp) return false;
    const int edge = dockedge();
    // Docked at the left edge gives "1"; floating at top 120 and left 340 gives "120,340". The
    // comma is what restoreposition uses to tell the two forms apart.
    const QString value = edge < 0 ? QStringLiteral("%1,%2").arg(y()).arg(x()) : QString::number(edge);
    goApp->setsetting(kPositions, caption(), rt::Value(value));
    return true;
}

bool ctoolbar::restoreposition() {
    if (!lsaveposition || !goApp) return false;
    const QString value = goApp->getsetting(kPositions, caption(), QString()).trimmed();
    // False makes Init dock the bar at the top, while an unreadable value answers true and so
    // prevents that.
    if (value.isEmpty()) return false;
    const qsizetype comma = value.indexOf(QLatin1Char(','));
    bool okTop = true, okLeft = true;
    // A value that cannot be taken apart is not applied; the bar floats where it stands, still
    // a toolbar of the main window without a close box, and is not docked either.
    const auto unusable = [this] {
        if (!parentWidget()) floatat(y(), x());
        return true;
    };
    if (comma < 0) {
        const int edge = value.toInt(&okTop);
        if (!okTop) return unusable();
        dockat(edge);
        return true;
    }
    int top = value.left(comma).trimmed().toInt(&okTop);
    int left = value.mid(comma + 1).trimmed().toInt(&okLeft);
    if (!okTop || !okLeft) return unusable();
    const QSize screen = screenSize();
    const QSize size = sizeHint();
    // A bar that would show less than about a quarter of itself goes to the corner. On a 1024 by
    // 768 screen with a 400 by 40 bar the limits are top 758 and left 924, so "760,100" becomes
    // 0,0.
    if (top > screen.height() - size.height() / 4 || left > screen.width() - size.width() / 4) {
        top = 0;
        left = 0;
    }
    // Negative values are raised to 0 one by one: "-20,300" floats at top 0 and left 300.
    floatat(std::max(top, 0), std::max(left, 0));
    return true;
}

void ctoolbar::setenabled(bool tlValue) {
    for (const Member& m : m_members)
        if (m.object) setmemberenabled(m.object.data(), tlValue); // separators stay as they are
}

void ctoolbar::setmemberenabled(QObject* member, bool tlValue) {
    // The lookup is by signature in the meta-object, so a member's own setenabled is found only if
    // it is a slot or Q_INVOKABLE and takes a single bool.
    if (member->metaObject()->indexOfMethod("setenabled(bool)") >= 0)
        QMetaObject::invokeMethod(member, "setenabled", Qt::DirectConnection, Q_ARG(bool, tlValue));
    else if (auto* w = qobject_cast<QWidget*>(member))
        w->setEnabled(tlValue);
}

void ctoolbar::Refresh(const QVariant&, const QVariant&) {}

void ctoolbar::addbutton(ctoolbarbutton* button) {
    QAction* action = addWidget(button);
    // The name is copied here, so a button needs its object name beforehand, and renaming it later
    // does not change how it is found.
    m_members.append({button->objectName(), action, button});
}

void ctoolbar::addseparatorto(const QString& name) {
    QAction* action = addSeparator();
    action->setObjectName(name);
    m_members.append({name, action, nullptr});
}

QStringList ctoolbar::membernames() const {
    QStringList names;
    for (const Member& m : m_members) names << m.name;
    return names;
}

const ctoolbar::Member* ctoolbar::find(const QString& name) const {
    for (const Member& m : m_members)
        if (m.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return &m;
    return nullptr;
}

QObject* ctoolbar::member(const QString& name) const {
    const Member* m = find(name);
    if (!m) return nullptr;
    // A separator has no object, so its action stands for it; button() answers null for the same
    // name.
    return m->object ? m->object.data() : static_cast<QObject*>(m->action);
}

ctoolbarbutton* ctoolbar::button(const QString& name) const {
    const Member* m = find(name);
    return m ? qobject_cast<ctoolbarbutton*>(m->object.data()) : nullptr;
}

bool ctoolbar::removemember(const QString& name) {
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (m_members[i].name.compare(name.trimmed(), Qt::CaseInsensitive) != 0) continue;
        // The entry leaves the list before anything is deleted, so no lookup can meet a dead
        // action.
        Member m = m_members.takeAt(i);
        removeAction(m.action);
        delete m.action; // a button's action may take its button with it
        // The guarded pointer is null if the button went with its action, which prevents a second
        // delete.
        if (m.object) delete m.object.data();
        return true;
    }
    return false;
}

QAction* ctoolbar::memberaction(const QString& name) const {
    const Member* m = find(name);
    return m ? m->action : nullptr;
}

QList<ctoolbarbutton*> ctoolbar::buttons() const {
    QList<ctoolbarbutton*> list;
    for (const Member& m : m_members)
        if (auto* b = qobject_cast<ctoolbarbutton*>(m.object.data())) list << b;
    return list;
}
