/*
 * Keeps each row's full list of columns as the item's data, so that value, getcolumnvalue and
 * select all work from the same list by column number. Refresh and storeValue move the bound
 * column's text between the box and its field.
 */
#include "core/basecontrols/ccombobox.h"

#include "core/basecontrols/disabledcolour.h"
#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "ccombobox", "combobox", [] { return new ccombobox; });
}

ccombobox::ccombobox(QWidget* parent) : QComboBox(parent), m_events(this, this) {
    setEditable(false);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { m_events.valueChanged(); });
}

bool ccombobox::Init() {
    applyDisabledColour(this);
    Refresh();
    return true;
}

void ccombobox::addRow(const QStringList& columns) {
    auto scope = m_events.silent();
    const int before = currentIndex();
    // Qt selects the first item added to an empty box, so the index from before is needed to undo
    // that.
    addItem(columns.value(0), columns);
    // Adding rows selects nothing by itself.
    if (before < 0) setCurrentIndex(-1);
}

rt::Value ccombobox::value() const {
    if (currentIndex() < 0) return rt::Value(QString());
    // Columns count from 1 and the list from 0; a column the row does not have gives the empty
    // text.
    return rt::Value(currentData().toStringList().value(BoundColumn - 1));
}

rt::Value ccombobox::getcolumnvalue(int tnColumn) {
    // value() reads BoundColumn, so the wanted column is lent to it for one call and the real one
    // put back.
    const int bound = BoundColumn;
    BoundColumn = tnColumn;
    const rt::Value v = value();
    BoundColumn = bound;
    return v;
}

void ccombobox::select(const rt::Value& value) {
    // Compared as text, exactly and with case.
    const QString wanted = value.toString();
    for (int i = 0; i < count(); ++i)
        if (itemData(i).toStringList().value(BoundColumn - 1) == wanted) {
            setCurrentIndex(i);
            return;
        }
    // Without a match the old selection is dropped, not kept.
    setCurrentIndex(-1);
}

void ccombobox::setValue(const rt::Value& value) {
    auto scope = m_events.programmatic();
    select(value);
}

void ccombobox::Refresh() {
    if (!rt::ui::boundField(this, ControlSource)) return;
    auto scope = m_events.silent();
    select(rt::ui::controlSourcesFor(this)->read(ControlSource));
}

void ccombobox::storeValue() {
    // With no row selected this writes the empty text to the field.
    if (rt::ui::boundField(this, ControlSource))
        rt::ui::controlSourcesFor(this)->write(ControlSource, value());
}
