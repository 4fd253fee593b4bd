/*
 * Lets the user pick sort fields and a direction for each, and converts that choice to and from
 * one order text. An item's direction is kept only in the picture path stored with it: setpicture
 * writes the path and isdescending reads it back. setselectedorders splits a text and fills both
 * lists; getselectedorders collects the selected items and joins them again. In between, the
 * entered and left hooks and the option group keep the stored paths in step with what the user
 * does.
 */
#include "controls/ordermoverlist.h"

#include "core/app/picturefile.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/coptiongroup.h"
#include "platform/object/classregistry.h"
#include "progs/listprocs.h"

#include <QListWidget>
#include <QRadioButton>
#include <functional>

namespace {
const rt::ClassRegistration registration("controls", "ordermoverlist", "ccontainer",
                                         [] { return new ordermoverlist; });
// The path is stored beside the icon because a QIcon cannot be asked which file it came from.
constexpr int kPictureRole = Qt::UserRole + 1;

// The direction options: a choice goes to the selected items of the selected list.
class OrderOptions : public coptiongroup {
public:
    OrderOptions(QWidget* parent, std::function<void()> chosen) : coptiongroup(parent), m_chosen(std::move(chosen)) {}
    void InteractiveChange() override { m_chosen(); }

private:
    std::function<void()> m_chosen;
};
} // namespace

ordermoverlist::ordermoverlist(QWidget* parent) : fieldmoverlist(parent) {
    lstSource->setSortingEnabled(true);
    lblAvailable = new cLabel(this);
    lblAvailable->setText(QStringLiteral("Available Orders"));
    lblSelected = new cLabel(this);
    lblSelected->setText(QStringLiteral("Selected Orders"));
    opgOrderOptions = new OrderOptions(this, [this] { optionchosen(); });
    opgOrderOptions->setObjectName(QStringLiteral("opgOrderOptions"));
    opgOrderOptions->setButtonCount(2);
    opgOrderOptions->button(1)->setText(QStringLiteral("Ascending"));
    opgOrderOptions->button(2)->setText(QStringLiteral("Descending"));
    opgOrderOptions->setValue(rt::Value(1));
    opgOrderOptions->setToolTip(QStringLiteral("Order Options"));
    // The size comes first because the positions below are computed from width(): at 420 the
    // second label starts at 240 and the options at 182.
    resize(420, 240);
    lblAvailable->setGeometry(0, 0, 150, 18);
    lblSelected->setGeometry(width() - 180, 0, 150, 18);
    layoutmembers(20);
    opgOrderOptions->setGeometry((width() - 60) / 2 + 2, 150, 56, 60);
}

bool ordermoverlist::Init() {
    lmultiselect = true;
    return fieldmoverlist::Init();
}

QString ordermoverlist::pictureof(const QListWidgetItem* item) {
    return item ? item->data(kPictureRole).toString() : QString();
}

// Only the file name after the last backslash is compared, in any case, so
// "..\graphics\down01.bmp" is tested as "down01.bmp". The check for an empty name is needed
// because endsWith of an empty text is true for every item. An item without a stored path counts
// as ascending.
bool ordermoverlist::isdescending(const QListWidgetItem* item) const {
    const QString name = cdescendingorderpicture.mid(cdescendingorderpicture.lastIndexOf(QLatin1Char('\\')) + 1);
    return !name.isEmpty() && pictureof(item).endsWith(name, Qt::CaseInsensitive);
}

void ordermoverlist::setpicture(QListWidgetItem* item, bool descending) const {
    const QString picture = descending ? cdescendingorderpicture : cascendingorderpicture;
    item->setData(kPictureRole, picture);
    item->setIcon(QIcon(QPixmap(pictureFile(picture))));
}

void ordermoverlist::entered(QListWidgetItem* item) {
    setpicture(item, opgOrderOptions->value().toInt() == 2);
}

void ordermoverlist::left(QListWidgetItem* item) {
    item->setData(kPictureRole, QVariant());
    item->setIcon(QIcon());
}

void ordermoverlist::optionchosen() {
    const bool descending = opgOrderOptions->value().toInt() == 2;
    // With no item highlighted nothing changes here, but the choice still holds for the next item
    // that enters.
    for (QListWidgetItem* item : lstSelected->selectedItems()) setpicture(item, descending);
}

void ordermoverlist::fillsourcelist(const QStringList& fields) {
    removelistitems(QStringLiteral("This.lstSource"));
    insertlistitems(QStringLiteral("This.lstSource"), fields);
}

void ordermoverlist::fillselectedlist(const QStringList& fields, const QList<bool>& descending) {
    removelistitems(QStringLiteral("This.lstSelected"));
    insertlistitems(QStringLiteral("This.lstSelected"), fields);
    // Flags are matched to items by position once all are inserted; where the flag list is shorter
    // than the fields, the remaining items become ascending.
    for (int i = 0; i < lstSelected->count(); ++i) setpicture(lstSelected->item(i), descending.value(i, false));
}

void ordermoverlist::getselectedlist(QStringList& fields, QList<bool>& descending) const {
    fields.clear();
    descending.clear();
    for (int i = 0; i < lstSelected->count(); ++i) {
        fields << lstSelected->item(i)->text();
        descending << isdescending(lstSelected->item(i));
    }
}

void ordermoverlist::setselectedorders(const QString& tcorder, const QStringList& allfields) {
    QStringList entries;
    for (const QString& e : tcorder.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) entries << e.trimmed();
    QList<bool> descending;
    // The clause is split off before the available list is reduced, since removeOne needs the bare
    // name: "nrent DESC" would not match "nrent". The match is exact, case included.
    splitorderfieldsoptions(entries, descending);
    QStringList available = allfields;
    for (const QString& e : std::as_const(entries)) available.removeOne(e);
    fillsourcelist(available);
    fillselectedlist(entries, descending);
}

QString ordermoverlist::getselectedorders() const {
    QStringList fields;
    QList<bool> descending;
    getselectedlist(fields, descending);
    // Works on the local copies, so the texts shown in the list stay without the clause.
    adddescendingclause(fields, descending);
    return fields.join(QLatin1Char(','));
}
