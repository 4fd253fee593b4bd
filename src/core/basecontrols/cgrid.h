#pragma once
// cgrid: the framework's grid, a table view over a record source model (core/basecontrols/cgridmodel.h) with
// columns that the grid owns (core/basecontrols/cgridcolumn.h).
//
// Defaults: rows 17 pixels high, no record source, lmovable and lresizable true. Init() pushes
// the grid's settings down to its columns: a read-only grid makes every column read-only (even
// one defined as editable), lmovable false makes every column unmovable and lresizable false
// every column fixed in width.
//
//   cgrid grid;  grid.setColumnCount(3);  grid.column(2)->Caption = "Name";
//   grid.getcolumnnumber("name") == 2;  grid.getcolumnnumber("") == 0
//
// Cells. Every column has a cell control, a text box "Text1" when it is made; setcell() puts
// another in its place (the list forms' cells). The grid keeps the focus itself, as the run
// time's grid is the form's active control, and raises the cell controls' events: the current
// cell hears When and GotFocus when the focus comes into the grid and Valid and LostFocus when it
// leaves, every key before the grid's own handling (NoDefault swallows it) and the clicks. Moving
// to another cell while the grid has the focus: the grid's BeforeRowColChange, the old cell's
// Valid and LostFocus, the new cell's When and GotFocus, the grid's AfterRowColChange. Leaving the
// grid: the cell's Valid, the grid's Valid, the cell's and the grid's LostFocus, then
// BeforeRowColChange.
//
// A bound record source (bindrecordsource): the grid shows the cursor RecordSource names in a
// data session, read row by row as the view paints them (core/data/ccursormodel.h), one column per
// column's control source, and its current row and the cursor's record pointer are one: the user's
// move moves the pointer, and Refresh() (which every form refresh runs) shows the pointer's row as
// current again, none when the pointer is past the last row. Setting the record source empty
// detaches the grid and clears every column's control source, as the run time does.
//
//   grid.RecordSource = "v_Bugs"; grid.column(1)->ControlSource = "v_Bugs.section";
//   grid.bindrecordsource(&form->datasession());   // the rows of v_Bugs
//   user presses Ctrl+End                          // v_Bugs is on its last row
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QTableView>

class ccursormodel;
class cgridcolumn;
class cgridmodel;
namespace rt {
class Cursor;
class DataSession;
} // namespace rt

class cgrid : public QTableView, public rt::ui::ControlEventHandler {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(bool lmovable MEMBER lmovable)
    Q_PROPERTY(bool lresizable MEMBER lresizable)
    Q_PROPERTY(QString RecordSource MEMBER RecordSource)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(int RowHeight READ RowHeight WRITE setRowHeight)
    Q_PROPERTY(int ColumnCount READ ColumnCount WRITE setColumnCount)
public:
    explicit cgrid(QWidget* parent = nullptr);
    ~cgrid() override;
    virtual bool Init();
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }
    rt::ui::ControlEventAdapter& events() { return m_events; }

    // The position (from 1) of the first column whose header caption equals tcCaption, both in
    // capitals; 0 for an empty caption or when no header matches.
    Q_INVOKABLE int getcolumnnumber(const QString& tcCaption) const;

    // The rows shown; the grid does not own the model.
    void setRecordSourceModel(QAbstractItemModel* model);
    int ColumnCount() const { return int(m_columns.size()); }
    void setColumnCount(int count);
    cgridcolumn* column(int number) const; // from 1; nullptr outside the columns
    // The display position (from 1) of a column, and the column shown at a display position;
    // 0 outside the columns.
    int columnorder(int number) const;
    int columnatorder(int position) const;
    int RowHeight() const;
    void setRowHeight(int pixels);
    // Shows the columns' settings (captions, read-only, movable, resizable) again.
    void applyColumns();
    // Shows a column's header again (its caption, its bold flag).
    void refreshheader(int number);

    // The cell control of a column, and the column a cell control belongs to (0 for none).
    QWidget* cell(int number) const;
    int columnofcell(const QObject* cell) const;
    // Puts `control` in place of the column's cell control, which is destroyed; the grid owns
    // the new one. It takes the column's control source and stays hidden.
    void setcell(int number, QWidget* control);
    // The column (from 1) of the current cell; the first column while there is no current cell;
    // 0 for a grid without columns.
    int activecolumn() const;

    void bindrecordsource(rt::DataSession* session);
    void setRecordSource(const QString& alias);
    bool isbound() const { return m_session != nullptr; }
    ccursormodel* records() const { return m_records; }
    // The cursor of a bound grid's record source; nullptr when none is open under it.
    rt::Cursor* recordcursor() const;
    Q_INVOKABLE void Refresh();

    // The grid's own events (see above); the defaults do nothing.
    virtual void BeforeRowColChange(int nColIndex) { (void)nColIndex; }
    virtual void AfterRowColChange(int nColIndex) { (void)nColIndex; }

    double cversion = 1.01;
    bool lmovable = true;
    bool lresizable = true;
    QString RecordSource;
    bool ReadOnly = false;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    class Dispatch;
    rt::ui::ControlEventHandler* currentcell() const;
    // Shows the pointer's row as the current one without raising the cells' events.
    void followcursor();
    void movecursorto(int row);
    void leftgrid();

    Dispatch* m_dispatch;
    rt::ui::ControlEventAdapter m_events;
    cgridmodel* m_model;
    QList<cgridcolumn*> m_columns;
    rt::DataSession* m_session = nullptr;
    ccursormodel* m_records = nullptr;
    bool m_following = false;
    bool m_focused = false;
};
