/*
 * Gives the text boxes in a grid's columns one look and makes the painted cells follow it. Init
 * writes font, size and palette onto the cell control of each text column, and the delegate set in
 * the constructor reads them back whenever a cell is painted. The cell controls are thus the state
 * both halves share, and columns added after Init keep their own look until it runs again.
 */
#include "controls/agrid.h"

#include "core/basecontrols/ctextbox.h"
#include "platform/object/classregistry.h"

#include <QStyledItemDelegate>

namespace {

const rt::ClassRegistration regGrid("controls", "agrid", "cgrid", [] { return new agrid; });
const rt::ClassRegistration regPages("controls", "hpageframe", "cpageframe", [] { return new hpageframe; });

// Paints a cell with the font and the colours its column's cell control was given.
class CellLook : public QStyledItemDelegate {
public:
    explicit CellLook(cgrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Model columns count from 0 and the grid's cells from 1, so index column 0 asks for
        // cell(1).
        const QWidget* cell = m_grid->cell(index.column() + 1);
        if (!cell) return;
        // Only a font or palette set on the control itself is copied; otherwise the option keeps
        // what the base delegate put there.
        if (cell->testAttribute(Qt::WA_SetFont)) option->font = cell->font();
        if (!cell->testAttribute(Qt::WA_SetPalette)) return;
        const QPalette& look = cell->palette();
        option->palette.setColor(QPalette::Disabled, QPalette::Text, look.color(QPalette::Disabled, QPalette::Text));
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            option->palette.setColor(group, QPalette::Highlight, look.color(group, QPalette::Highlight));
            option->palette.setColor(group, QPalette::HighlightedText, look.color(group, QPalette::HighlightedText));
        }
    }

private:
    cgrid* m_grid;
};

void housinglook(ctextbox* box) {
    QFont font = box->font();
    font.setBold(true);
    box->setFont(font);
    box->setFixedHeight(19);
    box->setTextMargins(1, 1, 1, 1);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 255, 255));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, QColor(0, 0, 128));
        palette.setColor(group, QPalette::HighlightedText, QColor(255, 255, 255));
    }
    // setPalette, like setFont above, also sets the widget attribute that CellLook tests before it
    // copies anything.
    box->setPalette(palette);
}

} // namespace

agrid::agrid(QWidget* parent) : cgrid(parent) { setItemDelegate(new CellLook(this)); }

bool agrid::Init() {
    const bool done = cgrid::Init();
    for (int number = 1; number <= ColumnCount(); ++number)
        if (auto* box = qobject_cast<ctextbox*>(cell(number))) housinglook(box);
    // The look sits on the cell controls and not in the model, so the view has to be told to
    // repaint.
    viewport()->update();
    return done;
}
