#pragma once
// cimage: the framework's picture. Picture names the file shown (a path the program writes the
// Windows way, resolved from the current folder); an empty or missing file shows nothing.
#include <QLabel>

class cimage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(QString Picture READ Picture WRITE setPicture)
public:
    explicit cimage(QWidget* parent = nullptr) : QLabel(parent) {}
    virtual bool Init() { return true; }
    Q_INVOKABLE void release() { delete this; }

    QString Picture() const { return m_picture; }
    void setPicture(const QString& picture);

    double cversion = 1.01;

private:
    QString m_picture;
};
