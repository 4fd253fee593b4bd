#pragma once
// crashinitialrepopage: the crash-cost wizard's input summary. It shows, read-only, the two
// tables the calculator holds when the page is entered, each row with the source of its data:
//
//   Incidence (ainitrepinc, from the crash injuries page), 8 rows by Reported, Unreported,
//     Total, Source: MAIS 1 to 5 injuries, total injuries, fatalities, PDO vehicles;
//   Unit Costs ($) (ainitrepcost, from the unit cost page), 7 rows by Injury Components,
//     Non-Injury Components, Total, Source: MAIS 1 to 5 injuries, fatalities, PDO vehicles.
//
// The boxes are named by table, row and column (txtInc11 .. txtInc84, txtCost11 .. txtCost74)
// and keep nothing in the selections. Print fills the report cursor cInitRep (one row per table
// row, the figures rounded to whole numbers), orders it into cInitRepTemp by table and then by
// row, with the fatalities first in each table (index 0), and prints Reports\CrashInit with
// the titles pctitle1 ("DRUMSEY Summary, " + the state) and pctitle2 (the base year +
// " Incidence") on the current printer, no dialog, nothing shown. The crash costs summary page
// runs this print first whenever it prints.
//
//   page.AllowAccess();     // the boxes show the calculator's two tables
//   page.printclick();      // cInitRepTemp: A Fatalities, A MAIS 1 ... A PDO, B Fatalities ...
#include "analysis/aqvwizardpage.h"

class drumseycalc;

class crashinitialrepopage : public aqvwizardpage {
    Q_OBJECT
public:
    explicit crashinitialrepopage(QWidget* parent = nullptr);
    bool Init() override;
    bool AllowAccess() override;

    Q_INVOKABLE void refreshobjects();
    void setpagedata();
    // Appends one table of the page to cInitRep: the boxes txt<category><row><column>.
    void addinitgroupdata(const QString& category, const QString& group, int rows, int cols,
                          int fatalrow, const QString& heading);
    // Prints the report; false when it could not be printed (the reason already shown).
    bool printclick();

    aqvcommandbutton* cmdPrint = nullptr;

private:
    drumseycalc* calc() const;
    void buildtable(const QString& category, const QString& heading, const QStringList& rows,
                    const QStringList& columns, int top);
    // The box of a table's row and column.
    aqvtextbox* cell(const QString& category, int row, int col) const;
    QString columnheading(const QString& category, int col) const;
};
