#pragma once
// ctimer: the framework's timer. While Enabled and with an Interval above 0 milliseconds it
// raises Timer() every Interval; an Interval of 0 never fires.
#include <QObject>
#include <QTimer>

class ctimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(double cversion MEMBER cversion)
    Q_PROPERTY(int Interval READ Interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
public:
    explicit ctimer(QObject* parent = nullptr);
    virtual bool Init() { return true; }
    Q_INVOKABLE void release() { delete this; }
    virtual void Timer() {}

    int Interval() const { return m_interval; }
    void setInterval(int ms);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool on);

    double cversion = 1.01;

private:
    void restart();

    QTimer m_timer;
    int m_interval = 0;
    bool m_enabled = true;
};
