/*
 * A list whose rows keep all their column texts in the item's user data and display only the
 * first. BoundColumn, counted from 1, picks the text that is the row's value; Refresh() selects
 * the row matching the bound field and storeValue() writes the value back.
 */
#include "core/basecontrols/clistbox.h"

#include "core/basecontrols/disabledcolour.h"
#include "platform/object/classregistry.h"
#include "platform/ui/controlsource.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "clistbox", "listbox", [] { return new clistbox; });
}

clistbox::clistbox(QWidget* parent) : QListWidget(parent), m_events(this, this) {
    m_events.watch(viewport());
    connect(this, &QListWidget::currentRowChanged, this, [this] { m_events.valueChanged(); });
}

bool clistbox::Init() {
    applyDisabledColour(this);
    Refresh();
    return true;
}

void clistbox::addRow(const QStringList& columns) {
    auto scope = m_events.silent();
    auto* item = new QListWidgetItem(columns.value(0), this);
    item->setData(Qt::UserRole, columns);
}

rt::Value clistbox::value() const {
    const QListWidgetItem* item = currentItem();
    if (!item) return rt::Value(QString());
    // A column past the row's end gives an empty text, as QStringList::value() allows: column 4 of
    // a row with 3.
    return rt::Value(item->data(Qt::UserRole).toStringList().value(BoundColumn - 1));
}

rt::Value clistbox::getcolumnvalue(int tnColumn) {
    const int bound = BoundColumn;
    // Borrowed for one call of value(), then restored, so the list's own value is unaffected.
    BoundColumn = tnColumn;
    const rt::Value v = value();
    BoundColumn = bound;
    return v;
}

void clistbox::select(const rt::Value& value) {
    const QString wanted = value.toString();
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(Qt::UserRole).toStringList().value(BoundColumn - 1) == wanted) {
            setCurrentRow(i);
            return;
        }
    // Without a match the selection is cleared, so value() is then empty and not the previous
    // row's.
    setCurrentRow(-1);
}

void clistbox::setValue(const rt::Value& value) {
    auto scope = m_events.programmatic();
    select(value);
}

void clistbox::Refresh() {
    if (!rt::ui::boundField(this, ControlSource)) return;
    auto scope = m_events.silent();
    select(rt::ui::controlSourcesFor(this)->read(ControlSource));
}

void clistbox::storeValue() {
    if (rt::ui::boundField(this, ControlSource))
        rt::ui::controlSourcesFor(this)->write(ControlSource, value());
}
