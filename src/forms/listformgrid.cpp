/*
 * Sets up a read-only grid that selects whole rows and tells a row change inside it from one
 * caused by leaving. When and Valid write a flag owned by the form, and BeforeRowColChange reads
 * it to decide whether the form forgets its row.
 */
#include "forms/listformgrid.h"

#include "core/basecontrols/cgridcolumn.h"
#include "platform/error.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <QHeaderView>

#include <memory>

void uselistcell(cgrid& grid, int nColIndex, const QString& cellclass) {
    rt::ClassRegistry& classes = rt::ClassRegistry::instance();
    QWidget* cell = grid.cell(nColIndex);
    if (!cell || !classes.isA(rt::className(cell), cellclass)) {
        try {
            std::unique_ptr<QObject> made = classes.create(cellclass);
            if (auto* w = qobject_cast<QWidget*>(made.get())) {
                // Given up only once the cast has succeeded; an object that is no widget is still
                // destroyed by the unique_ptr.
                made.release();
                w->setObjectName(QStringLiteral("ListText"));
                grid.setcell(nColIndex, w);
            }
        } catch (const rt::Error&) {
            // Without the controls library the column keeps its text box.
        }
    }
    grid.column(nColIndex)->ReadOnly = true;
}

// The flag is kept by reference and must outlive the grid; forgetrow must not be empty, as it is
// called unchecked.
listformgrid::listformgrid(QWidget* parent, bool& abouttoleave, std::function<void()> forgetrow)
    : cgrid(parent), m_abouttoleave(abouttoleave), m_forgetrow(std::move(forgetrow)) {
    ReadOnly = true;
    verticalHeader()->hide(); // no record mark, no delete mark
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

bool listformgrid::When() {
    m_abouttoleave = false;
    return true;
}

bool listformgrid::Valid() {
    m_abouttoleave = true;
    return true;
}

void listformgrid::BeforeRowColChange(int) {
    if (!m_abouttoleave) m_forgetrow();
}
