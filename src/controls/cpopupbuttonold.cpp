#include "controls/cpopupbuttonold.h"

#include "controls/csearchpopup.h"
#include "core/app/capplication.h"
#include "core/data/cselect.h"
#include "core/basecontrols/ctextbox.h"
#include "forms/cbaseform.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/sessioncontrolsources.h"

#include <QHeaderView>
#include <QTableView>

namespace {
const rt::ClassRegistration registration("controls", "cpopupbuttonold", "cCommandButton",
                                         [] { return new cpopupbuttonold; });
} // namespace

void cpopupbuttonold::Click() {
    caddwhere = form();
    if (caddwhere) showpopup();
}

int cpopupbuttonold::buttonstop(const QWidget* grid) const { return grid->height(); }

void cpopupbuttonold::styleheaders(QWidget* grid) const {
    if (auto* view = qobject_cast<QTableView*>(grid))
        view->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { color: rgb(255, 255, 255); background-color: rgb(0, 0, 128); }"));
}

bool cpopupbuttonold::searchesdisplayfield(const QString& boxClass) const {
    (void)boxClass;
    return true;
}

QString cpopupbuttonold::columnsource(const QString& column) const {
    return calias.trimmed() + QLatin1Char('.') + column.trimmed();
}

void cpopupbuttonold::AfterClose(int tnReplace) {
    if (csearchpopup* list = popup()) list->Refresh();
    QObject* box = linkedbox();
    CBaseForm* f = form();
    if (tnReplace != 1 || !box || !f ||
        rt::className(box).compare(QLatin1String("csearchtextbox"), Qt::CaseInsensitive) != 0)
        return;
    rt::ui::SessionControlSources fields(f->datasession());
    const QString display = rt::readProperty(box, QStringLiteral("cdisplayfield")).toString().trimmed();
    if (!display.isEmpty()) {
        const rt::Value shown = fields.read(display);
        if (auto* text = qobject_cast<ctextbox*>(box)) text->setValue(shown);
        else rt::writeProperty(box, QStringLiteral("Value"), shown.toVariant());
    }
    const QString bound = rt::readProperty(box, QStringLiteral("cboundfield")).toString().trimmed();
    if (!rt::readProperty(box, QStringLiteral("ldisplayonly")).toBool() && !bound.isEmpty())
        fields.write(bound, creturnvalue);
    if (auto* w = qobject_cast<QWidget*>(box)) w->setFocus(Qt::OtherFocusReason);
}

bool cpopupbuttonold::New(bool tlEditMode) {
    (void)tlEditMode; // the earlier button has no edit mode and never asks for a new record
    return cpopupbutton::New(true);
}

void cpopupbuttonold::Edit() {
    if (!leditbutton || ckeyfieldname.trimmed().isEmpty()) return;
    CBaseForm* f = form();
    if (goApp && f) {
        goApp->cKeyFieldName = ckeyfieldname.trimmed();
        goApp->cKeyFieldValue =
            rt::ui::SessionControlSources(f->datasession()).read(ckeyfieldname.trimmed()).toString();
    }
    if (!New() && goApp) {
        goApp->cKeyFieldName.clear();
        goApp->cKeyFieldValue.clear();
    }
}
