/*
 * Lets the user edit the column choice on copies: Init fills the two mover lists from the
 * application object, and okclick writes both lists and the two ticks back before it releases the
 * form. Cancel only releases, so what Init left in the application object stands. The check boxes
 * clear each other in their clicked handlers, and a row removed from the selected list leads to
 * refreshticks, which clears both once that list is empty. Without an application object the lists
 * start empty and Ok stores nothing.
 */
#include "controls/fieldselectionform.h"

#include "controls/moverlists.h"
#include "core/basecontrols/clistbox.h"
#include "core/app/capplication.h"
#include "core/basecontrols/ccheckbox.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/clabel.h"
#include "platform/object/classregistry.h"
#include "platform/ui/menusystem.h"

#include <QListWidget>

namespace {
const rt::ClassRegistration registration("controls", "FieldSelectionForm", "cModalForm",
                                         [] { return new FieldSelectionForm; });

// Rows are read from top to bottom, so the order the user gave the selected list is the order that
// okclick stores.
QStringList itemsof(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
    return items;
}
} // namespace

FieldSelectionForm::FieldSelectionForm(QWidget* parent) : cModalForm(parent) {
    setcaption(QStringLiteral("Field Selection Form"));
    ctoolbar.clear();
    resize(440, 330);
    lblAvailable = new cLabel(this);
    lblAvailable->setText(QStringLiteral("Available Fields "));
    lblAvailable->setGeometry(10, 5, 150, 18);
    lblSelected = new cLabel(this);
    lblSelected->setText(QStringLiteral("Selected Field  "));
    lblSelected->setGeometry(250, 5, 150, 18);
    Moverlists1 = new fieldmoverlist(this);
    Moverlists1->setObjectName(QStringLiteral("Moverlists1"));
    Moverlists1->setGeometry(10, 25, 420, 200);
    // An item gone from the selected list may leave it empty.
    connect(Moverlists1->lstSelected->model(), &QAbstractItemModel::rowsRemoved, this, [this] { refreshticks(); });
    chkSaveArrageInLetter = new cCheckBox(this);
    chkSaveArrageInLetter->setObjectName(QStringLiteral("chkSaveArrageInLetter"));
    chkSaveArrageInLetter->setText(QStringLiteral("Save Column Arrangement In Letter"));
    chkSaveArrageInLetter->setGeometry(10, 235, 420, 20);
    chkSaveArrageInBoth = new cCheckBox(this);
    chkSaveArrageInBoth->setObjectName(QStringLiteral("chkSaveArrageInBoth"));
    chkSaveArrageInBoth->setText(QStringLiteral("Save Column Arrangement In Letter and Letter Type (Templet)"));
    chkSaveArrageInBoth->setGeometry(10, 258, 420, 20);
    // Ticking one unticks the other.
    connect(chkSaveArrageInLetter, &QCheckBox::clicked, this, [this](bool on) {
        // Only ticking acts. Unticking leaves the other box alone, so both may be off.
        if (on) chkSaveArrageInBoth->setValue(rt::Value(0));
    });
    connect(chkSaveArrageInBoth, &QCheckBox::clicked, this, [this](bool on) {
        if (on) chkSaveArrageInLetter->setValue(rt::Value(0));
    });
    cmdOk = new cCommandButton(this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Ok")));
    cmdOk->setGeometry(260, 290, 80, 26);
    cmdCancel = new cCommandButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setText(rt::ui::MenuSystem::qtText(QStringLiteral("\\<Cancel")));
    cmdCancel->setGeometry(350, 290, 80, 26);
    connect(cmdOk, &QPushButton::clicked, this, [this] { okclick(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { release(); });
}

bool FieldSelectionForm::Init(const std::optional<QVariant>& parameter) {
    if (!cModalForm::Init(parameter)) return false;
    // Set before the mover's Init, which sets up single-item or multiple mode from this flag.
    Moverlists1->lmultiselect = true;
    Moverlists1->Init();
    if (goApp) {
        // Empty entries never reach the lists, so Ok also writes the result without them: "A", "",
        // "B" comes back as "A", "B".
        for (const QString& f : std::as_const(goApp->aAvailableFields))
            if (!f.isEmpty()) Moverlists1->lstSource->addItem(f);
        for (const QString& f : std::as_const(goApp->aSelectedFields))
            if (!f.isEmpty()) Moverlists1->lstSelected->addItem(f);
        // Cleared at the start so that the caller finds both ticks false when the dialog is left
        // without Ok.
        goApp->uparameter1 = false;
        goApp->uparameter2 = false;
    }
    // An arrangement that already has columns starts with the second box ticked; with none
    // selected, Init ticks neither.
    if (Moverlists1->lstSelected->count() > 0) chkSaveArrageInBoth->setValue(rt::Value(1));
    return true;
}

void FieldSelectionForm::refreshticks() {
    // rowsRemoved arrives after the row has gone, so the count is already the new one: taking one
    // of two items leaves 1 and keeps the ticks, taking the last leaves 0 and clears them.
    if (Moverlists1->lstSelected->count() > 0) return;
    chkSaveArrageInLetter->setValue(rt::Value(0));
    chkSaveArrageInBoth->setValue(rt::Value(0));
}

void FieldSelectionForm::okclick() {
    if (goApp) {
        // The controls are read before release() ends the form.
        goApp->aAvailableFields = itemsof(Moverlists1->lstSource);
        goApp->aSelectedFields = itemsof(Moverlists1->lstSelected);
        goApp->uparameter1 = chkSaveArrageInLetter->value().toBool();
        goApp->uparameter2 = chkSaveArrageInBoth->value().toBool();
    }
    release();
}
