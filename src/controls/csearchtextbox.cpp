/*
 * Keeps the shown text, the lookup cursor's current row and the key in the edited record in step.
 * Refresh goes from the bound key to its row and text; typing goes from text to row, through
 * KeyPress, InteractiveChange and typeahead; Valid goes from row to bound key, through
 * doreplacement. KeyPress has to run before InteractiveChange, because it records whether the key
 * was Backspace. The query variant inherits the key handling, but its typeahead sets ldatachange,
 * without which its doreplacement writes nothing.
 */
#include "controls/csearchtextbox.h"

#include "core/app/capplication.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cgrid.h"
#include "core/data/cselect.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/textcompare.h"
#include "forms/cbaseform.h"

#include <QAbstractButton>
#include <QCursor>

namespace {

const rt::ClassRegistration registration("controls", "csearchtextbox", "ctextbox", [] { return new csearchtextbox; });
const rt::ClassRegistration sqlRegistration("controls", "csqlsearchtextbox", "ctextbox",
                                            [] { return new csqlsearchtextbox; });

constexpr int kUp = 5;
constexpr int kDown = 24;
constexpr int kSpace = 32;
constexpr int kBackspace = 127;

bool isNumber(const rt::Value& v) { return v.isNumber(); }

QString trimmed(const rt::Value& v) { return rt::trimBlanks(v.toString()); }

} // namespace

csearchtextbox::csearchtextbox(QWidget* parent) : ctextbox(parent) {}

rt::DataSession* csearchtextbox::session() const {
    auto* form = dynamic_cast<CBaseForm*>(window());
    return form ? &form->datasession() : &rt::DataSession::current();
}

rt::Cursor* csearchtextbox::lookup() const {
    rt::DataSession* s = session();
    return s && !calias.trimmed().isEmpty() ? s->cursor(calias.trimmed()) : nullptr;
}

// Keeps what follows the last dot: "states.code" gives "code". Without a dot lastIndexOf yields
// -1, so mid starts at 0 and returns the whole name.
QString csearchtextbox::fieldname(const QString& source) {
    const QString s = source.trimmed();
    return s.mid(s.lastIndexOf(QLatin1Char('.')) + 1);
}

rt::Value csearchtextbox::readfield(const QString& source) const {
    rt::DataSession* s = session();
    if (!s || source.trimmed().isEmpty()) return rt::Value(QString());
    return rt::ui::SessionControlSources(*s).read(source.trimmed());
}

void csearchtextbox::writefield(const QString& source, const rt::Value& value) {
    rt::DataSession* s = session();
    if (!s || source.trimmed().isEmpty()) return;
    rt::ui::SessionControlSources(*s).write(source.trimmed(), value);
}

QString csearchtextbox::displayof(const rt::Cursor& c) const {
    const int i = c.fieldIndex(fieldname(cdisplayfield));
    return i >= 0 ? rt::trimBlanks(c.value(i).toString()) : QString();
}

// The silent scope lasts until the return; without it setText could raise InteractiveChange and
// start typeahead again on its own completion. The caret is clamped because the new text may be
// shorter than the position asked for.
void csearchtextbox::showtext(const QString& text, int caret) {
    auto scope = events().silent();
    setText(text);
    setCursorPosition(std::clamp(caret, 0, int(text.size())));
}

bool csearchtextbox::searching() const {
    if (!linteractivesearch) return false;
    return !rt::readProperty(window(), QStringLiteral("lPrototypeForm")).toBool();
}

// The display field's type decides, not that of cdefault: a text default on a numeric field gives
// 0, a numeric default on a text field an empty text.
rt::Value csearchtextbox::defaultvalue() const {
    const rt::Cursor* c = lookup();
    const int i = c ? c->fieldIndex(fieldname(cdisplayfield)) : -1;
    const rt::Type type = i >= 0 ? c->fields()[i].type : rt::Type::Character;
    const bool numeric = type == rt::Type::Numeric || type == rt::Type::Integer || type == rt::Type::Double ||
                         type == rt::Type::Currency;
    if (numeric) return isNumber(cdefault) ? cdefault : rt::Value(0.0, 0);
    return cdefault.isText() ? cdefault : rt::Value(QString());
}

void csearchtextbox::Refresh() {
    if (ldisplayonly) return;
    rt::Cursor* c = lookup();
    CSelect guard(session());
    if (c) guard.Init(c->alias());
    const rt::Value bound = cboundfield.trimmed().isEmpty() ? rt::Value(QString()) : readfield(cboundfield);
    const QString shownDefault = defaultvalue().toString();
    // An empty key is not looked up and leaves the record pointer where it is; a key that is
    // searched and not found sends it to the top.
    if (c && !cboundfield.trimmed().isEmpty() && !ccursorfield.trimmed().isEmpty() && !rt::isEmpty(bound)) {
        const int key = c->fieldIndex(fieldname(ccursorfield));
        const bool found = key >= 0 && c->locate([&](const rt::RowView& r) {
            const rt::Value v = r.value(key);
            if (bound.isText()) return rt::textEquals(trimmed(v), trimmed(bound), rt::Exact::Off);
            return v.toDouble() == bound.toDouble();
        });
        if (found) {
            // With the caret at 0 the next typed letter lands before the old text and alone
            // becomes the prefix of a new search.
            showtext(displayof(*c), 0);
            return;
        }
        c->goTop();
    }
    showtext(shownDefault, 0);
}

