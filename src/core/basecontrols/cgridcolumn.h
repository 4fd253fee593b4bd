#pragma once
// cgridcolumn: one column of a cgrid: its header caption, the field it shows (control source),
// whether it may be edited, moved and resized, and its cell control. The grid names its columns
// Column1, Column2, ... in their order; a column's number is that order, wherever the user has
// dragged it (its display position is the grid's columnorder()).
//
// The cell control is the control that stands for the column's current cell: a control of the
// run time's kind (a text box "Text1" unless the grid's owner puts another there), hidden, whose
// events the grid raises while that cell is the current one (see cgrid). The header's bold flag
// is what a cell turns on while it has the focus.
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

class cgridcolumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(bool Movable MEMBER Movable)
    Q_PROPERTY(bool Resizable MEMBER Resizable)
    Q_PROPERTY(bool HeaderBold MEMBER HeaderBold)
    Q_PROPERTY(QString InputMask MEMBER InputMask)
public:
    explicit cgridcolumn(QObject* parent = nullptr) : QObject(parent) {}

    QString Caption;   // the caption of the column's header
    QString ControlSource;
    bool ReadOnly = false;
    bool Movable = true;
    bool Resizable = true;
    bool HeaderBold = false;
    QString InputMask; // the mask a search over the column types with
    // The column's cell control (owned by the grid); null when the column has none.
    QPointer<QWidget> cell;
};
