#pragma once
// CSelect: the work-area guard. It keeps the selected work area of a data session when it is
// set up, selects the alias it is given, and selects the kept area again when it goes.
//
//   CSelect guard;
//   if (guard.Init("lv_person")) { ... }   // lv_person selected; the old area comes back at the end
//   guard.Init("notopen") == false         // CSELECTBADALIAS_LOC, nothing changes
#include "core/ccustom.h"

#include <QString>

namespace rt {
class DataSession;
}

class CSelect : public ccustom {
    Q_OBJECT
    Q_PROPERTY(int noldarea MEMBER noldarea)
public:
    explicit CSelect(rt::DataSession* session = nullptr, QObject* parent = nullptr);
    ~CSelect() override;
    bool Init() override { return Init(QString()); }
    bool Init(const QString& alias);

    int noldarea = 0;

private:
    rt::DataSession& m_session;
    bool m_active = false;
};
