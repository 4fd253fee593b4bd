#pragma once
// initialrepopage: the input summary: the 21 figures the earlier pages handed the calculator
// (ainitrep), each with its source ("Korta Jex", "USER" or none), read-only, and the print of
// them (the report BeltInit over the one record of cInitRep). helmetinitialrepopage is the
// helmet-use wizard's: its own labels for rows 4 to 9, no vehicle or seat boxes, HelmetInit.
//
// The rows are shown in the order of their numbers in the labels, not of the array: 1, the four
// seat and vehicle groups (15 to 18), 2 to 6, the usage by fatalities (19 to 21, shown only for
// usage rates from fatal crashes), 7 to 14. Usage rates show and print (belt use) with one
// decimal; the helmet print keeps them as they are and holds rows 1 to 18 only.
#include "analysis/aqvwizardpage.h"
#include "analysis/pagecontrols.h"

namespace rt {
class Cursor;
class ReportDocument;
} // namespace rt

class initialrepopage : public aqvwizardpage {
    Q_OBJECT
    Q_PROPERTY(QString creponame MEMBER creponame)
public:
    using Box = hooked<aqvtextbox>;
    explicit initialrepopage(QWidget* parent = nullptr);

    bool Init() override;
    bool AllowAccess() override;
    Q_INVOKABLE void refreshobjects();
    void showvehseatcombinations();
    void setpagedata();
    void printclick();
    // Fills cInitRep as the print does; the cursor.
    rt::Cursor& fillinitrep();
    virtual bool helmet() const { return false; }

    Box* box(int row, int column) const { return m_boxes[row][column]; }
    aLabel* rowlabel(int row) const { return m_labels[row]; }

    QString creponame = QStringLiteral("BeltInit");
    Box* txtBaseYear = nullptr;
    Box* txtCurrentYear = nullptr;
    hooked<aqvcheckbox>* chkPC = nullptr;
    hooked<aqvcheckbox>* chkLT = nullptr;
    hooked<aqvcheckbox>* chkFS = nullptr;
    hooked<aqvcheckbox>* chkRS = nullptr;
    hooked<aqvcommandbutton>* cmdPrint = nullptr;

protected:
    QList<QWidget*> m_vehseat;

private:
    Box* m_boxes[22][3] = {};
    aLabel* m_labels[22] = {};
};

class helmetinitialrepopage : public initialrepopage {
    Q_OBJECT
public:
    explicit helmetinitialrepopage(QWidget* parent = nullptr);
    bool helmet() const override { return true; }
};
