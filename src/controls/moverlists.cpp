/*
 * Moves items between an available list and a selected one by button, double click or drag, and
 * keeps a sort direction on the items of an order list. Each transfer between the lists ends in
 * moveitem, which calls entered or left before the item joins its new list; there the order mover
 * gives or clears the direction. Filling a list from strings and shifting a row by its mover bar
 * bypass these two hooks. Fills and drops find their list by object name. The constructor builds
 * the controls, and Init then applies lmultiselect.
 */
#include "controls/moverlists.h"

#include "controls/aselectedobjcursor.h"
#include "controls/housingcontrols.h"
#include "core/app/picturefile.h"
#include "core/basecontrols/clistbox.h"
#include "core/basecontrols/coptiongroup.h"
#include "platform/object/classregistry.h"

#include <QApplication>
#include <QDrag>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration regField("controls", "fieldmoverlist", "ccontainer",
                                     [] { return new fieldmoverlist; });
const rt::ClassRegistration regOrder("controls", "ordermoverlist", "ccontainer",
                                     [] { return new ordermoverlist; });

// Marks the drags begun by startdrag; the data is the object name of the list dragged from.
// eventFilter leaves drags without this format to the base class.
const char* const kMime = "application/x-qv-moverlist";
// Item data holding the path of the direction picture. isdescending reads the direction from here,
// since an icon does not tell its file.
constexpr int kPictureRole = Qt::UserRole + 1;
// The leading space keeps a field named cDESC from being read as descending.
const QString kDescending = QStringLiteral(" DESC");

acommandbutton* moverbutton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = new acommandbutton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    // In a dialog a push button is otherwise an auto-default one, and Enter could move items.
    b->setAutoDefault(false);
    return b;
}

clistbox* moverlist(QWidget* parent, const char* name) {
    auto* l = new clistbox(parent);
    // The fill methods and the drop find the list by this name, so it has to stay the one they are
    // given.
    l->setObjectName(QString::fromLatin1(name));
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setAcceptDrops(true);
    l->viewport()->setAcceptDrops(true);
    return l;
}

// The file name of a picture path: what follows its last backslash.
QString filenameof(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

} // namespace

