/*
 * Puts Add, Delete and Edit buttons in a container and turns their clicks into calls on a
 * one-to-many grid. A click goes to the container's handler, which asks the button for its grid by
 * resolving a path, runs the grid's three steps and then sets the focus. Nothing caches the grid,
 * so a changed cgridname counts from the next click. One container builds the buttons and the row
 * layout; the one derived from it inserts a grid into that same row.
 */
#include "controls/agridcontain.h"

#include "platform/object/classregistry.h"
#include "platform/object/objectpath.h"
#include "platform/ui/menusystem.h"
#include "platform/ui/services.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace {

const rt::ClassRegistration regGrid("controls", "a1tomanygrid", "c1tomanygrid", [] { return new a1tomanygrid; });
const rt::ClassRegistration regAdd("controls", "cmdaddgrid", "acommandbutton", [] { return new cmdaddgrid; });
const rt::ClassRegistration regDelete("controls", "cmddeletegrid", "acommandbutton",
                                      [] { return new cmddeletegrid; });
const rt::ClassRegistration regEdit("controls", "cmdeditgrid", "acommandbutton", [] { return new cmdeditgrid; });
const rt::ClassRegistration regContain("controls", "agridcontain", "ccontainer", [] { return new agridcontain; });
const rt::ClassRegistration regContainNew("controls", "agridcontainnew", "ccontainer",
                                          [] { return new agridcontainnew; });

const QString kOwnGrid = QStringLiteral("this.parent.a1ToManyGrid");

// The focus goes into the grid's first column, on the row the record source stands on.
void focusfirstcolumn(c1tomanygrid* grid) {
    // The steps before this may have changed the rows, so the grid is refreshed before its current
    // row and row count are read.
    grid->Refresh();
    grid->setFocus(Qt::OtherFocusReason);
    if (!grid->model() || grid->model()->columnCount() == 0) return;
    // Without a current cell row() is -1, which becomes row 0; in an empty grid 0 < 0 fails and no
    // cell is chosen.
    const int row = std::max(grid->currentIndex().row(), 0);
    if (row < grid->model()->rowCount()) grid->setCurrentIndex(grid->model()->index(row, 0));
}

} // namespace

a1tomanygrid::a1tomanygrid(QWidget* parent) : c1tomanygrid(parent) { setRowHeight(19); }

cmdgridbutton::cmdgridbutton(const QString& caption, QWidget* parent) : acommandbutton(parent) {
    // The captions carry a \< mark, which is not Qt's notation, so they pass through qtText first.
    setText(rt::ui::MenuSystem::qtText(caption));
}

c1tomanygrid* cmdgridbutton::grid() const {
    // A cgridname of blanks counts as empty; any other is handed on as it stands, untrimmed.
    const QString path = cgridname.trimmed().isEmpty() ? kOwnGrid : cgridname;
    const rt::ObjectPathContext context{const_cast<cmdgridbutton*>(this), window(), {}};
    // The cast yields null when the path leads to an object of another kind, so callers must test
    // the result.
    return dynamic_cast<c1tomanygrid*>(rt::resolvePath(path, context));
}

cmdaddgrid::cmdaddgrid(QWidget* parent) : cmdgridbutton(QStringLiteral("\\<Add"), parent) {}
cmddeletegrid::cmddeletegrid(QWidget* parent) : cmdgridbutton(QStringLiteral("\\<Delete"), parent) {}
cmdeditgrid::cmdeditgrid(QWidget* parent) : cmdgridbutton(QStringLiteral("\\<Edit"), parent) {}

agridcontainnew::agridcontainnew(QWidget* parent) : ccontainerwidget(parent) {
    // The buttons are the container's own members, so that "this.parent" of a button is the
    // container; only the layout puts them in a column.
    auto* column = new QVBoxLayout;
    cmdAddGrid = new cmdaddgrid(this);
    cmdAddGrid->setObjectName(QStringLiteral("cmdAddGrid"));
    cmdDeleteGrid = new cmddeletegrid(this);
    cmdDeleteGrid->setObjectName(QStringLiteral("cmdDeleteGrid"));
    Cmdeditgrid = new cmdeditgrid(this);
    Cmdeditgrid->setObjectName(QStringLiteral("Cmdeditgrid"));
    // The three buttons differ in type, so the list names their common base for the loop to
    // compile.
    for (cmdgridbutton* b : std::initializer_list<cmdgridbutton*>{cmdAddGrid, cmdDeleteGrid, Cmdeditgrid})
        column->addWidget(b);
    column->addStretch();
    // Edit keeps an empty cgridname, which grid() resolves through the same path.
    cmdAddGrid->cgridname = kOwnGrid;
    cmdDeleteGrid->cgridname = kOwnGrid;
    // The handlers are virtual, so an override in a derived container is what the click reaches.
    connect(cmdAddGrid, &QPushButton::clicked, this, &agridcontainnew::addclick);
    connect(cmdDeleteGrid, &QPushButton::clicked, this, &agridcontainnew::deleteclick);
    connect(Cmdeditgrid, &QPushButton::clicked, this, &agridcontainnew::editclick);
    // Made with this as parent, the row becomes the container's layout, which agridcontain later
    // fetches through layout() and casts to QHBoxLayout; another layout type here would break that
    // cast.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addLayout(column);
}

c1tomanygrid* agridcontainnew::gridof(const cmdgridbutton* button) const {
    c1tomanygrid* grid = button->grid();
    if (!grid) {
        // Repeats the fallback of grid() so that the message names the path that was really tried.
        const QString path = button->cgridname.trimmed().isEmpty() ? kOwnGrid : button->cgridname;
        rt::ui::messageBox(QStringLiteral("The button %1 has no grid to work on: %2 names none.")
                               .arg(button->objectName(), path),
                           48);
    }
    return grid;
}

void agridcontainnew::addclick() {
    c1tomanygrid* grid = gridof(cmdAddGrid);
    // gridof has already told the user, so the click just ends, with no hook run.
    if (!grid) return;
    grid->beforeadd();
    grid->addline();
    grid->afteradd();
    focusfirstcolumn(grid);
}

void agridcontainnew::deleteclick() {
    c1tomanygrid* grid = gridof(cmdDeleteGrid);
    if (!grid) return;
    grid->beforedelete();
    // RecordSource is read after beforedelete, so a hook that changes it decides what deleteline
    // is given.
    grid->deleteline(grid->RecordSource);
    grid->afterdelete();
    focusfirstcolumn(grid);
}

void agridcontainnew::editclick() {
    // Each button is asked for its own grid, so Edit may drive a different one from Add and
    // Delete.
    c1tomanygrid* grid = gridof(Cmdeditgrid);
    if (!grid) return;
    grid->beforeedit();
    grid->editline();
    grid->afteredit();
    focusfirstcolumn(grid);
}

agridcontain::agridcontain(QWidget* parent) : agridcontainnew(parent) {
    A1ToManyGrid = new a1tomanygrid(this);
    A1ToManyGrid->setObjectName(QStringLiteral("A1ToManyGrid"));
    A1ToManyGrid->verticalHeader()->hide(); // no record mark, no delete mark
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Position 0 puts the grid ahead of the button column, and stretch 1 gives it the spare width
    // while the buttons keep theirs.
    row->insertWidget(0, A1ToManyGrid, 1);
}
