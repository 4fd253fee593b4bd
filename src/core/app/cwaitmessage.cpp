/*
 * Shows a text in the wait window from construction on and clears the window at destruction.
 */
#include "core/app/cwaitmessage.h"

#include "platform/ui/services.h"

cwaitmessage::cwaitmessage(const QString& text, QObject* parent) : ccustom(parent) { show(text); }

cwaitmessage::~cwaitmessage() { rt::ui::clearWaitWindow(); }

void cwaitmessage::show(const QString& text) { rt::ui::waitWindow(text, {.noWait = true}); }