// The lists and buttons take row 1 of the grid; ordermoverlist relies on the other rows being free
// for its labels and options. The buttons call virtual methods, so an override also answers the
// clicks.
fieldmoverlist::fieldmoverlist(QWidget* parent) : ccontainerwidget(parent) {
    lstSource = moverlist(this, "lstSource");
    lstSelected = moverlist(this, "lstSelected");
    cmdAdd = moverbutton(this, "cmdAdd", ">", "Add Selected Items");
    cmdAddAll = moverbutton(this, "cmdAddAll", ">>", "Add All Items");
    cmdRemove = moverbutton(this, "cmdRemove", "<", "Remove Selected Items");
    cmdRemoveAll = moverbutton(this, "cmdRemoveAll", "<<", "Remove All Items");
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    for (QWidget* b : {cmdAdd, cmdAddAll, cmdRemove, cmdRemoveAll}) buttons->addWidget(b);
    buttons->addStretch();
    grid->addWidget(lstSource, 1, 0);
    grid->addLayout(buttons, 1, 1);
    grid->addWidget(lstSelected, 1, 2);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { addclick(); });
    connect(cmdAddAll, &QPushButton::clicked, this, [this] { addallclick(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { removeclick(); });
    connect(cmdRemoveAll, &QPushButton::clicked, this, [this] { removeallclick(); });
    // Both the list and its viewport are watched: keys and focus reach the list, mouse and drop
    // events its viewport.
    for (QListWidget* l : {static_cast<QListWidget*>(lstSource), static_cast<QListWidget*>(lstSelected)}) {
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        connect(l, &QListWidget::itemDoubleClicked, this, [this, l](QListWidgetItem* item) {
            if (!item) return;
            // A double click does not pass through addclick, so the single-item limit has to be
            // checked here too.
            if (l == lstSource && !sourcegives()) return;
            moveitem(item, l == lstSource ? lstSelected : lstSource);
            refreshmoverbuttons();
        });
    }
    resize(360, 160);
}

bool fieldmoverlist::Init() {
    const auto mode = lmultiselect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    lstSource->setSelectionMode(mode);
    lstSelected->setSelectionMode(mode);
    cmdAddAll->setVisible(lmultiselect);
    cmdRemoveAll->setVisible(lmultiselect);
    const QPixmap cursor(pictureFile(candropicon));
    // Without the picture the lists keep their normal pointer.
    if (!cursor.isNull())
        for (QListWidget* l : {static_cast<QListWidget*>(lstSource), static_cast<QListWidget*>(lstSelected)})
            l->viewport()->setCursor(QCursor(cursor));
    refreshmoverbuttons();
    return true;
}

// Asked before an item leaves lstSource by Add, double click or drag. In single-item mode the
// answer is yes only while lstSelected is empty.
bool fieldmoverlist::sourcegives() const { return lmultiselect || lstSelected->count() == 0; }

void fieldmoverlist::refreshmoverbuttons() {
    if (!lmultiselect) cmdAdd->setEnabled(lstSelected->count() == 0);
}

void fieldmoverlist::selectall(QListWidget* list) {
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setSelected(true);
}

void fieldmoverlist::removelistitems(const QString& list) {
    // Takes what follows the last dot: "This.lstSource" gives "lstSource", and a bare name stays
    // as it is. A name that matches no list changes nothing.
    const QString name = list.section(QLatin1Char('.'), -1).trimmed();
    if (auto* l = findChild<QListWidget*>(name)) l->clear();
}

// Appends the strings as new items without calling entered, so a caller that needs directions sets
// them afterwards, as fillselectedlist does.
void fieldmoverlist::insertlistitems(const QString& list, const QStringList& items) {
    const QString name = list.section(QLatin1Char('.'), -1).trimmed();
    if (auto* l = findChild<QListWidget*>(name)) l->addItems(items);
}

void fieldmoverlist::moveitem(QListWidgetItem* item, QListWidget* to) {
    QListWidget* from = item->listWidget();
    // takeItem detaches the item without deleting it; until addItem below hands it to the other
    // list, no list owns it.
    QListWidgetItem* moved = from->takeItem(from->row(item));
    moved->setSelected(false);
    // The hook runs while the item is in neither list, so it may change the item's data but must
    // not ask for its row.
    if (to == lstSelected) entered(moved);
    else left(moved);
    to->addItem(moved);
}

void fieldmoverlist::moveselected(QListWidget* from, QListWidget* to) {
    // One repaint for the whole move.
    setUpdatesEnabled(false);
    // The index advances only past items that stay, because a taken row is filled by the next one.
    // With rows 1 and 2 selected, row 1 goes, the old row 2 becomes row 1 and is tested next.
    for (int i = 0; i < from->count();) {
        QListWidgetItem* item = from->item(i);
        if (item->isSelected()) moveitem(item, to);
        else ++i;
    }
    refreshmoverbuttons();
    setUpdatesEnabled(true);
}

void fieldmoverlist::addclick() {
    if (!sourcegives()) return;
    if (!lmultiselect) {
        // One item at most: the first selected one.
        for (int i = 0; i < lstSource->count(); ++i)
            if (lstSource->item(i)->isSelected()) {
                // The row numbers have changed after this, so the loop ends here.
                moveitem(lstSource->item(i), lstSelected);
                break;
            }
        refreshmoverbuttons();
        return;
    }
    moveselected(lstSource, lstSelected);
}

void fieldmoverlist::removeclick() {
    // Gives moveselected something to move when nothing is selected. A drop on lstSource comes
    // through here as well.
    if (lstSelected->selectedItems().isEmpty() && lstSelected->count() > 0) lstSelected->item(0)->setSelected(true);
    moveselected(lstSelected, lstSource);
}

void fieldmoverlist::addallclick() {
    if (!lmultiselect) return;
    while (lstSource->count() > 0) moveitem(lstSource->item(0), lstSelected);
    refreshmoverbuttons();
}

void fieldmoverlist::removeallclick() {
    if (!lmultiselect) return;
    while (lstSelected->count() > 0) moveitem(lstSelected->item(0), lstSource);
    refreshmoverbuttons();
}

// A drop runs the same methods as the buttons, so it moves all selected items rather than just the
// one under the pointer, and the single-item limit holds for it too.
void fieldmoverlist::dropon(QListWidget* target, QListWidget* source) {
    if (!target || target == source) return;
    if (target == lstSelected) addclick();
    else if (target == lstSource) removeclick();
}

bool fieldmoverlist::beyondthreshold(const QPoint& pos) const {
    // Either direction is enough, and the distance must exceed the threshold: pressed at x 20 with
    // a threshold of 8, x 28 starts nothing and x 29 does.
    return std::abs(pos.x() - mousex) > dragthreshold || std::abs(pos.y() - mousey) > dragthreshold;
}

QListWidget* fieldmoverlist::listof(const QObject* watched) const {
    for (QListWidget* l : {static_cast<QListWidget*>(lstSource), static_cast<QListWidget*>(lstSelected)})
        if (watched == l || watched == l->viewport()) return l;
    return nullptr;
}

void fieldmoverlist::startdrag(QListWidget* list) {
    auto* drag = new QDrag(list);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMime), list->objectName().toUtf8());
    drag->setMimeData(data);
    // exec returns only when the drag is over. The Drop event has moved the items by then, so the
    // result is not needed and nothing is removed here.
    drag->exec(Qt::MoveAction);
}

