/*
 * Adds one-key date moves to a text box. KeyPress filters out read-only boxes and modified keys,
 * hotkeydate works out the new date without touching the box, and KeyPress then stores it. The
 * right-click menu only reports its choice to the application.
 */
#include "controls/cdatetextbox.h"

#include "core/app/capplication.h"
#include "platform/object/classregistry.h"
#include "platform/ui/keycodes.h"
#include "platform/ui/services.h"

#include <QCursor>

namespace {
const rt::ClassRegistration registration("controls", "cDateTextBox", "ctextbox",
                                         [] { return new cDateTextBox; });
}

cDateTextBox::cDateTextBox(QWidget* parent) : ctextbox(parent) {
    // The starting value is set with events held back until the constructor ends, so no handler
    // sees a half-built box.
    auto scope = events().silent();
    setValue(rt::Value(QDate()));
}

bool cDateTextBox::Init() {
    if (!ctextbox::Init()) return false;
    // A bound box keeps the value of its source; the default is for unbound boxes only.
    if (lgetdefaultdate && ControlSource().trimmed().isEmpty())
        setValue(rt::Value(QDate::currentDate()));
    return true;
}

std::optional<QDate> cDateTextBox::hotkeydate(int nKeyCode, const QDate& date) {
    const QChar key = nKeyCode > 0 && nKeyCode < 256 ? QChar(nKeyCode).toUpper() : QChar();
    if (key == QLatin1Char('T')) return QDate::currentDate();
    static const QString keys = QStringLiteral("+=-_MHYR");
    if (key.isNull() || !keys.contains(key)) return std::nullopt;
    // An invalid date is still a result: KeyPress stores it and swallows the key. nullopt instead
    // lets the key through to ordinary typing. "T" was answered above, so it works on an empty
    // date.
    if (!date.isValid()) return date;
    switch (key.unicode()) {
    case '+':
    case '=':
        return date.addDays(1);
    case '-':
    case '_':
        return date.addDays(-1);
    case 'M':
        return QDate(date.year(), date.month(), 1);
    case 'H':
        return QDate(date.year(), date.month(), date.daysInMonth());
    case 'Y':
        return QDate(date.year(), 1, 1);
    // Only "R" is left here, as the key list has turned away everything else.
    default:
        return QDate(date.year(), 12, 31);
    }
}

cDateTextBox::KeyHandling cDateTextBox::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    // Ctrl and Alt change the key's meaning; only a plain or shifted key is a hot key.
    if (isReadOnly() || (nShiftAltCtrl & (rt::ui::keybits::Ctrl | rt::ui::keybits::Alt)))
        return KeyHandling::Default;
    const std::optional<QDate> moved = hotkeydate(nKeyCode, value().toDate());
    if (!moved) return KeyHandling::Default;
    setValue(rt::Value(*moved));
    return KeyHandling::NoDefault;
}

void cDateTextBox::RightClick() {
    const int bar = rt::ui::shortcutMenu(
        QStringLiteral("datemenu"),
        {QStringLiteral("Today's Date"), QStringLiteral("\\-"), QStringLiteral("Previous Day"),
         QStringLiteral("Next Day"), QStringLiteral("\\-"), QStringLiteral("First Day of Month"),
         QStringLiteral("Last Day of Month"), QStringLiteral("\\-"),
         QStringLiteral("First Day of Year"), QStringLiteral("Last Day of Year")},
        QCursor::pos());
    // A result of 0 or less does nothing. The application gets just the entry's number, so the
    // order of the menu texts must match what getdatemenu expects.
    if (bar > 0 && goApp) goApp->getdatemenu(bar);
}
