/*
 * Starts the thread only under a QGuiApplication, which the font database needs; otherwise there
 * is nothing to wait for.
 */
#include "platform/ui/fontwarmup.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace rt::ui {

FontWarmUp::FontWarmUp() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_thread = std::thread([] { QFontDatabase::families(); });
}

FontWarmUp::~FontWarmUp() {
    // Destroying a std::thread that is still joinable would terminate the program.
    if (m_thread.joinable()) m_thread.join();
}

} // namespace rt::ui
