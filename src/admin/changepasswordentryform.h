#pragma once
// ChangePasswordEntryForm: "Change Password" (File > Change Login Password): the logged-in user
// gives his own user row a new password. It stands on the v_UserMast row whose user id is goApp's
// cuserid (exactly, trimmed and in capitals) and on no row when there is none (before a login
// by name, or after the master login). Its toolbar keeps Discard, Save and Exit.
//
// Save: the two boxes, trimmed, must be equal ("The New and Confirmed password do not match.
// Please type again." otherwise) and not empty (an empty password would open the user's login to
// anyone); the stored form of the text (StoredPassword) goes into
// cuserpass and the entry form saves the row. "Now Password changed ...!" is shown only when the
// user's row in the database then holds the new stored form; a save that reaches no row (no
// user, or a save that wrote nothing) is reported and answers -3. Both boxes are emptied after
// every attempt, so that the typed text is kept no longer than the save.
//
//   logged in as ANALYST; types "new pw" twice; Save  -> 0, "Now Password changed ...!"
//   after the master login; Save                       -> -3, "No user is logged in by name: ..."
#include "admin/modalentryform.h"

class ctextbox;
class cLabel;

class ChangePasswordEntryForm : public ModalEntryForm {
    Q_OBJECT
public:
    explicit ChangePasswordEntryForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    bool beforesave() override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    Q_INVOKABLE int discard(bool tlallrows = false) override;
    void initializearrays() override;

    ctextbox* txtUserId = nullptr;
    ctextbox* txtNewPassword = nullptr;
    ctextbox* txtRepeatPassword = nullptr;

private:
    rt::Cursor* user();
    void emptyboxes();
    QString m_newstored; // the stored form this save sets, to see that it was written
};
