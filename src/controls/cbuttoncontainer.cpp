/*
 * Shows one access right as a tile and toggles it on a click. Clicks on the mark and caption are
 * turned into clicks of cmdButton, so every mouse click reaches Click by one path. Click selects
 * the view that lmaintoolbar chooses, flips flag and mark, and then either writes laccess itself
 * or leaves the menu row to the form's list. refreshvalues loads a tile and shows it, without
 * writing to the view.
 */
#include "controls/cbuttoncontainer.h"

#include "core/app/picturefile.h"
#include "core/basecontrols/ccommandbutton.h"
#include "core/basecontrols/cimage.h"
#include "core/basecontrols/clabel.h"
#include "core/basecontrols/clistbox.h"
#include "core/data/cselect.h"
#include "forms/formcall.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
const rt::ClassRegistration registration("controls", "cbuttoncontainer", "container",
                                         [] { return new cbuttoncontainer; });
} // namespace

cbuttoncontainer::cbuttoncontainer(QWidget* parent) : ccontainerwidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    cmdButton = new cCommandButton(this);
    cmdButton->setObjectName(QStringLiteral("cmdButton"));
    cmdButton->setFocusPolicy(Qt::NoFocus);
    cmdButton->setFixedSize(40, 34);
    imgbutton = new cimage(this);
    imgbutton->setObjectName(QStringLiteral("imgbutton"));
    lblButton = new cLabel(this);
    lblButton->setObjectName(QStringLiteral("lblButton"));
    lblButton->setText(QStringLiteral("Transfer Archive"));
    lblButton->setAlignment(Qt::AlignHCenter);
    layout->addWidget(cmdButton, 0, Qt::AlignHCenter);
    layout->addWidget(imgbutton, 0, Qt::AlignHCenter);
    layout->addWidget(lblButton, 0, Qt::AlignHCenter);
    imgbutton->installEventFilter(this);
    lblButton->installEventFilter(this);
    connect(cmdButton, &QPushButton::clicked, this, &cbuttoncontainer::Click);
    hide();
}

bool cbuttoncontainer::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == imgbutton || watched == lblButton) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // click() does nothing on a disabled button, so disabling cmdButton turns off the whole
        // tile. The event ends here.
        cmdButton->click();
        return true;
    }
    return ccontainerwidget::eventFilter(watched, event);
}

void cbuttoncontainer::setmark(bool tlAccess) {
    const QString property = tlAccess ? QStringLiteral("cyesbitmap") : QStringLiteral("cnobitmap");
    // A property the form does not have comes back invalid, and the tile's own picture name is
    // used instead.
    const QVariant named = window() ? window()->property(property.toLatin1().constData()) : QVariant();
    m_mark = pictureFile(named.isValid() ? named.toString() : (tlAccess ? cyesbitmap : cnobitmap));
    imgbutton->setPicture(m_mark);
}

void cbuttoncontainer::refreshvalues(const QString& tcBitmap, const QString& tcToolTip, bool tlAccess,
                                     int tnRecordNo) {
    cmdButton->setPicture(tcBitmap);
    cmdButton->setToolTip(tcToolTip.trimmed());
    lblButton->setText(tcToolTip.trimmed());
    nrecno = tnRecordNo;
    setmark(tlAccess);
    lselected = tlAccess;
    show();
}

void cbuttoncontainer::Click() {
    QWidget* form = window();
    rt::DataSession& session = datasessionof(form);
    const QString alias = lmaintoolbar ? QStringLiteral("v_menu") : QStringLiteral("v_formdetail");
    // Leaves before the flag is flipped, so the mark does not change when the view is not open.
    if (!session.cursor(alias)) return;
    CSelect guard(&session);
    guard.Init(alias);
    lselected = !lselected;
    setmark(lselected);
    rt::Cursor& c = session.selected();
    if (!lmaintoolbar) {
        // With a record number out of range, such as the initial 0, the mark has changed but no
        // row is written.
        if (nrecno >= 1 && nrecno <= c.recCount()) {
            c.go(nrecno);
            c.setValue(QStringLiteral("laccess"), rt::Value(lselected));
        }
        return;
    }
    togglemenurow();
}

void cbuttoncontainer::togglemenurow() {
    QWidget* form = window();
    // Relies on Click having selected v_menu; the guard there is still alive during this call.
    rt::Cursor& menu = datasessionof(form).selected();
    bool ok = false;
    // Skips the seven letters of "cntMenu": cntMenu12 gives 12. A name without a number after them
    // ends the method.
    const int number = objectName().mid(7).toInt(&ok);
    if (!ok) return;
    const int button = menu.fieldIndex(QStringLiteral("nbtnno"));
    const QList<int> rows = menu.visibleRecNos();
    for (int i = 0; i < rows.size(); ++i) {
        if (int(menu.valueAt(rows[i], button).toDouble()) != number) continue;
        const QString formid = menu.valueAt(rows[i], menu.fieldIndex(QStringLiteral("cformcid"))).toString();
        if (auto* list = form->findChild<clistbox*>(QStringLiteral("lstMenu"))) {
            // i is a position among the visible rows, not a record number, so lstMenu must list
            // the same rows in the same order.
            list->setCurrentRow(i);
            list->DblClick();
        }
        // Called by name, so the form's class need not be known here. formid was read before the
        // double-click, so nothing that does to the menu cursor can change which form is shown.
        QMetaObject::invokeMethod(form, "showformcaption", Q_ARG(QString, formid));
        return;
    }
}
