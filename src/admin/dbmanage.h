#pragma once
// dbmanage: "Manage Data": packs the local tables (their deleted rows removed, their memo files
// compacted), compacts their memo files, rebuilds their indexes, and packs the housing database
// itself. Its environment LocalTablesEnvironment opens the program's own free tables (the error
// log and the report catalogue) and makes the housing database TARVO the session's current one;
// the list shows every alias open in the form's session but the string tables, sorted.
//
// "OK" is enabled when "Pack Database" is ticked, or when a table action is ticked for "All
// files" or a selected table. It asks TAKELONG_LOC and AREYOUSURE_LOC first; then each selected
// table is opened exclusively (one another user holds is reported with FILEINUSE_LOC and
// NOTMANAGED_LOC and passed over), packed and reindexed, or its memo compacted and reindexed as
// ticked, and closed; "Pack Database" opens the database exclusively and compacts it.
//
//   tick Pack, All files, OK, Yes  -> every listed table packed and reindexed, the form closed
#include "forms/cmodalform.h"

#include <QHash>

class cCheckBox;
class cCommandButton;
class clistbox;
class ctablebehavior;

class dbmanage : public cModalForm {
    Q_OBJECT
public:
    explicit dbmanage(QWidget* parent = nullptr);
    ~dbmanage() override;

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void doactions();
    void closetables();
    // Enables OK from the ticks and the selection.
    void refreshok();
    // The ticks' own rules: Pack ticks and locks the other two; All files selects every table.
    void packchanged();
    void allfileschanged();

    std::unique_ptr<ctablebehavior> oTableBehavior;
    clistbox* lstTables = nullptr;
    cCheckBox* chkPack = nullptr;
    cCheckBox* chkPackMemo = nullptr;
    cCheckBox* chkReindex = nullptr;
    cCheckBox* chkPackDBC = nullptr;
    cCheckBox* chkAllFiles = nullptr;
    cCommandButton* cmdOK = nullptr;
    cCommandButton* cmdCancel = nullptr;

private:
    bool process(const QString& alias);
    void packdatabase();
    bool m_opened = true;
    QHash<QString, QString> m_files; // alias in capitals -> its file
};
