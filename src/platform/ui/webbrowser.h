#pragma once
// rt::ui::WebBrowser: opens a web address in the system's web browser.
//
// Only http and https addresses are opened: openWebAddress refuses any other address (a file,
// a program's own scheme, a text that is no address) before it reaches the browser, so that an
// address read from the settings can never start anything else. rt::ui::QtWebBrowser opens the
// address; rt::ui::ScriptedWebBrowser records it for the tests.
//
//   rt::ui::openWebAddress("https://www.bls.gov/cpi/data.htm");   // true: the browser has it
//   rt::ui::openWebAddress("file:///etc/passwd");                  // false: nothing opened
#include <QString>
#include <QStringList>

namespace rt::ui {

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual bool open(const QString& address) = 0;
};

class QtWebBrowser : public WebBrowser {
public:
    bool open(const QString& address) override;
};

class ScriptedWebBrowser : public WebBrowser {
public:
    bool open(const QString& address) override {
        m_opened << address;
        return true;
    }
    const QStringList& opened() const { return m_opened; }
    void forget() { m_opened.clear(); }

private:
    QStringList m_opened;
};

// Whether the text is an http or https address with a host.
bool isWebAddress(const QString& address);

} // namespace rt::ui