void csearchtextbox::GotFocus() { Refresh(); }

// Reads rows by number without moving the record pointer, so the caller has to go to the result
// itself. An empty prefix matches the first visible row.
int csearchtextbox::firstbeginning(const QString& prefix, bool casesensitive) const {
    const rt::Cursor* c = lookup();
    const int field = c ? c->fieldIndex(fieldname(cdisplayfield)) : -1;
    if (field < 0) return 0;
    const QString wanted = casesensitive ? prefix : prefix.toUpper();
    for (int recNo : c->visibleRecNos()) {
        QString value = rt::trimBlanks(c->valueAt(recNo, field).toString());
        if (!casesensitive) value = value.toUpper();
        if (value.startsWith(wanted)) return recNo;
    }
    return 0;
}

void csearchtextbox::InteractiveChange() {
    if (!searching()) return;
    if (m_backspace) {
        // The completed tail goes with the character taken back.
        m_backspace = false;
        const QString kept = rt::trimBlanks(text().left(cursorPosition()));
        showtext(kept, int(kept.size()));
    }
    typeahead();
}

void csearchtextbox::typeahead() {
    if (text().isEmpty()) return;
    rt::Cursor* c = lookup();
    if (!c) return;
    CSelect guard(session());
    guard.Init(c->alias());
    // Only the text before the caret was typed; the rest is an earlier completion. With ALABAMA
    // shown and the caret after the first A, typing "l" gives "AlLABAMA" with the caret at 2; the
    // prefix "Al" finds the row and its full value replaces the mixture.
    const int n = cursorPosition();
    const QString prefix = rt::trimBlanks(text().left(n));
    if (const int recNo = firstbeginning(prefix, lcasesensitive)) {
        c->go(recNo);
        showtext(displayof(*c), n);
        return;
    }
    // The keystroke is refused; the list opens on the rows that begin with what was there.
    const QString kept = rt::trimBlanks(text().left(std::max(n - 1, 0)));
    // Dropping one character before the caret undoes the keystroke: "alx" with the caret at 3
    // keeps "al". The row for what is kept is sought without regard to case, even with
    // lcasesensitive set, and the pointer moves before the list opens on it.
    showtext(kept, std::max(n - 1, 0));
    if (const int recNo = firstbeginning(kept, false)) c->go(recNo);
    callpopup();
}

void csearchtextbox::walk(int step) {
    rt::Cursor* c = lookup();
    if (!c) return;
    CSelect guard(session());
    guard.Init(c->alias());
    if (step < 0) {
        if (c->bof() && !c->hasCurrentRow()) return;
        c->skip(-1); // on the first row it stays there
    } else {
        if (c->eof()) return;
        c->skip(1);
        // Past the last row there is no current row, and doreplacement would store nothing, so the
        // pointer returns to the last one.
        if (c->eof()) c->goBottom();
    }
    if (c->hasCurrentRow()) showtext(displayof(*c), 0);
}

csearchtextbox::KeyHandling csearchtextbox::KeyPress(int nKeyCode, int nShiftAltCtrl) {
    // Set before the early return, so that every key press overwrites it and an old Backspace
    // cannot affect a later change.
    m_backspace = nKeyCode == kBackspace;
    if (!searching() || nShiftAltCtrl != 0 || calias.trimmed().isEmpty()) return KeyHandling::Default;
    const bool inGrid = qobject_cast<cgrid*>(parent()) != nullptr;
    if ((nKeyCode == kUp || nKeyCode == kDown) && !inGrid) {
        walk(nKeyCode == kUp ? -1 : 1);
        return KeyHandling::NoDefault;
    }
    // A plain Space is consumed here whether or not a list opens, so it does not become part of
    // the typed prefix.
    if (nKeyCode == kSpace) {
        callpopup();
        return KeyHandling::NoDefault;
    }
    return KeyHandling::Default;
}

void csearchtextbox::RightClick() {
    const int bar = rt::ui::shortcutMenu(QStringLiteral("searchtextbox"),
                                         {QStringLiteral("Open List"), QStringLiteral("\\-"),
                                          QStringLiteral("Previous Record"), QStringLiteral("Next Record")},
                                         QCursor::pos());
    if (bar > 0 && goApp) goApp->getpopupmenu(bar);
}

void csearchtextbox::callpopup() {
    if (cpopupbutton.trimmed().isEmpty()) return;
    auto* button = qobject_cast<cCommandButton*>(
        rt::resolvePath(cpopupbutton, {this, window(), [this](const QString& n) { return rt::childNamed(window(), n); }}));
    // The button's Click, as the box calls it: the button need not have the focus.
    if (button && button->isVisible()) button->Click();
}

bool csearchtextbox::Valid() {
    if (!ldisplayonly) doreplacement();
    return true;
}

