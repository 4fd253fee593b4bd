#pragma once
// CSessionEnvironment: the per-session SET settings (deleted rows, exact comparison, dates and
// century, decimals, separators, locks and the others), applied to the default data session and
// put back when the object goes. The roll-over of two-digit years comes from ncenturyto and
// ncenturyrollover, with no empty rule.
//
//   after Init: DELETED ON, EXACT OFF, MULTILOCKS ON, REPROCESS 3, SAFETY OFF, DATE AMERICAN,
//   CENTURY OFF, CENTURYTO 19 with ROLLOVER 5; CONFIRM from "On Off Settings"/"SET CONFIRM"
//   when goApp exists.
#include "core/settings/cenvironment.h"

class CSessionEnvironment : public CEnvironment {
    Q_OBJECT
public:
    explicit CSessionEnvironment(QObject* parent = nullptr);
    ~CSessionEnvironment() override;

    void saveoldsettings() override;
    void set() override;
    void reset() override;

private:
    QList<Setting> m_settings;
};
