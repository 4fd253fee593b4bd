/*
 * Moves items between a source list and a selected list by buttons, double click and dragging.
 * Each such move ends in moveitem, which carries the item object across and calls left or entered
 * as it leaves or joins the selected list; refreshmoverbuttons then updates the Add button and
 * calls changed. When lmultiselect is off, mayadd() lets add, a double click or a drag bring in an
 * item only while the selected list is empty. An event filter on both lists starts the drags and
 * turns a drop into add() or remove().
 */
#include "controls/fieldmoverlist.h"

#include "core/basecontrols/ccommandbutton.h"
#include "platform/object/classregistry.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>

namespace {

const rt::ClassRegistration registration("controls", "fieldmoverlist", "ccontainer",
                                         [] { return new fieldmoverlist; });

// Marks a drag as one of a mover list. The data under it is the object name of the list where the
// drag began, not the items.
const char* const kMime = "application/x-qv-moverlist";

cCommandButton* moverbutton(QWidget* parent, const char* name, const char* caption, const char* tip,
                            std::function<void()> click) {
    auto* b = new cCommandButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    // The parent is the connection's context object, so Qt drops the connection with it and the
    // captured pointer is not used afterwards.
    QObject::connect(b, &QPushButton::clicked, parent, std::move(click));
    return b;
}

} // namespace

fieldmoverlist::fieldmoverlist(QWidget* parent) : ccontainerwidget(parent) {
    setLineWidth(0);
    lstSource = new QListWidget(this);
    lstSource->setObjectName(QStringLiteral("lstSource"));
    lstSelected = new QListWidget(this);
    lstSelected->setObjectName(QStringLiteral("lstSelected"));
    // The selected list's order is the result: its items are moved within it by dragging.
    lstSelected->setDragDropMode(QAbstractItemView::InternalMove);
    for (QListWidget* list : {lstSource, lstSelected}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Mouse and drop events reach the viewport, key presses the list itself, so both need the
        // filter.
        list->viewport()->installEventFilter(this);
        list->installEventFilter(this);
        list->setAcceptDrops(true);
        connect(list, &QListWidget::itemDoubleClicked, this, [this, list](QListWidgetItem* item) {
            if (!item) return;
            // Adding depends on mayadd(); taking an item back does not.
            if (list == lstSource && !mayadd()) return;
            moveitem(list, list->row(item), list == lstSource ? lstSelected : lstSource);
            refreshmoverbuttons();
        });
    }
    cmdAdd = moverbutton(this, "cmdAdd", ">", "Add Selected Items", [this] { add(); });
    cmdAddAll = moverbutton(this, "cmdAddAll", ">>", "Add All Items", [this] { addall(); });
    cmdRemove = moverbutton(this, "cmdRemove", "<", "Remove Selected Items", [this] { remove(); });
    cmdRemoveAll = moverbutton(this, "cmdRemoveAll", "<<", "Remove All Items", [this] { removeall(); });
    resize(400, 200);
    layoutmembers(0);
}

void fieldmoverlist::layoutmembers(int top) {
    const int h = std::max(height() - top, 60);
    // At a width of 400 the lists are (400 - 60) / 2 = 170 wide, the right one starting at 230.
    // The buttons, 40 wide, stand at 180, with 10 pixels free on either side.
    const int listWidth = (width() - 60) / 2;
    lstSource->setGeometry(0, top, listWidth, h);
    lstSelected->setGeometry(width() - listWidth, top, listWidth, h);
    int y = top + 10;
    for (cCommandButton* b : {cmdAdd, cmdAddAll, cmdRemove, cmdRemoveAll}) {
        b->setGeometry(listWidth + 10, y, 40, 24);
        y += 30;
    }
}

bool fieldmoverlist::Init() {
    // lmultiselect has to be set before Init for the selection modes and the two "All" buttons to
    // follow it; mayadd() reads it at each call.
    const auto mode = lmultiselect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    lstSource->setSelectionMode(mode);
    lstSelected->setSelectionMode(mode);
    cmdAddAll->setVisible(lmultiselect);
    cmdRemoveAll->setVisible(lmultiselect);
    refreshmoverbuttons();
    return true;
}

bool fieldmoverlist::mayadd() const { return lmultiselect || lstSelected->count() == 0; }

void fieldmoverlist::refreshmoverbuttons() {
    // With multiple choice the Add button's state is left as it is.
    if (!lmultiselect) cmdAdd->setEnabled(lstSelected->count() == 0);
    if (changed) changed();
}

void fieldmoverlist::selectall(QListWidget* list) {
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
}

void fieldmoverlist::removelistitems(const QString& tclist) {
    // Only the end of the name counts, in any case: "page.lstselected" means the selected list.
    // Every other name, an empty one too, means the source list.
    QListWidget* list = tclist.endsWith(QLatin1String("lstSelected"), Qt::CaseInsensitive) ? lstSelected : lstSource;
    while (list->count() > 0) {
        // takeItem gives up the list's ownership, so the item has to be deleted here, after left()
        // has seen it.
        QListWidgetItem* item = list->takeItem(0);
        if (list == lstSelected) left(item);
        delete item;
    }
}

