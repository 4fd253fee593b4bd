/*
 * Translates between a typed value, m_value, and the text of a line edit. show() writes the text
 * for a value and remembers it in m_shown; parsed() turns the text back into a value, with the
 * type of m_value choosing the conversion. value() parses without storing, storeValue() commits an
 * edit and writes it to the bound field, and Refresh() brings the field's value into the box. A
 * text change reaches the event adapter, so callers of show() hold a silent or programmatic scope
 * while it runs.
 */
#include "core/basecontrols/ctextbox.h"

#include "core/basecontrols/readonlylook.h"
#include "core/basecontrols/textboxpopuphost.h"
#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"
#include "platform/ui/services.h"
#include "platform/value/datetext.h"
#include "platform/value/numberformat.h"

#include <QCursor>
#include <QEvent>

namespace {

const rt::ClassRegistration registration("ccontrls", "ctextbox", "textbox", [] { return new ctextbox; });

bool isNumber(rt::Type t) {
    return t == rt::Type::Numeric || t == rt::Type::Integer || t == rt::Type::Double ||
           t == rt::Type::Currency;
}

// A number of the same type as the box's value.
rt::Value numberLike(const rt::Value& like, double n) {
    switch (like.type()) {
    // The cast drops the fraction: 7.9 becomes 7.
    case rt::Type::Integer: return rt::Value(qint64(n));
    case rt::Type::Double: return rt::Value::doubleValue(n);
    case rt::Type::Currency: return rt::Value::currencyFromDouble(n);
    default: return rt::Value(n, like.decimals());
    }
}

} // namespace

ctextbox::ctextbox(QWidget* parent) : QLineEdit(parent), m_events(this, this) {
    m_events.setSelectOnEntry(true);
    connect(this, &QLineEdit::textChanged, this, [this] { m_events.valueChanged(); });
    auto scope = m_events.silent();
    show(m_value);
}

bool ctextbox::Init() {
    const std::optional<rt::ui::BoundField> field = rt::ui::boundField(this, m_controlSource);
    // The mask has to be in place before Refresh() below, because show() formats through it. A
    // mask set earlier is kept.
    if (field && field->type == rt::Type::Character && InputMask().isEmpty())
        setInputMask(QString(field->width, QLatin1Char('X')));
    if (field) Refresh();
    return true;
}

void ctextbox::setInputMask(const QString& mask) {
    m_events.setInputMask(rt::ui::InputMask(mask));
    auto scope = m_events.silent();
    // Draws from m_value, not from the text in the box, so typing not yet stored is replaced.
    show(m_value);
}

void ctextbox::setFormat(const QString& format) {
    m_events.setFormat(format);
    auto scope = m_events.silent();
    show(m_value);
}

void ctextbox::setSelectOnEntry(bool on) {
    m_selectOnEntry = on;
    m_events.setSelectOnEntry(on);
}

void ctextbox::Refresh() {
    if (!rt::ui::boundField(this, m_controlSource)) return;
    const rt::Value v = rt::ui::controlSourcesFor(this)->read(m_controlSource);
    auto scope = m_events.silent();
    m_value = v;
    show(v);
}

rt::Value ctextbox::value() const { return parsed(); }

void ctextbox::setValue(const rt::Value& value) {
    {
        auto scope = m_events.programmatic();
        m_value = value;
        show(value);
    }
    // The field gets m_value, not the text read back, so digits that a mask rounds away on screen
    // still reach it.
    if (rt::ui::boundField(this, m_controlSource))
        rt::ui::controlSourcesFor(this)->write(m_controlSource, m_value);
}

void ctextbox::storeValue() {
    // An untouched box parses to m_value itself, so leaving it without an edit writes nothing to
    // the field.
    const rt::Value v = parsed();
    if (v == m_value) return;
    m_value = v;
    {
        auto scope = m_events.silent();
        show(v); // a number is shown again the mask's way
    }
    if (rt::ui::boundField(this, m_controlSource))
        rt::ui::controlSourcesFor(this)->write(m_controlSource, v);
}