// The record pointer supplies the key; the text matters only for being blank or not. Without a
// current row, or on a row with an empty key, nothing is written, not even the default.
void csearchtextbox::doreplacement() {
    rt::Cursor* c = lookup();
    if (!c || cboundfield.trimmed().isEmpty() || ccursorfield.trimmed().isEmpty() || !c->hasCurrentRow()) return;
    const rt::Value key = c->value(fieldname(ccursorfield));
    if (rt::isEmpty(key)) return;
    const rt::Value bound = readfield(cboundfield);
    if (lcompulsorysearch || !rt::trimBlanks(text()).isEmpty()) {
        // Text keys are compared whole here, unlike the begins-with match in Refresh, so "12" and
        // "123" differ. An equal key is not written again.
        const bool same = key.isText() ? rt::trimBlanks(key.toString()) == rt::trimBlanks(bound.toString())
                                       : key.toDouble() == bound.toDouble();
        if (!same) writefield(cboundfield, key);
    } else if (isNumber(cdefault) ? cdefault.toDouble() != bound.toDouble()
                                  : !rt::textEquals(trimmed(bound), trimmed(cdefault), rt::Exact::Off)) {
        writefield(cboundfield, cdefault);
    }
    Refresh();
}

bool csqlsearchtextbox::Init() {
    ctextbox::Init();
    if (rt::readProperty(goApp, QStringLiteral("lcsapplication")).toBool()) {
        setEnabled(false);
        linteractivesearch = false;
    }
    // This makes searching() false, so typing and the arrow keys get the ordinary text box
    // handling.
    if (ldisplayonly) linteractivesearch = false;
    return true;
}

void csqlsearchtextbox::Refresh() {
    if (ccontrolsource.trimmed().isEmpty()) return;
    showtext(rt::trimBlanks(readfield(ccontrolsource).toString()), 0);
}

void csqlsearchtextbox::typeahead() {
    rt::Cursor* c = lookup();
    if (!c) return;
    if (text().isEmpty()) {
        // Emptied: both stored fields are cleared at once, each by its type.
        const auto cleared = [&](const QString& field, const QString& like) {
            // The lookup field's type picks the value that clears the record's field; a type
            // outside the two groups below, such as a date, leaves it untouched.
            const int i = c->fieldIndex(fieldname(like));
            if (i < 0 || field.trimmed().isEmpty()) return;
            const rt::Type t = c->fields()[i].type;
            if (t == rt::Type::Character || t == rt::Type::Memo) writefield(field, rt::Value(QString()));
            else if (t == rt::Type::Numeric || t == rt::Type::Integer || t == rt::Type::Double || t == rt::Type::Currency)
                writefield(field, rt::Value(0.0, 0));
        };
        cleared(ccontrolsource, cdisplayfield);
        cleared(cboundfield, ccursorfield);
        return;
    }
    const int n = cursorPosition();
    const QString prefix = rt::trimBlanks(n > 0 ? text().left(n) : text().left(1));
    // The typed text is matched as a value, literally, in record order.
    const int field = c->fieldIndex(fieldname(cdisplayfield));
    if (field < 0) return;
    const QString wanted = lcasesensitive ? prefix : prefix.toUpper();
    // Goes by ascending record number, whereas firstbeginning follows the sequence visibleRecNos
    // gives, so the two can pick different rows when several match.
    for (int recNo = 1; recNo <= c->recCount(); ++recNo) {
        if (!c->visibleRecNos().contains(recNo)) continue;
        QString value = rt::trimBlanks(c->valueAt(recNo, field).toString());
        if (!lcasesensitive) value = value.toUpper();
        if (!value.startsWith(wanted)) continue;
        c->go(recNo);
        showtext(displayof(*c), n);
        ldatachange = true;
        return;
    }
    // Without a match the typed text, the record pointer and ldatachange stay as they are.
    setCursorPosition(n);
}

void csqlsearchtextbox::doreplacement() {
    if (!ldatachange) return;
    if (ccontrolsource.trimmed().isEmpty() || cboundfield.trimmed().isEmpty() || cdisplayfield.trimmed().isEmpty() ||
        ccursorfield.trimmed().isEmpty()) {
        const QString tabs(5, QLatin1Char('\t'));
        rt::ui::messageBox(QStringLiteral("Please specify this.cControlSource, ") + tabs +
                               QStringLiteral("this.cDisplayField,this.cCursorField and , ") + tabs +
                               QStringLiteral("this.cBoundField for TxtSearchTextBox property"),
                           0);
        return;
    }
    rt::Cursor* c = lookup();
    if (!c || !c->hasCurrentRow()) return;
    CSelect guard(session());
    guard.Init(ccontrolsource.section(QLatin1Char('.'), 0, 0));
    writefield(ccontrolsource, c->value(fieldname(cdisplayfield)));
    writefield(cboundfield, c->value(fieldname(ccursorfield)));
    // Cleared only after both writes; a missing property or current row returns earlier and leaves
    // it set for the next Valid.
    ldatachange = false;
}
