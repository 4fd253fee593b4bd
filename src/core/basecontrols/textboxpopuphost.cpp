/*
 * Decides who serves the text box's popup menu: an installed host comes first, then an adapter
 * that forwards to goApp.
 */
#include "core/basecontrols/textboxpopuphost.h"

#include "core/app/capplication.h"

#include <utility>

namespace {

TextBoxPopupHost* installedHost = nullptr;

class ApplicationHost : public TextBoxPopupHost {
public:
    void textboxpopupmenu(int tnBar) override { goApp->textboxpopupmenu(tnBar); }
    std::optional<double> ncalcresult() const override { return goApp->ncalcresult; }
};

} // namespace

TextBoxPopupHost* TextBoxPopupHost::current() {
    if (installedHost) return installedHost;
    static ApplicationHost application;
    // goApp is tested on each call, so the adapter is offered only while goApp is set.
    return goApp ? &application : nullptr;
}

TextBoxPopupHost* TextBoxPopupHost::install(TextBoxPopupHost* host) {
    return std::exchange(installedHost, host);
}
