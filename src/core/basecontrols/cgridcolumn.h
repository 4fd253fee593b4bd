#pragma once
// cgridcolumn: one column of a cgrid: its header caption, the field it shows (control source),
// and whether it may be edited, moved and resized. The grid names its columns Column1, Column2,
// ... in their order; a column's position is that order, wherever the user has dragged it.
#include <QObject>
#include <QString>

class cgridcolumn : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(QString ControlSource MEMBER ControlSource)
    Q_PROPERTY(bool ReadOnly MEMBER ReadOnly)
    Q_PROPERTY(bool Movable MEMBER Movable)
    Q_PROPERTY(bool Resizable MEMBER Resizable)
public:
    explicit cgridcolumn(QObject* parent = nullptr) : QObject(parent) {}

    QString Caption;   // the caption of the column's header
    QString ControlSource;
    bool ReadOnly = false;
    bool Movable = true;
    bool Resizable = true;
};
