/*
 * Runs table maintenance under a status message: the three public methods each give maintain a
 * message key and the cursor operation to run on the selected table.
 */
#include "core/data/ctablebehavior.h"

#include "core/app/cmessage.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/data/cursor.h"
#include "platform/object/classregistry.h"
#include "platform/ui/services.h"

namespace {
const rt::ClassRegistration registration("core", "ctablebehavior", "cdatabehavior",
                                         [] { return new ctablebehavior; });
} // namespace

void ctablebehavior::maintain(const char* messageKey, const std::function<void(rt::Cursor&)>& work) {
    rt::Cursor& table = selected();
    // Held in a local until the work returns or throws, so the message object is destroyed in both
    // cases. The alias is trimmed before it is added to the text.
    const std::unique_ptr<QObject> message =
        makeMessage(GetString(QString::fromLatin1(messageKey)) + table.alias().trimmed());
    if (GetMessageClass().toUpper() == QLatin1String("CMESSAGE")) rt::ui::clearWaitWindow();
    work(table);
}

void ctablebehavior::reindex() {
    maintain("REINDEXMSG_LOC", [](rt::Cursor& c) { c.reindex(); });
}

void ctablebehavior::pack() {
    maintain("PACKMSG_LOC", [](rt::Cursor& c) { c.pack(); });
}

void ctablebehavior::packmemo() {
    maintain("PACKMEMOMSG_LOC", [](rt::Cursor& c) { c.packMemo(); });
}
