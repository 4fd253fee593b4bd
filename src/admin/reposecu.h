#pragma once
// RepoSecu: "Security On Reports For " + the user's name, opened by the rights set-up's
// "Reports": the module's reports, one flag each, toggled by a double click. It works in the
// data of the set-up that opened it: the report list v_Repolist it makes there (one row per
// report of the module, from the report catalogue, in the order of the report string) stays
// open after it closes, so that the set-up's Save encodes it into the user's mrepint and a second
// opening shows the flags as last toggled; the set-up's Discard closes it.
//
// The flags come from the user's report string, failing closed: a report the string does not
// cover is shown denied. A module without reports: "Can not setup security for empty list of
// reports...!" and the dialog does not open.
#include "forms/cmodalform.h"

#include <QPointer>

class clistbox;
class cCommandButton;

class RepoSecu : public cModalForm {
    Q_OBJECT
public:
    explicit RepoSecu(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;

    void createrepolist();
    // The double click on the list: the current report's flag turns.
    void togglecurrent();

    clistbox* lstRepo = nullptr;
    cCommandButton* cmdExit = nullptr;

private:
    rt::DataSession* openersession() const;
    QPointer<CBaseForm> m_opener;
};
