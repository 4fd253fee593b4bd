/*
 * Wraps a QTimer so that each timeout calls the virtual Timer(), with both setters applying their
 * change through restart.
 */
#include "core/app/ctimer.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("ccontrls", "ctimer", "timer", [] { return new ctimer; });
}

ctimer::ctimer(QObject* parent) : QObject(parent) {
    connect(&m_timer, &QTimer::timeout, this, [this] { Timer(); });
}

void ctimer::setInterval(int ms) {
    m_interval = ms;
    restart();
}

void ctimer::setEnabled(bool on) {
    m_enabled = on;
    restart();
}

void ctimer::restart() {
    // Starting a running QTimer begins its interval anew, so setting even an unchanged value puts
    // off the next Timer().
    if (m_enabled && m_interval > 0)
        m_timer.start(m_interval);
    else
        m_timer.stop();
}