// Neither this nor removelistitems calls refreshmoverbuttons. A caller that wants the Add button
// and changed to follow calls it after the last change.
void fieldmoverlist::insertlistitems(const QString& tclist, const QStringList& items) {
    QListWidget* list = tclist.endsWith(QLatin1String("lstSelected"), Qt::CaseInsensitive) ? lstSelected : lstSource;
    for (const QString& text : items) {
        auto* item = new QListWidgetItem(text);
        list->addItem(item);
        if (list == lstSelected) entered(item);
    }
}

QStringList fieldmoverlist::itemsof(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void fieldmoverlist::moveitem(QListWidget* from, int row, QListWidget* to) {
    QListWidgetItem* item = from->takeItem(row);
    // takeItem answers null for a row that does not exist, and then nothing moves. Otherwise the
    // same object goes into the other list, so data attached to it survives the move.
    if (!item) return;
    if (from == lstSelected) left(item);
    item->setSelected(false);
    to->addItem(item);
    if (to == lstSelected) entered(item);
}

void fieldmoverlist::movechosen(QListWidget* from, QListWidget* to) {
    // Drawing of the whole window is held so that a long move paints once; if it was off already,
    // it is left off for whoever turned it off.
    const bool held = !window()->updatesEnabled();
    if (!held) window()->setUpdatesEnabled(false);
    // The index advances only past an item that stays. Of A, B, C with A and B selected, A goes
    // from row 0, B moves up to row 0 and goes too, and C stays, which ends the loop.
    for (int i = 0; i < from->count();) {
        if (from->item(i)->isSelected()) moveitem(from, i, to); // the next item moved up into its place
        else ++i;
    }
    refreshmoverbuttons();
    if (!held) window()->setUpdatesEnabled(true);
}

void fieldmoverlist::add() {
    if (!mayadd()) return;
    movechosen(lstSource, lstSelected);
}

void fieldmoverlist::remove() {
    // With nothing selected the first item is taken, so a single chosen item goes back without
    // being clicked first.
    if (lstSelected->selectedItems().isEmpty() && lstSelected->count() > 0) lstSelected->item(0)->setSelected(true);
    movechosen(lstSelected, lstSource);
}

// Taking row 0 each time keeps the order: A, B, C are appended as A, B, C.
void fieldmoverlist::addall() {
    while (lstSource->count() > 0) moveitem(lstSource, 0, lstSelected);
    refreshmoverbuttons();
}

void fieldmoverlist::removeall() {
    while (lstSelected->count() > 0) moveitem(lstSelected, 0, lstSource);
    refreshmoverbuttons();
}

// Answers the list for the list itself or its viewport, and null for any other object, whose
// events eventFilter passes to the base class.
QListWidget* fieldmoverlist::listof(QObject* watched) const {
    for (QListWidget* list : {lstSource, lstSelected})
        if (watched == list || watched == list->viewport()) return list;
    return nullptr;
}

void fieldmoverlist::startdrag(QListWidget* from) {
    if (from == lstSource && !mayadd()) return;
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMime), from->objectName().toUtf8());
    auto* drag = new QDrag(from);
    drag->setMimeData(data);
    // exec() returns only when the drag has ended, and the drop has run add() or remove() by then.
    // While m_dragFrom is set, eventFilter starts no second drag. Qt deletes the QDrag itself, and
    // the mime data with it.
    m_dragFrom = from;
    drag->exec(Qt::MoveAction);
    m_dragFrom = nullptr;
}

bool fieldmoverlist::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = listof(watched);
    if (!list) return ccontainerwidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        mousex = p.x();
        mousey = p.y();
        // The press goes on to the list, which still has to select the item under the pointer.
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (!(mouse->buttons() & Qt::LeftButton) || m_dragFrom) break;
        const QPoint p = mouse->position().toPoint();
        // Either axis is enough, and the distance has to exceed dragthreshold: were it 5, a press
        // at x 10 would start a drag at 16, not at 15.
        if (std::abs(p.x() - mousex) > dragthreshold || std::abs(p.y() - mousey) > dragthreshold) {
            startdrag(list);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // A drag without this format falls through to the list's own handling.
        if (drag->mimeData()->hasFormat(QString::fromLatin1(kMime))) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QString::fromLatin1(kMime))) break;
        const QString from = QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(kMime)));
        drop->acceptProposedAction();
        if (from == list->objectName()) return true; // onto the list it came from: nothing
        // The drop carries no items; add() and remove() move whatever is selected in the list the
        // drag came from.
        if (list == lstSelected) add();
        else remove();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Question && key->modifiers() == Qt::ShiftModifier) {
            selectall(list);
            // Ending the event here keeps the list from also using the typed character for its
            // keyboard search.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ccontainerwidget::eventFilter(watched, event);
}
