#pragma once
// rt::FakeHelpService: the help service's test double; it records every request in order.
//
//   rt::FakeHelpService help;
//   help.showContextId(42);
//   help.requests() == QStringList{"id 42"}     // "topic NAME" and "contents" for the others
#include "platform/ui/helpservice.h"

#include <QStringList>

namespace rt {

class FakeHelpService : public HelpService {
public:
    bool showContextId(qint64 contextId) override;
    bool showTopic(const QString& topic) override;
    void showContents() override;

    const QStringList& requests() const { return m_requests; }
    void clear() { m_requests.clear(); }

private:
    QStringList m_requests;
};

} // namespace rt
