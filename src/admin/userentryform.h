#pragma once
// UserEntryForm: "User Entry", the users of the program with their user id, name, password and
// supervisor flag, and each user's rights row for the program's module. It opens for the master
// user alone (a supervisor logs in as one). Its toolbar is SecurityToolbar, whose "Edit
// Security" saves the user and opens the rights set-up for him.
//
// Saving a user: the user id must be no other user's, compared as the login compares it
// (trimmed, in capitals): "The User Id ... is already given to another user." otherwise. The
// two password boxes, trimmed, must be equal ("Password does not match");
// typed, their text's stored form (StoredPassword) goes into cuserpass; left empty, the stored
// password stays as it was (a new user then has none and cannot log in until one is set). A new
// user gets his rights row for the module with the first save: a copy of the strings of the
// user chosen in "Based On " (not for a supervisor), else the default strings, which give no
// right (getaccessstr); an existing user without a row gets the default one on his next save.
// Pending rights rows of a refused save are dropped first, so that no user gets two.
//
// Deleting a user: the last supervisor cannot go ("There must be one supervisor in the
// system"); the user's rights rows go with him, in the same delete.
//
//   new user MARY, "Based On " ANALYST, passwords typed; Save
//   -> UserMast MARY with the stored form, UserAcc MARY/QV with ANALYST's six strings
#include "admin/modalentryform.h"

class ccombobox;
class cCheckBox;
class cLabel;
class ctextbox;

class UserEntryForm : public ModalEntryForm {
    Q_OBJECT
public:
    explicit UserEntryForm(QWidget* parent = nullptr);

    bool Init(const std::optional<QVariant>& parameter) override;
    int requery() override;
    void refreshform(const QString& tcEofBof = QString()) override;
    void requery1tomany() override;
    bool beforesave() override;
    Q_INVOKABLE int save(bool tlallrows = false, bool tlforce = false) override;
    bool beforedelete() override;
    Q_INVOKABLE int delete_() override;
    void afterdelete() override;
    void initializearrays() override;
    // "Edit Security": saves the user and opens the rights set-up for him; false when refused.
    Q_INVOKABLE bool editsecurity();
    // What ticking "Supervisor Access" does while a user is added.
    void supervisorchanged();

    ctextbox* txtUserId = nullptr;
    ctextbox* txtName = nullptr;
    ctextbox* txtPassword = nullptr;
    ctextbox* txtConfirm = nullptr;
    cCheckBox* chkSupAccess = nullptr;
    cLabel* lblBasedOn = nullptr;
    ccombobox* cboBasedOn = nullptr;

private:
    rt::Cursor* users();
    rt::Cursor* rights();
    bool adding();
    // True when another row of the users holds that user id (trimmed, in capitals).
    bool takenid(const QString& id);
    // Fills "Based On " with the users stored so far.
    void fillbasedon();
    // Makes sure the user has his rights row for the module.
    void makerightsrow(bool addingUser);
    void showsecuritybutton(bool visible);
};
