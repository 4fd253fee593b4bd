/*
 * Builds the result cursors for a user list and a form catalogue from the housing session. The
 * user list is made by the USERLIST panel's callback, userlist(), and the form list by reportsql()
 * when FORMLIST is the selected entry. Both create their cursor through result(), fill it row by
 * row from the visible source rows and leave it on its first row; reportvariables adds the agency
 * name.
 */
#include "admin/qvreportform.h"

#include "core/basecontrols/ccheckbox.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/ui/mainwindow.h"

#include <QVBoxLayout>

namespace {

const rt::ClassRegistration registration("admin", "qvreportform", "hreportform",
                                         [] { return new qvreportform(rt::ui::MainWindow::instance()); });

QString text(const rt::Cursor& c, int recNo, const char* field) {
    return c.valueAt(recNo, c.fieldIndex(QString::fromLatin1(field))).toString().trimmed();
}

// Replaces the result cursor of that name by a new one and selects it.
rt::Cursor& result(rt::DataSession& s, const QString& alias, const QList<rt::FieldInfo>& fields) {
    // The last run's cursor is closed so that its alias is free for the new one. A reference
    // returned earlier for the same alias must therefore not be kept from one run to the next.
    if (s.cursor(alias)) s.close(alias);
    s.open(rt::Cursor::create(fields), alias);
    s.select(alias);
    return s.selected();
}

} // namespace

qvreportform::qvreportform(QWidget* parent) : hreportform(parent) {
    cdataenvironment = QStringLiteral("PasswordEnvironment");
    // The callback is the panel's link to its query: userlist() reads the check box at the moment
    // it runs, so a change of the box counts from the next run.
    USERLIST = new hreportpanel(panelarea, [this] { userlist(); });
    USERLIST->setObjectName(QStringLiteral("USERLIST"));
    auto* layout = new QVBoxLayout(USERLIST);
    chkSupervisors = new cCheckBox(USERLIST);
    chkSupervisors->setObjectName(QStringLiteral("chkSupervisors"));
    chkSupervisors->setText(QStringLiteral("Supervisors only"));
    layout->addWidget(chkSupervisors);
    panelarea->layout()->addWidget(USERLIST);
    arraycontainer = {QStringLiteral("USERLIST")};
}

// The value returned is the base's alone. The three cursors here are refreshed besides, and one
// that is not open is passed over.
int qvreportform::requery() {
    const int result = hreportform::requery();
    rt::DataSession::Activation current(datasession());
    for (const char* alias : {"v_Agency", "v_FormMast", "v_FormDetail"})
        if (rt::Cursor* c = datasession().cursor(QString::fromLatin1(alias))) c->requery();
    return result;
}

void qvreportform::userlist() {
    rt::DataSession& s = datasession();
    rt::Cursor* users = s.cursor(QStringLiteral("v_UserMast"));
    if (!users) return;
    const bool supervisorsOnly = chkSupervisors->isChecked();
    const int flag = users->fieldIndex(QStringLiteral("lsupaccess"));
    rt::Cursor& out = result(s, QStringLiteral("cUserList"),
                             {rt::FieldInfo{QStringLiteral("cuserid"), rt::Type::Character, 20},
                              rt::FieldInfo{QStringLiteral("cusername"), rt::Type::Character, 30},
                              rt::FieldInfo{QStringLiteral("csupervisor"), rt::Type::Character, 3}});
    // Rows are read by record number, so the current row of v_UserMast stays where it was.
    for (int recNo : users->visibleRecNos()) {
        const bool supervisor = users->valueAt(recNo, flag).toBool();
        if (supervisorsOnly && !supervisor) continue;
        // The new row becomes the current one, and the numbers 0 to 2 below follow the order of
        // the field list above; reordering that list means renumbering here.
        out.appendBlank();
        out.setValue(0, rt::Value(text(*users, recNo, "cuserid")));
        out.setValue(1, rt::Value(text(*users, recNo, "cusername")));
        out.setValue(2, rt::Value(supervisor ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
    // Appending leaves the cursor on the last row, so it is put back to the first for whatever
    // reads the result.
    out.goTop();
}

void qvreportform::reportsql() {
    // Every other entry leaves here without touching a cursor; the user list has its own query in
    // the panel.
    if (selectedentry().compare(QLatin1String("FORMLIST"), Qt::CaseInsensitive) != 0) return;
    rt::DataSession& s = datasession();
    rt::Cursor* forms = s.cursor(QStringLiteral("v_FormMast"));
    rt::Cursor* buttons = s.cursor(QStringLiteral("v_FormDetail"));
    if (!forms || !buttons) return;
    rt::Cursor& out = result(s, QStringLiteral("cFormList"),
                             {rt::FieldInfo{QStringLiteral("cformname"), rt::Type::Character, 40},
                              rt::FieldInfo{QStringLiteral("cformcap"), rt::Type::Character, 40},
                              rt::FieldInfo{QStringLiteral("cbtnname"), rt::Type::Character, 30},
                              rt::FieldInfo{QStringLiteral("cbtncap"), rt::Type::Character, 30}});
    // Joins forms to buttons by comparing the form's trimmed cid with each button's cformcid. A
    // form with three buttons gives three rows that repeat its name and caption; a form with none
    // still gives one row, with both button columns blank, so no visible form is lost from the
    // listing.
    for (int form : forms->visibleRecNos()) {
        const QString key = text(*forms, form, "cid");
        bool any = false;
        const auto add = [&](const QString& name, const QString& caption) {
            out.appendBlank();
            out.setValue(0, rt::Value(text(*forms, form, "cformname")));
            out.setValue(1, rt::Value(text(*forms, form, "cformcap")));
            out.setValue(2, rt::Value(name));
            out.setValue(3, rt::Value(caption));
        };
        for (int b : buttons->visibleRecNos())
            if (text(*buttons, b, "cformcid") == key) {
                add(text(*buttons, b, "cbtnname"), text(*buttons, b, "cbtncap"));
                any = true;
            }
        if (!any) add(QString(), QString());
    }
    out.goTop();
}

void qvreportform::reportvariables(QHash<QString, rt::Value>& vars) {
    const rt::Cursor* agency = datasession().cursor(QStringLiteral("v_Agency"));
    // pcagency is inserted even without an agency row, as an empty string, so a report can refer
    // to it in either case.
    vars.insert(QStringLiteral("pcagency"),
                rt::Value(agency && agency->hasCurrentRow() ? agency->value(QStringLiteral("cname")).toString().trimmed()
                                                            : QString()));
}