// Returning true keeps an event from the list; a break lets the list handle it as usual, so an
// ordinary press still selects.
bool fieldmoverlist::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = listof(watched);
    if (!list) return ccontainerwidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        commsetcursor(list);
        break;
    case QEvent::MouseButtonPress: {
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        mousex = p.x();
        mousey = p.y();
        m_barrow = -1;
        // A press on the bar is kept from the list, so it changes no selection and starts no drag;
        // the move is done on release.
        if (list == lstSelected && watched == list->viewport() && p.x() < kMoverBarWidth)
            if (QListWidgetItem* item = list->itemAt(p)) {
                m_barrow = list->row(item);
                return true;
            }
        break;
    }
    case QEvent::MouseButtonRelease: {
        if (m_barrow < 0) break;
        const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Looks at a fixed x, so only the height of the pointer counts, even if it has drifted
        // sideways off the bar.
        QListWidgetItem* over = list->itemAt(QPoint(kMoverBarWidth, p.y()));
        // Where no item lies, above the list means the first row and elsewhere the last.
        const int to = over ? list->row(over) : (p.y() < 0 ? 0 : list->count() - 1);
        // The item is taken out before it is inserted, and the target row still fits. In A B C D,
        // dragging A to row 2 leaves B C D and inserts at 2, giving B C A D. It is the same item,
        // so it keeps its direction.
        if (to != m_barrow) list->insertItem(to, list->takeItem(m_barrow));
        list->setCurrentRow(to);
        m_barrow = -1;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_barrow >= 0) return true; // a mover bar moves its item within the list
        if (!(mouse->buttons() & Qt::LeftButton) || !beyondthreshold(mouse->position().toPoint())) break;
        if (list == lstSource && !sourcegives()) return true;
        startdrag(list);
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (!drag->mimeData()->hasFormat(QString::fromLatin1(kMime))) break;
        // Qt sends a Drop only to a widget that has accepted the drag before.
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QString::fromLatin1(kMime))) break;
        const QString from = QString::fromUtf8(drop->mimeData()->data(QString::fromLatin1(kMime)));
        dropon(list, findChild<QListWidget*>(from));
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->text() == QLatin1String("?") && key->modifiers() == Qt::ShiftModifier) {
            selectall(list);
            return true;
        }
        break;
    }
    default:
        break;
    }
    return ccontainerwidget::eventFilter(watched, event);
}

ordermoverlist::ordermoverlist(QWidget* parent) : fieldmoverlist(parent) {
    // Items coming back are put in at their sorted place, not at the end.
    lstSource->setSortingEnabled(true);
    opgOrderOptions = new coptiongroup(this);
    opgOrderOptions->setObjectName(QStringLiteral("opgOrderOptions"));
    opgOrderOptions->setButtonCount(2);
    opgOrderOptions->button(1)->setText(QStringLiteral("Ascending"));
    opgOrderOptions->button(2)->setText(QStringLiteral("Descending"));
    opgOrderOptions->setValue(rt::Value(1));
    // Relies on the base constructor having set a QGridLayout.
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel(QStringLiteral("Available Orders"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Selected Orders"), this), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Order Options"), this), 2, 2);
    grid->addWidget(opgOrderOptions, 3, 2);
    for (int n = 1; n <= 2; ++n)
        connect(opgOrderOptions->button(n), &QRadioButton::clicked, this, [this, n] {
            // The button's click comes before the group takes its number.
            opgOrderOptions->setValue(rt::Value(n));
            optionchosen();
        });
}

