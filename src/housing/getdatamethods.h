#pragma once
// getdatamethods: the get-data operations of the letter types, one per type, named by the type's
// cmethod. Each prepares the type's records over the housing database TARVO the current data
// session has open and leaves them in the cursor cMerge: a key cid, the tick lselected (every row
// unticked) and the type's merge fields, one row per record the letter can go to. goApp's
// aDataSources then names cMerge alone, as the main data source of the letter print wizard.
//
//   tenantletterdata       every tenant: all the tenant's columns (cfstname, clstname, cadd1, ...)
//   inspectionletterdata   every unit inspection (cid: the inspection's key) with inspectorname,
//                          dateofinspection, tenantname (empty for a vacant unit), unitaddress,
//                          unitcity, unitstate, unitzipcode, owneraddress, tenantphoneno (null
//                          without a tenant) and cdecision; the views the inspection results page
//                          reads (v_agency, v_inspunit, v_inspection) are opened as well
//
// A method name is looked up in this list only (without regard to case and trailing blanks):
// a name from a letter type that is none of these runs nothing.
//
//   getdatamethods methods;
//   methods.run("tenantletterdata");   // true; cMerge holds the six sample tenants
//   methods.run("deleteLater");        // false; nothing is run
#include <QObject>
#include <QString>

class getdatamethods : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether the letter type's method is one of the operations above.
    static bool exists(const QString& method);
    // Runs the named operation; false (and nothing done) for a name that is none.
    bool run(const QString& method);

    void tenantletterdata();
    void inspectionletterdata();
};
