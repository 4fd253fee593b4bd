#pragma once
// coldbaseform: the old base form, a second root form built like the base form (CBaseForm)
// without some of its parts: no saved size, no Toolbar pad, no change-log environment, and the
// session's cursors are not closed by the form (they close with its data session). Its Load sets
// the user's date format and switches four-digit years on when the user wants them (never off);
// its position is restored without the user's position preference and saved without a size.
// Activate shows the toolbar without refreshing it; as no toolbar has a Toolbar pad of its own,
// none is made here either.
#include "forms/cbaseform.h"

class coldbaseform : public CBaseForm {
    Q_OBJECT
public:
    explicit coldbaseform(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;
    void Deactivate() override;
    void Destroy() override;
    void saveposition(const QString& key = QString());
    void refreshform(const QString& tcEofBof = QString()) override;

protected:
    std::unique_ptr<CDELoader> createloader() override;

private:
    bool m_destroyed = false;
};
