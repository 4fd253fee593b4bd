#pragma once
// rt::ui::WebBrowser: opens a web address in the system's web browser and does not wait for it.
// rt::ui::QtWebBrowser hands it to the desktop; rt::ui::ScriptedWebBrowser records it.
//
// rt::ui::openWebAddress takes only an absolute http or https address with a host: anything
// else (a file, a mail or a program address, a relative or malformed text) is refused before a
// browser is asked, so that an address taken from a settings file can open nothing but a web
// page.
//
//   rt::ui::openWebAddress("https://www.bls.gov/cpi/");   // true: the browser was asked
//   rt::ui::openWebAddress("file:///etc/passwd");         // false: nothing opened
#include <QStringList>
#include <QUrl>

namespace rt::ui {

class WebBrowser {
public:
    virtual ~WebBrowser() = default;
    virtual bool open(const QUrl& address) = 0;
};

class QtWebBrowser : public WebBrowser {
public:
    bool open(const QUrl& address) override;
};

class ScriptedWebBrowser : public WebBrowser {
public:
    bool open(const QUrl& address) override {
        m_opened << address.toString();
        return true;
    }
    const QStringList& opened() const { return m_opened; }
    void forget() { m_opened.clear(); }

private:
    QStringList m_opened;
};

// The address as the browser would get it; an empty QUrl when it is not a web address.
QUrl webAddress(const QString& text);

} // namespace rt::ui
