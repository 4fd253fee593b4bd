#include "core/data/ctablebehavior.h"

#include "platform/data/cursor.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "ctablebehavior", "cdatabehavior",
                                         [] { return new ctablebehavior; });
} // namespace

void ctablebehavior::reindex() { selected().reindex(); }

void ctablebehavior::pack() { selected().pack(); }

void ctablebehavior::packmemo() { selected().packMemo(); }
