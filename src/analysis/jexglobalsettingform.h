#pragma once
// JexGlobalSettingForm: "Global Options Setting for Section 8", the three data years of the
// analyses (data year, cost data year, observation rate year), each a drop-down of fixed years
// over a one-row cursor of its own, stored as control values (DATA_YEAR, COST_DATA_YEAR,
// OBS_DATA_YEAR; 2001, 2002, 2002 when none is stored).
//
// Ok stores all three, in that order, once any box was changed (choosing the year already shown
// counts), and closes; unchanged it only closes. Cancel after a change asks "Do you want to save
// you changes first?": Yes as Ok, No closes without storing, Cancel stays. Esc closes without
// the question.
#include "forms/centryform.h"

class acombobox;

class JexGlobalSettingForm : public cEntryForm {
    Q_OBJECT
public:
    explicit JexGlobalSettingForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;
    void Destroy() override;
    int discard(bool = false) override { return 0; }

    void okclick();
    void cancelclick();

    struct Row {
        acombobox* box = nullptr;
        QString cursor, key, fallback;
    };
    QList<Row> rows;
    bool lchangevalue = false;
};
