/*
 * Switches the selected work area for the lifetime of an object: Init checks the alias before
 * changing anything, and the destructor switches back.
 */
#include "core/data/cselect.h"

#include "core/strings/messages.h"
#include "core/strings/stringtables.h"
#include "platform/data/datasession.h"

CSelect::CSelect(rt::DataSession* session, QObject* parent)
    : ccustom(parent), m_session(session ? *session : rt::DataSession::current()) {}

CSelect::~CSelect() {
    // Without a successful Init no area was kept, so there is none to restore.
    if (m_active) m_session.select(noldarea);
}

bool CSelect::Init(const QString& alias) {
    const QString name = alias.trimmed();
    if (!name.isEmpty() && m_session.areaOf(name) == 0) {
        ErrorMsg(GetString(QStringLiteral("CSELECTBADALIAS_LOC")));
        return false;
    }
    noldarea = m_session.selectedArea();
    if (!name.isEmpty()) m_session.select(name);
    m_active = true;
    return true;
}
