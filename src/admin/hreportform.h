#pragma once
// hreportform: "Reports / Listings", the base of the report forms: the reports ("REPO") or the
// listings ("LIST") of the report catalogue METADATA\REPOLIST, the chosen entry's description and
// criteria panel, and "Run", which collects the entry's rows and sends the report to the preview,
// the printer or a text file.
//
// A concrete report form gives, per catalogue entry, a panel named after the entry's short name
// (cdosname) with an invokable RunQuery() that leaves its result's alias selected, lists the
// panels in arraycontainer, and replaces reportsql() for the entries without a panel. The layout
// is REPORTS\<short name>.qvr.
//
// "Run": a layout that is not there gives REPORTNOTFOUND_LOC; a result without rows "No
// Records!"; then
//   Print Preview    the preview window
//   Send to Printer  as many copies as the box says (a negative number counts as 1, 0 prints
//                    none), each after the printer dialog; a printer that is not ready gives
//                    PRINTERNOTREADY_LOC for that copy
//   Send to File     plain text into the current folder, named by the first 8 characters of the
//                    file box or by the short name, ".TXT" added when the name has no "."; a name
//                    that holds a folder, or of the kinds of the program's own files (settings,
//                    tables, databases, layouts, selections), is refused; a file that is there is
//                    replaced only when the user says Yes; the file is written whole
//                    (rt::fs::writeFileAtomically), FILESAVEDAS_LOC and the file's path, else the
//                    reason in a box, the file as it was and the form open
//
// Only the entries the user's report rights allow (AllowedReport) are listed and run; an
// entry of another module is the master user's alone.
//
// The data folder is found as the housing database's (TARVO) in the local or the remote section;
// it is added to the search path, which keeps the program's own folders. Without it: "Database
// Location not Found...." and the form does not open.
#include "forms/cmodalform.h"
#include "platform/report/reportdocument.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <functional>

class cCommandButton;
class ceditbox;
class clistbox;
class coptiongroup;
class ctextbox;
class cLabel;

// A criteria panel of a report form: its RunQuery collects the rows of its entry.
class hreportpanel : public QWidget {
    Q_OBJECT
public:
    hreportpanel(QWidget* parent, std::function<void()> query) : QWidget(parent), m_query(std::move(query)) {}
    Q_INVOKABLE void RunQuery() {
        if (m_query) m_query();
    }

private:
    std::function<void()> m_query;
};

class hreportform : public cModalForm {
    Q_OBJECT
    Q_PROPERTY(QString lcfromdt MEMBER lcfromdt)
    Q_PROPERTY(QString lctodt MEMBER lctodt)
public:
    explicit hreportform(QWidget* parent = nullptr);

    void Load() override;
    bool Init(const std::optional<QVariant>& parameter) override;
    void Activate() override;

    bool setpath();
    void setpromethod();
    void domovement(const QString& panel);
    // Collects the selected entry's rows; their alias is then selected.
    void runquery();
    // The rows of an entry without a panel; the base has none.
    virtual void reportsql() {}
    // "Run"; answers whether a report went out.
    Q_INVOKABLE bool run();
    // "Send to File"; answers whether the file was written.
    bool sendtofile(const rt::ReportDocument& doc, const QString& entry);
    // Whether a path names one of the program's own files, or a file of their kinds.
    static bool isprogramfile(const QString& path);
    // The output of a laid-out report to the preview window (modal).
    virtual void preview(const rt::ReportDocument& doc);
    // The report variables the layouts read, set by the concrete form.
    virtual void reportvariables(QHash<QString, rt::Value>& vars) { (void)vars; }

    // The criteria operations of the panels.
    static void dateswapproc(QDate& from, QDate& to);
    static void charswapproc(QString& from, QString& to);
    QString dateswapprocnew(QDate& from, QDate& to, const QString& field);

    // The type shown ("REPO" or "LIST"), the entry chosen (its short name).
    void choosetype(int option);
    void chooseentry();
    QString selectedentry() const;

    QStringList arraycontainer;
    QString lcfromdt, lctodt;

    coptiongroup* opgOutputType = nullptr;
    clistbox* lstReport = nullptr;
    ceditbox* edtDesc = nullptr;
    coptiongroup* opgOutput = nullptr;
    ctextbox* txtCopies = nullptr;
    cLabel* lblFile = nullptr;
    ctextbox* txtFile = nullptr;
    cCommandButton* cmdRun = nullptr;
    cCommandButton* cmdClose = nullptr;

protected:
    // Where concrete forms put their panels.
    QWidget* panelarea = nullptr;

private:
    void filllist();
    void outputchanged();
    bool m_catalogue = false;
    QSet<QString> m_allowed; // the short names (in capitals) of the entries the user may run
};
