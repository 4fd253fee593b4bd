/*
 * Wraps a two-list mover as one control for picking states, and turns the chosen list into text
 * and back. The available list has to be filled before a restore, because restoring only selects
 * entries found there and then runs the mover's own add step. Filling is guarded by
 * lfilledinitiallist, which the owner resets when the lists are to be built afresh.
 */
#include "analysis/statemoverlist.h"

#include "analysis/referencecursor.h"
#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "platform/object/classregistry.h"
#include "platform/ui/helpshortcut.h"

namespace {
const rt::ClassRegistration registration("analysis", "statemoverlist", "aqvcontainer",
                                         [] { return new statemoverlist(true); });
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

statemoverlist::statemoverlist(bool lmultiselect, QWidget* parent) : aqvcontainer(parent) {
    lallowsave = true;
    resize(380, 190);
    lblSource = new aLabel(this);
    lblSource->setObjectName(QStringLiteral("lblSource"));
    lblSource->setText(QStringLiteral("Select State"));
    lblSource->setGeometry(0, 0, 160, 18);
    lblSelected = new aLabel(this);
    lblSelected->setObjectName(QStringLiteral("lblSelected"));
    lblSelected->setText(QStringLiteral("State Selected"));
    lblSelected->setGeometry(220, 0, 160, 18);
    cntFieldMoverList = new fieldmoverlist(this);
    cntFieldMoverList->setObjectName(QStringLiteral("cntFieldMoverList"));
    cntFieldMoverList->lmultiselect = lmultiselect;
    cntFieldMoverList->setGeometry(0, 20, 380, 170);
    // With sorting on, an item lands in its alphabetical place however it is added, so neither
    // filling nor moving has to care about order.
    for (QListWidget* l : {static_cast<QListWidget*>(cntFieldMoverList->lstSource),
                           static_cast<QListWidget*>(cntFieldMoverList->lstSelected)})
        l->setSortingEnabled(true);
    rt::setHelpContextId(cntFieldMoverList->lstSource, 156659690);
    rt::setHelpContextId(cntFieldMoverList->lstSelected, 156659689);
    rt::setHelpContextId(cntFieldMoverList->cmdAdd, 156659690);
    rt::setHelpContextId(cntFieldMoverList->cmdRemove, 156659691);
}

void statemoverlist::initcontrol() {
    aqvcontainer::Init();
    cntFieldMoverList->Init();
    // The region picker offers no Add All or Remove All either.
    cntFieldMoverList->cmdAddAll->hide();
    cntFieldMoverList->cmdRemoveAll->hide();
}

clistbox* statemoverlist::chosen() const { return cntFieldMoverList->lstSelected; }
clistbox* statemoverlist::available() const { return cntFieldMoverList->lstSource; }

QString statemoverlist::savevalue() const {
    QString text;
    // Every entry ends in CR LF, the last one too, and an empty chosen list gives an empty string.
    for (int i = 0; i < chosen()->count(); ++i) text += chosen()->item(i)->text() + kCrLf;
    return text;
}

void statemoverlist::restorevalue(const std::optional<QString>& stored) {
    clistbox* source = available();
    source->clearSelection();
    // Splitting "Iowa\r\nOhio\r\n" at the line feeds gives "Iowa\r", "Ohio\r" and an empty piece;
    // the carriage returns are cut off and the empty piece is skipped. A missing value is treated
    // as an empty string and selects nothing.
    for (QString line : stored.value_or(QString()).split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line = line.left(300);
        if (line.trimmed().isEmpty()) continue;
        for (int i = 0; i < source->count(); ++i)
            if (source->item(i)->text() == line) source->item(i)->setSelected(true);
    }
    // A single-state picker takes the stored state only while its chosen list is empty, which
    // keeps a second restore from adding another one.
    if (!source->selectedItems().isEmpty()) {
        if (cntFieldMoverList->lmultiselect) cntFieldMoverList->addclick();
        else if (chosen()->count() == 0) cntFieldMoverList->addclick();
    }
    cntFieldMoverList->refreshmoverbuttons();
}

void statemoverlist::fillinitialstatelist(const ReferenceCursor& alias, const QString& field) {
    if (lfilledinitiallist) return;
    available()->clear();
    chosen()->clear();
    // Names are trimmed before they are listed, since restorevalue compares the whole text
    // exactly, and blank ones are left out.
    for (const ReferenceRow& row : alias.rows()) {
        const QString name = row.value(field).toString().trimmed();
        if (!name.isEmpty()) available()->addItem(name);
    }
    cntFieldMoverList->refreshmoverbuttons();
    lfilledinitiallist = true;
}
