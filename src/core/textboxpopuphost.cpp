/*
 * Holds one process-wide host pointer, null until install swaps one in through std::exchange.
 */
#include "core/textboxpopuphost.h"

#include <utility>

namespace {
TextBoxPopupHost* installedHost = nullptr;
}

TextBoxPopupHost* TextBoxPopupHost::current() { return installedHost; }

TextBoxPopupHost* TextBoxPopupHost::install(TextBoxPopupHost* host) {
    return std::exchange(installedHost, host);
}