void ctextbox::show(const rt::Value& value) {
    const rt::ui::InputMask& mask = m_events.inputMask();
    const rt::ui::FormatCodes& format = m_events.formatCodes();
    // The numeric flag follows the value's type, so it is set again on each show.
    m_events.setNumeric(isNumber(value.type()));
    QString text;
    switch (value.type()) {
    case rt::Type::Numeric:
    case rt::Type::Integer:
    case rt::Type::Double:
    case rt::Type::Currency: {
        const double n = value.toDouble();
        // With a mask of five positions a zero becomes five blanks. The break leaves the whole
        // switch, so a blanked zero gets no currency symbol either.
        if (n == 0 && format.blankWhenZero) {
            text = mask.isEmpty() ? QString() : QString(mask.size(), QLatin1Char(' '));
            break;
        }
        // Without a mask the type decides the decimals: none for Integer, 4 for Currency,
        // otherwise the value's own count, or 2 when that is negative.
        if (!mask.isEmpty())
            text = mask.showNumber(n);
        else if (value.type() == rt::Type::Integer)
            text = QString::number(value.toInt());
        else
            text = rt::formatFixed(n, value.type() == rt::Type::Currency ? 4
                                      : value.decimals() >= 0             ? value.decimals()
                                                                          : 2);
        if (format.currencySymbol) text.prepend(QLatin1Char('$'));
        break;
    }
    case rt::Type::Date:
        text = rt::formatDate(value.toDate(), rt::currentDateSettings());
        break;
    case rt::Type::Logical:
        text = value.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
        break;
    default:
        text = mask.isEmpty() ? value.toString() : mask.showText(value.toString(), format.literalsNotStored);
        break;
    }
    // m_shown must be set before setText(), which emits textChanged at once: a handler that calls
    // value() then finds the text equal to m_shown and gets m_value. For the same reason callers
    // assign m_value before they call show().
    m_shown = text;
    setText(text);
}

rt::Value ctextbox::parsed() const {
    const rt::ui::InputMask& mask = m_events.inputMask();
    const rt::ui::FormatCodes& format = m_events.formatCodes();
    const QString shown = text();
    // Untouched, the box holds the value it shows: a date shown with a two-digit year, or a
    // number rounded by its mask, keeps what it was.
    if (shown == m_shown) return m_value;
    // The type comes from the value held, never from what the text looks like, so an edit cannot
    // change a number into a text.
    switch (m_value.type()) {
    case rt::Type::Numeric:
        return rt::Value(rt::ui::InputMask::readNumber(shown), m_value.decimals());
    case rt::Type::Integer:
        // The cast cuts toward zero: a typed 12.7 is read as 12.
        return rt::Value(qint64(rt::ui::InputMask::readNumber(shown)));
    case rt::Type::Double:
        return rt::Value::doubleValue(rt::ui::InputMask::readNumber(shown));
    case rt::Type::Currency:
        return rt::Value::currencyFromDouble(rt::ui::InputMask::readNumber(shown));
    case rt::Type::Date:
        return rt::Value(rt::parseDate(shown, rt::currentDateSettings()));
    case rt::Type::Logical: {
        // ".T.", "t" and "yes" are read as true; other text, an empty one included, is false.
        const QString t = shown.trimmed().remove(QLatin1Char('.')).toUpper();
        return rt::Value(t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('Y')));
    }
    case rt::Type::Memo:
        return rt::Value::memo(shown);
    default: {
        QString t = mask.isEmpty() ? shown : mask.storeText(shown, format.literalsNotStored);
        if (format.trim) t = t.trimmed();
        // A character value of known width keeps that width through the edit.
        if (m_value.type() == rt::Type::Character && m_value.width() > 0)
            return rt::Value::character(t, m_value.width());
        return rt::Value(t);
    }
    }
}

bool ctextbox::calculatorOffered() const {
    if (!lallowcalculator) return false;
    const std::optional<rt::ui::BoundField> field = rt::ui::boundField(this, m_controlSource);
    // The bound field's type decides, not that of the value held, so an unbound box offers no
    // calculator.
    return field && isNumber(field->type) && field->type != rt::Type::Currency;
}

void ctextbox::RightClick() {
    if (!calculatorOffered()) return;
    // The separators count as bars, which makes "Calculator" bar 2.
    const int bar = rt::ui::shortcutMenu(QStringLiteral("textboxpopup"),
                                         {QStringLiteral("\\-"), QStringLiteral("Calculator"),
                                          QStringLiteral("\\-")},
                                         QCursor::pos());
    TextBoxPopupHost* host = TextBoxPopupHost::current();
    if (bar == 0 || !host) return;
    // The call returns once the calculator has closed, so the result can be read straight
    // afterwards.
    host->textboxpopupmenu(bar);
    if (bar != 2) return;
    // A calculator closed without a result leaves the field as it was.
    if (const std::optional<double> result = host->ncalcresult()) setValue(numberLike(m_value, *result));
}

void ctextbox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    // Applying the look sets the palette, which sends another change event through here; the test
    // on the event type keeps that from repeating.
    if (event->type() == QEvent::ReadOnlyChange) applyReadOnlyLook(this, isReadOnly());
}
