#include "core/basecontrols/cgrid.h"

#include "core/basecontrols/cgridcolumn.h"
#include "core/basecontrols/cgridmodel.h"
#include "platform/object/classregistry.h"

#include <QHeaderView>

namespace {
const rt::ClassRegistration registration("ccontrls", "cgrid", "grid", [] { return new cgrid; });
}

cgrid::cgrid(QWidget* parent) : QTableView(parent), m_events(this, this), m_model(new cgridmodel(this)) {
    QTableView::setModel(m_model);
    verticalHeader()->setMinimumSectionSize(1);
    setRowHeight(17);
    m_events.watch(viewport());
    m_events.setEnterMovesOn(false);
}

bool cgrid::Init() {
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
    while (m_columns.size() > count) delete m_columns.takeLast();
    while (m_columns.size() < count) {
        auto* c = new cgridcolumn(this);
        const int number = int(m_columns.size()) + 1;
        c->setObjectName(QStringLiteral("Column%1").arg(number));
        c->Caption = QStringLiteral("Header1");
        m_columns.append(c);
    }
    applyColumns();
}

cgridcolumn* cgrid::column(int number) const {
    return number >= 1 && number <= m_columns.size() ? m_columns[number - 1] : nullptr;
}

int cgrid::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

void cgrid::setRowHeight(int pixels) { verticalHeader()->setDefaultSectionSize(pixels); }

void cgrid::applyColumns() {
    // The header moves sections as a whole: dragging is allowed only while every column may move.
    bool allMovable = true;
    for (const cgridcolumn* c : m_columns) allMovable = allMovable && c->Movable;
    horizontalHeader()->setSectionsMovable(allMovable);
    const int shown = m_model->columnCount();
    for (int i = 0; i < m_columns.size() && i < shown; ++i)
        horizontalHeader()->setSectionResizeMode(i, m_columns[i]->Resizable ? QHeaderView::Interactive
                                                                            : QHeaderView::Fixed);
    m_model->columnsChanged();
}
