/*
 * Shows rows through a chain: the record source model, then m_model, which lays the columns'
 * headers and flags over it, then the view. Focus, keys and clicks arrive through the adapter at
 * Dispatch, which shares them between the current cell's control and the grid. For a bound grid,
 * currentChanged() moves the cursor's pointer after the row and followcursor() moves the row after
 * the pointer; m_following keeps the second from setting off the first. Refresh() has no effect
 * until bindrecordsource() has given the grid a session.
 */
#include "core/basecontrols/cgrid.h"

#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cgridmodel.h"
#include "core/basecontrols/ctextbox.h"
#include "core/data/ccursormodel.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

#include <QHeaderView>

namespace {
const rt::ClassRegistration registration("ccontrls", "cgrid", "grid", [] { return new cgrid; });

// Gives nullptr for a control without an adapter, which the callers take as no cell to notify.
rt::ui::ControlEventHandler* handlerOf(const QWidget* control) {
    rt::ui::ControlEventAdapter* events = rt::ui::ControlEventAdapter::of(control);
    return events ? events->handler() : nullptr;
}
} // namespace

// The events the adapter hears for the grid, handed to the current cell and to the grid.
class cgrid::Dispatch : public rt::ui::ControlEventHandler {
public:
    explicit Dispatch(cgrid& grid) : m_grid(grid) {}

    // Only the grid's answer decides whether the focus may come in; the cell's own result is not
    // used.
    bool When() override {
        if (!m_grid.When()) return false;
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->When();
        return true;
    }
    void GotFocus() override {
        // Set before the handlers run, so a cell change made inside them already raises the cell
        // events in currentChanged().
        m_grid.m_focused = true;
        m_grid.GotFocus();
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->GotFocus();
    }
    bool Valid() override {
        ControlEventHandler* cell = m_grid.currentcell();
        // A refusal by the cell ends the check, and the grid's Valid is then not asked.
        if (cell && !cell->Valid()) return false;
        return m_grid.Valid();
    }
    void LostFocus() override {
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->LostFocus();
        m_grid.LostFocus();
        m_grid.m_focused = false;
        m_grid.leftgrid();
    }
    KeyHandling KeyPress(int nKeyCode, int nShiftAltCtrl) override {
        if (ControlEventHandler* cell = m_grid.currentcell())
            if (cell->KeyPress(nKeyCode, nShiftAltCtrl) == KeyHandling::NoDefault)
                return KeyHandling::NoDefault;
        return m_grid.KeyPress(nKeyCode, nShiftAltCtrl);
    }
    void Click() override {
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->Click();
        m_grid.Click();
    }
    void DblClick() override {
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->DblClick();
        m_grid.DblClick();
    }
    void RightClick() override {
        if (ControlEventHandler* cell = m_grid.currentcell()) cell->RightClick();
        m_grid.RightClick();
    }

private:
    cgrid& m_grid;
};

// m_dispatch is declared ahead of m_events in the class, so it exists when the adapter is handed
// it.
cgrid::cgrid(QWidget* parent)
    : QTableView(parent), m_dispatch(new Dispatch(*this)), m_events(this, m_dispatch),
      m_model(new cgridmodel(this)) {
    QTableView::setModel(m_model);
    verticalHeader()->setMinimumSectionSize(1);
    setRowHeight(17);
    m_events.watch(viewport());
    m_events.setEnterMovesOn(false);
}

cgrid::~cgrid() {
    // The adapter goes with the widget's children, after the members; it must not call back.
    qDeleteAll(m_columns);
    m_columns.clear();
    delete m_dispatch;
    m_dispatch = nullptr;
}

bool cgrid::Init() {
    // The grid's settings only tighten the columns': a column already read-only stays so under a
    // grid that is not.
    for (cgridcolumn* c : m_columns) {
        if (ReadOnly) c->ReadOnly = true;
        if (!lmovable) c->Movable = false;
        if (!lresizable) c->Resizable = false;
    }
    applyColumns();
    return true;
}

int cgrid::getcolumnnumber(const QString& tcCaption) const {
    if (tcCaption.isEmpty()) return 0;
    const QString wanted = tcCaption.toUpper();
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i]->Caption.toUpper() == wanted) return i + 1;
    return 0;
}

