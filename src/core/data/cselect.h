#pragma once
// CSelect: the work-area guard. It keeps the selected work area of a data session when it is
// set up, selects the alias it is given, and selects the kept area again when it goes. Without a
// session named it works in the session current when it is made (a form's private one while the
// form's code runs), so a guard made in a form's method guards that form's work areas.
//
//   CSelect guard;
//   if (guard.Init("lv_person")) { ... }   // lv_person selected; the old area comes back at the end
//   guard.Init("notopen") == false         // CSELECTBADALIAS_LOC, nothing changes
#include "core/app/ccustom.h"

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