// Stores the path for isdescending and shows the picture; the two must change together.
void ordermoverlist::setdirection(QListWidgetItem* item, bool descending) const {
    const QString picture = descending ? cdescendingorderpicture : cascendingorderpicture;
    item->setData(kPictureRole, picture);
    item->setIcon(QIcon(pictureFile(picture)));
}

bool ordermoverlist::isdescending(int row) const {
    const QListWidgetItem* item = lstSelected->item(row);
    if (!item) return false;
    // Compares file names only, ignoring case, so the folder may differ. An item without a picture
    // counts as ascending, as does a row that does not exist.
    return item->data(kPictureRole).toString().endsWith(filenameof(cdescendingorderpicture), Qt::CaseInsensitive);
}

// The direction comes from the option set now; an item that was sent back and returns does not
// recover its former one.
void ordermoverlist::entered(QListWidgetItem* item) {
    setdirection(item, int(opgOrderOptions->value().toDouble()) == 2);
}

void ordermoverlist::left(QListWidgetItem* item) {
    item->setData(kPictureRole, QVariant());
    item->setIcon(QIcon());
}

void ordermoverlist::optionchosen() {
    const bool descending = int(opgOrderOptions->value().toDouble()) == 2;
    for (QListWidgetItem* item : lstSelected->selectedItems()) setdirection(item, descending);
}

void ordermoverlist::fillsourcelist(const QStringList& fields) {
    removelistitems(QStringLiteral("This.lstSource"));
    insertlistitems(QStringLiteral("This.lstSource"), fields);
}

void ordermoverlist::fillselectedlist(const QStringList& fields, const QList<bool>& descending) {
    removelistitems(QStringLiteral("This.lstSelected"));
    insertlistitems(QStringLiteral("This.lstSelected"), fields);
    // Needed because the fill skips entered. A flag missing from a short list reads as false, that
    // is ascending.
    for (int i = 0; i < lstSelected->count(); ++i) setdirection(lstSelected->item(i), descending.value(i));
}

void ordermoverlist::getselectedlist(QStringList& fields, QList<bool>& descending) const {
    fields.clear();
    descending.clear();
    for (int i = 0; i < lstSelected->count(); ++i) {
        fields << lstSelected->item(i)->text();
        descending << isdescending(i);
    }
}

// Blank entries are dropped. "czip, nrent desc ," becomes the fields czip and nrent with the flags
// false and true, and getselectedorders then gives "czip,nrent DESC".
void ordermoverlist::setselectedorders(const QString& order, const QStringList& allfields) {
    QStringList entries;
    for (const QString& e : order.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!e.trimmed().isEmpty()) entries << e.trimmed();
    QList<bool> descending;
    // Has to come before the removal below: "nrent desc" would not match the field nrent and would
    // leave it in both lists.
    splitorderfieldsoptions(entries, descending);
    QStringList available = allfields;
    // The match is exact, including case. A field that allfields lacks is still shown as selected.
    for (const QString& e : std::as_const(entries)) available.removeOne(e);
    fillsourcelist(available);
    fillselectedlist(entries, descending);
}

QString ordermoverlist::getselectedorders() const {
    QStringList entries;
    QList<bool> descending;
    getselectedlist(entries, descending);
    adddescendingclause(entries, descending);
    return entries.join(QLatin1Char(','));
}

// Expects trimmed entries, as a space after DESC would hide the clause. The second trim removes
// extra spaces before it.
void splitorderfieldsoptions(QStringList& entries, QList<bool>& descending) {
    descending.clear();
    for (QString& e : entries) {
        const bool desc = e.endsWith(kDescending, Qt::CaseInsensitive);
        if (desc) e.chop(kDescending.size());
        e = e.trimmed();
        descending << desc;
    }
}

// The flags go by position; an entry without one stays ascending.
void adddescendingclause(QStringList& entries, const QList<bool>& descending) {
    for (int i = 0; i < entries.size(); ++i)
        if (descending.value(i)) entries[i] += kDescending;
}
