#pragma once
// qvreportform: the program's report form on the report selection base: the report "User List"
// (USERLIST: the users with their supervisor access, optionally the supervisors only) and the
// listing "Form Catalogue" (FORMLIST: every form of the rights catalogue with its toolbar
// buttons), over the housing database's users and catalogues.
//
//   DoForm("qvreportform");  "User List", "Send to File", Run  ->  USERLIST.TXT in the current folder
#include "admin/hreportform.h"

class cCheckBox;

class qvreportform : public hreportform {
    Q_OBJECT
public:
    explicit qvreportform(QWidget* parent = nullptr);
    int requery() override;
    void reportsql() override;
    void reportvariables(QHash<QString, rt::Value>& vars) override;
    // The USERLIST panel's query.
    void userlist();

    QWidget* USERLIST = nullptr;
    cCheckBox* chkSupervisors = nullptr;
};
