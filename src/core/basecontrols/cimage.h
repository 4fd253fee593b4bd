#pragma once
// cimage: the framework's picture. Picture names the file shown (a path the program writes the
// Windows way, resolved from the current folder); an empty or missing file shows nothing.
#include "platform/ui/focuscoordinator.h"
#include <QLabel>

class cimage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
public:
    explicit cimage(QWidget* parent = nullptr) : QLabel(parent) {}
    virtual bool Init() { return true; }
    // Ends the control at once; it leaves its container.
    Q_INVOKABLE void release() { rt::ui::releaseWidget(this); }

    QString Picture() const { return m_picture; }
    void setPicture(const QString& picture);

    double cversion = 1.01;

private:
    QString m_picture;
};
