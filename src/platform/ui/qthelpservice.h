#pragma once
// rt::QtHelpService: the help service of the program: the pages of the help folder (the run
// tree's HELP/) in one help window, opened and raised at each request. The window belongs to the
// modal form open at the request, else to the main window: it stands in front of that window and
// works while the form is open; it opens beside that window, wholly on the screen.
//
//   rt::QtHelpService help(rt::HelpIndex::load(runDir + "/HELP"));
//   help.showTopic("Usage Rates");
#include "platform/ui/helpindex.h"
#include "platform/ui/helpservice.h"

#include <QPointer>

namespace rt {

class HelpWindow;

class QtHelpService : public HelpService {
public:
    explicit QtHelpService(HelpIndex index);
    ~QtHelpService() override;

    bool showContextId(qint64 contextId) override;
    bool showTopic(const QString& topic) override;
    void showContents() override;

    // The window, once a request has opened it.
    HelpWindow* window() const { return m_window; }

private:
    void open(const QUrl& page);

    HelpIndex m_index;
    QPointer<HelpWindow> m_window;
};

} // namespace rt
