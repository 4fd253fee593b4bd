/*
 * Turns each request into a short text and answers true for any id or topic, even an empty one.
 */
#include "platform/ui/fakehelpservice.h"

namespace rt {

bool FakeHelpService::showContextId(qint64 contextId) {
    m_requests.append(QStringLiteral("id %1").arg(contextId));
    return true;
}

bool FakeHelpService::showTopic(const QString& topic) {
    m_requests.append(QStringLiteral("topic %1").arg(topic));
    return true;
}

void FakeHelpService::showContents() { m_requests.append(QStringLiteral("contents")); }

} // namespace rt
