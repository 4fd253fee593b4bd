// Web addresses reach the browser only when they are http or https addresses with a host.
#include "platform/ui/scriptedui.h"
#include "platform/ui/services.h"

#include <gtest/gtest.h>

TEST(WebBrowser, OnlyHttpAndHttpsAddressesAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"https://www.bls.gov/cpi/data.htm", true},
        {"http://apps.bea.gov/iTable/?reqid=19&step=2", true},
        {"  HTTPS://example.org/x  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/data", false},
        {"www.bls.gov", false},
        {"http://", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Built anew for each case, so that opened() starts empty and its size speaks for this
        // address alone.
        rt::ui::ScriptedUi ui;
        EXPECT_EQ(rt::ui::openWebAddress(QString::fromLatin1(c.address)), c.opened);
        EXPECT_EQ(ui.web.opened().size(), c.opened ? 1 : 0);
        // The browser is handed the address without its outer blanks.
        if (c.opened) EXPECT_EQ(ui.web.opened().first(), QString::fromLatin1(c.address).trimmed());
    }
}
