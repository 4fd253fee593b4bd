#pragma once
// cline: the framework's line, a plain horizontal line.
#include <QFrame>

class cline : public QFrame {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
public:
    explicit cline(QWidget* parent = nullptr);
    virtual bool Init() { return true; }
    Q_INVOKABLE void release() { delete this; }

    double cversion = 1.01;
};
