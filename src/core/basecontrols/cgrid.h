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
#include "platform/ui/focuscoordinator.h"
#include "platform/ui/controleventadapter.h"

#include <QTableView>

class cgridcolumn;
class cgridmodel;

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
    int RowHeight() const;
    void setRowHeight(int pixels);
    // Shows the columns' settings (captions, read-only, movable, resizable) again.
    void applyColumns();

    double cversion = 1.01;
    bool lmovable = true;
    bool lresizable = true;
    QString RecordSource;
    bool ReadOnly = false;

private:
    rt::ui::ControlEventAdapter m_events;
    cgridmodel* m_model;
    QList<cgridcolumn*> m_columns;
};