void cgrid::setRecordSourceModel(QAbstractItemModel* model) {
    m_model->setSourceModel(model);
    applyColumns();
}

void cgrid::setColumnCount(int count) {
    while (m_columns.size() > count) {
        cgridcolumn* c = m_columns.takeLast();
        // The cell is a child of the grid, not of the column, so deleting the column alone would
        // leave it behind.
        delete c->cell.data();
        delete c;
    }
    while (m_columns.size() < count) {
        auto* c = new cgridcolumn(this);
        const int number = int(m_columns.size()) + 1;
        c->setObjectName(QStringLiteral("Column%1").arg(number));
        c->Caption = QStringLiteral("Header1");
        // Appended before setcell(), which looks the column up by number and would delete the text
        // box if it found none.
        m_columns.append(c);
        auto* text = new ctextbox;
        text->setObjectName(QStringLiteral("Text1"));
        setcell(number, text);
    }
    applyColumns();
}

cgridcolumn* cgrid::column(int number) const {
    return number >= 1 && number <= m_columns.size() ? m_columns[number - 1] : nullptr;
}

int cgrid::columnorder(int number) const {
    if (!column(number)) return 0;
    // visualIndex() counts from 0 and is -1 for a section the header does not have, which becomes
    // 0 here. Column 1 dragged behind column 3 gives 3.
    return horizontalHeader()->visualIndex(number - 1) + 1;
}

int cgrid::columnatorder(int position) const {
    if (position < 1 || position > m_columns.size()) return 0;
    const int logical = horizontalHeader()->logicalIndex(position - 1);
    return logical < 0 ? 0 : logical + 1;
}

int cgrid::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void cgrid::setRowHeight(int pixels) { verticalHeader()->setDefaultSectionSize(pixels); }

