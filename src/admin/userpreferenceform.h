#pragma once
// UserPreferenceForm: the "Source Data Preferences" dialog (File > System Setup > User
// Preferences, and the login when it cannot find its database): where the local and the remote
// databases lie, whether the local data is used, and the folder of the master documents.
//
//   entry                                        shown when missing
//   [<DBCLOCATION_LOCALKEY>]  BELTDAT            the current folder + "DATA\"
//   [<DBCLOCATION_REMOTEKEY>] TARVO              the current folder + "DATA\REMOTE\"
//   [Data Settings]           Use Local Data     "YES"
//   [Master Documents]        PATH               "..\MASTLETT\"
//
// The section names of the two data folders are the texts of the appincl keys. A folder typed or
// picked gets a trailing backslash and must exist; a value not edited is written back as read.
// "Ok" writes all four, checks the master-documents folder (SetCheckMastDocPath), sets whether
// the application uses local data and renews its remote connection: disconnected, and connected
// again while the remote data is used; a settings file that cannot be written is reported and the
// dialog stays open, as it was. "Cancel" and the close box write nothing and ask nothing.
// Its work runs in the application's data session: it has no data of its own.
#include "forms/cmodalform.h"

class cCommandButton;
class cgetdir;
class conoff;

class UserPreferenceForm : public cModalForm {
    Q_OBJECT
public:
    explicit UserPreferenceForm(QWidget* parent = nullptr);
    bool Init(const std::optional<QVariant>& parameter) override;

    void ok();
    void cancel();

    cgetdir* oLocalDataDirectory = nullptr;
    cgetdir* oRemoteDataDirectory = nullptr;
    conoff* oUseLocalData = nullptr;
    cgetdir* oMasterDocPath = nullptr;
    cCommandButton* cmdOk = nullptr;
    cCommandButton* cmdCancel = nullptr;

private:
    void closeform();
};
