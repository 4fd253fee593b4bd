/*
 * A plain text editor tied to a field by ControlSource: Refresh() reads the field into the text
 * and storeValue() writes the text back. Text changes reach valueChanged(), whether typed or set
 * by code.
 */
#include "core/basecontrols/ceditbox.h"

#include "core/basecontrols/readonlylook.h"
#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"

#include <QEvent>

namespace {
const rt::ClassRegistration registration("ccontrls", "ceditbox", "editbox", [] { return new ceditbox; });
}

ceditbox::ceditbox(QWidget* parent) : QPlainTextEdit(parent), m_events(this, this) {
    m_events.setEnterMovesOn(false);
    // Qt sends a scroll area's mouse events to its viewport, so that is watched too.
    m_events.watch(viewport());
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { m_events.valueChanged(); });
}

bool ceditbox::Init() {
    Refresh();
    return true;
}

void ceditbox::setValue(const rt::Value& value) {
    auto scope = m_events.programmatic();
    setPlainText(value.toString());
}

void ceditbox::Refresh() {
    if (!rt::ui::boundField(this, ControlSource)) return;
    const rt::Value v = rt::ui::controlSourcesFor(this)->read(ControlSource);
    // setPlainText() emits textChanged, so the scope must be open first, or loading the field
    // would be reported as a change.
    auto scope = m_events.silent();
    setPlainText(v.toString());
}

void ceditbox::storeValue() {
    if (rt::ui::boundField(this, ControlSource))
        rt::ui::controlSourcesFor(this)->write(ControlSource, value());
}

void ceditbox::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange) applyReadOnlyLook(this, isReadOnly());
}