void cgrid::applyColumns() {
    // The header moves sections as a whole: dragging is allowed only while every column may move.
    bool allMovable = true;
    for (const cgridcolumn* c : m_columns) allMovable = allMovable && c->Movable;
    horizontalHeader()->setSectionsMovable(allMovable);
    for (cgridcolumn* c : m_columns)
        if (c->cell) c->cell->setProperty("ControlSource", c->ControlSource);
    // The header has sections only for the model's columns, and Qt does not accept a resize mode
    // for others. With 5 grid columns over a model of 3, only the first 3 are set.
    const int shown = m_model->columnCount();
    for (int i = 0; i < m_columns.size() && i < shown; ++i)
        horizontalHeader()->setSectionResizeMode(i, m_columns[i]->Resizable ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
    m_model->columnsChanged();
}

void cgrid::refreshheader(int number) {
    if (column(number)) m_model->headerDataChanged(Qt::Horizontal, number - 1, number - 1);
}

QWidget* cgrid::cell(int number) const {
    const cgridcolumn* c = column(number);
    return c ? c->cell.data() : nullptr;
}

int cgrid::columnofcell(const QObject* control) const {
    // The test for null matters: a null control would otherwise match the first column that has no
    // cell.
    for (int i = 0; i < m_columns.size(); ++i)
        if (control && m_columns[i]->cell == control) return i + 1;
    return 0;
}

void cgrid::setcell(int number, QWidget* control) {
    cgridcolumn* c = column(number);
    if (!c) {
        // Ownership passes with the call, so a control with no column to go to is destroyed
        // instead of leaking.
        delete control;
        return;
    }
    delete c->cell.data();
    c->cell = control;
    if (!control) return;
    // A cell is heard through the grid and never takes the focus itself.
    control->setParent(this);
    control->setFocusPolicy(Qt::NoFocus);
    control->hide();
    control->setProperty("ControlSource", c->ControlSource);
}

int cgrid::activecolumn() const {
    // Without a current cell (no rows, or the pointer past the last one) the first column's cell
    // still hears the keys, as the run time's grid keeps a column active.
    const QModelIndex current = currentIndex();
    if (current.isValid()) return current.column() + 1;
    return m_columns.isEmpty() ? 0 : 1;
}

rt::ui::ControlEventHandler* cgrid::currentcell() const {
    return handlerOf(cell(activecolumn()));
}

void cgrid::bindrecordsource(rt::DataSession* session) {
    // The session must be stored before setRecordSource(), which goes no further than the name
    // without one. Binding again reuses the same ccursormodel.
    m_session = session;
    if (!m_records) m_records = new ccursormodel(this);
    setRecordSource(RecordSource);
}

void cgrid::setRecordSource(const QString& alias) {
    RecordSource = alias.trimmed();
    if (RecordSource.isEmpty())
        for (cgridcolumn* c : m_columns) c->ControlSource.clear();
    // The name is kept for later: bindrecordsource() calls this again with it.
    if (!m_session) return;
    QStringList fields;
    for (cgridcolumn* c : m_columns) {
        fields << c->ControlSource;
        if (c->cell) c->cell->setProperty("ControlSource", c->ControlSource);
    }
    // Changing the model can change the current cell, which must not count as a user's move and
    // shift the pointer. The old flag is saved and put back, not just cleared, so that a call
    // nested in another guarded step leaves that step guarded.
    const bool following = m_following;
    m_following = true;
    m_records->setSource(m_session, RecordSource);
    m_records->setFields(fields);
    // setRecordSourceModel() applies the columns itself, so the other branch does so only when the
    // model is already in place.
    if (m_model->sourceModel() != m_records) setRecordSourceModel(m_records);
    else applyColumns();
    m_following = following;
    followcursor();
}

rt::Cursor* cgrid::recordcursor() const { return m_records ? m_records->cursor() : nullptr; }

void cgrid::Refresh() {
    if (!m_session || !m_records) return;
    const bool following = m_following;
    m_following = true;
    m_records->refresh();
    m_following = following;
    followcursor();
}

void cgrid::followcursor() {
    const rt::Cursor* c = recordcursor();
    // A missing cursor, or a pointer on no row, gives -1, which clears the current cell below.
    const int row = c && c->hasCurrentRow() ? m_records->rowOf(c->recNo()) : -1;
    const bool following = m_following;
    m_following = true;
    if (row < 0) {
        selectionModel()->clearCurrentIndex();
    } else {
        // Keeps the column the user is in. Without a current cell column() is -1, so the first
        // column, 0, is taken.
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex index = model()->index(row, column);
        if (index != currentIndex()) setCurrentIndex(index);
        scrollTo(index);
    }
    m_following = following;
}

void cgrid::movecursorto(int row) {
    rt::Cursor* c = recordcursor();
    const int recNo = m_records->recNoAt(row);
    // Nothing moves when the row has no record number of 1 or more, or when the pointer is already
    // on that record.
    if (!c || recNo < 1 || (c->hasCurrentRow() && c->recNo() == recNo)) return;
    try {
        c->go(recNo);
    } catch (const rt::Error& e) {
        // The row the pointer left could not be written: it stays there, and so does the grid.
        rt::ui::messageBox(e.message(), 48);
        followcursor();
    }
}

void cgrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // A change made by followcursor() or a reload stops here, so it neither moves the pointer nor
    // raises cell events.
    if (m_following) return;
    // The cell events need the focus; the pointer follows the row with or without it.
    const bool events = m_focused && m_dispatch;
    if (events) {
        BeforeRowColChange(current.isValid() ? current.column() + 1 : 0);
        // The selection has already moved on, so the old cell is found from previous. Controls
        // belong to columns: going from row 5 to row 6 in column 2 leaves and enters the same
        // control.
        if (ControlEventHandler* old = handlerOf(cell(previous.isValid() ? previous.column() + 1 : 0))) {
            old->Valid();
            old->LostFocus();
        }
    }
    // A move along the same row leaves the pointer alone, as the record is the same.
    if (m_session && current.isValid() && current.row() != previous.row()) movecursorto(current.row());
    if (events) {
        // Looked up after the pointer's move: if that failed, followcursor() has put the old row
        // back and this is the cell now current.
        if (ControlEventHandler* now = currentcell()) {
            now->When();
            now->GotFocus();
        }
        AfterRowColChange(activecolumn());
    }
}

void cgrid::leftgrid() { BeforeRowColChange(activecolumn()); }
