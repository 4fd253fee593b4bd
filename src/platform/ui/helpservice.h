#pragma once
// rt::HelpService: the program's help, opened at a context id, a topic or the contents.
//
// showContextId() and showTopic() answer false when the index does not know the id or topic;
// the contents are shown in its place, so the user always sees help. rt::QtHelpService shows
// the HTML pages of the help folder in a help window; rt::FakeHelpService records the requests
// for tests.
//
//   service.showContextId(1578394450);        // F1 on a print button
//   service.showTopic("Summary Report");      // a page's help button without an id
//   service.showContents();                   // Help > Contents
#include <QString>

namespace rt {

class HelpService {
public:
    virtual ~HelpService() = default;
    virtual bool showContextId(qint64 contextId) = 0;
    virtual bool showTopic(const QString& topic) = 0;
    virtual void showContents() = 0;
};

// The program's help, once the application has switched it on with its help folder; null while
// it has none. Whoever installs a service keeps it alive until it is taken away (install nullptr).
HelpService* currentHelp();
void setCurrentHelp(HelpService* service);

} // namespace rt
