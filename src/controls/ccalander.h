#pragma once
// ccalander: the month calendar that a calendar button drops under or over its date box.
//
// It shows one month as 42 day cells (txtCal1 .. txtCal42, six weeks of Sunday to Saturday),
// the month's name and year above, and four step buttons (a year and a month back, a month and
// a year on). The first day of the month goes into the cell of its weekday (Sunday 1 ..
// Saturday 7) and the others follow; every other cell is empty:
//
//   December 2026 starts on a Tuesday: cell 3 holds "1", cell 33 holds "31", 34 .. 42 are empty
//
// dcurrentdate is the date the calendar stands on: it follows the focused cell and the step
// buttons (31 January 2024, a month on: 29 February 2024), and reaches the date box only on a
// choice. Choosing (Enter or a double click on a cell, which call LostFocus) writes the date
// into the box named by cdatetextbox, hands it to the button named by cputwhere (its dDate,
// then its MyCode hook), gives the focus back to the box and hides the calendar. While a record
// form's Esc is under way (cTransactionForm::llDiscard), LostFocus writes nothing: the box keeps
// its value and only gets the focus back.
//
// Both paths are paths from the form ("THISFORM.txtDate"); the calendar lives on the form.
#include "core/basecontrols/ccontainerwidget.h"

#include <QDate>
#include <QStringList>
#include <array>

class cCommandButton;
class cdatetextcal;
class ctextbox;

class ccalander : public ccontainerwidget {
    Q_OBJECT
    Q_PROPERTY(QDate dcurrentdate MEMBER dcurrentdate)
    Q_PROPERTY(QStringList acalander MEMBER acalander)
    Q_PROPERTY(int csetfocusobj MEMBER csetfocusobj)
    Q_PROPERTY(QString cdatetextbox MEMBER cdatetextbox)
    Q_PROPERTY(QString cputwhere MEMBER cputwhere)
public:
    static constexpr int kCells = 42;

    explicit ccalander(QWidget* parent = nullptr);

    // Empties the cells' texts, stands on today when dcurrentdate is empty, and shows its month.
    Q_INVOKABLE bool Init() override;
    // Moves dcurrentdate by that many months, to the same day or the target month's last day,
    // and shows the month.
    Q_INVOKABLE void newmonth(int tnIncrement);
    // Lays out the month of the date (a date text is read in the current date format) and gives
    // the focus to the cell of its day; the weekday number of the month's first day, or -1 (with
    // the note "returned -1") when it is no date.
    Q_INVOKABLE int refresharray(const QVariant& tdDate);
    // Chooses dcurrentdate and closes (see above).
    Q_INVOKABLE void LostFocus();
    // The run time's enable notification: an open calendar hides, writing nothing.
    Q_INVOKABLE void UIEnable(bool lEnable);

    // Cell n, from 1.
    cdatetextcal* cell(int n) const;
    // The form the calendar lives on.
    QWidget* form() const { return window(); }

    QDate dcurrentdate;
    QStringList acalander;
    int csetfocusobj = 0; // 0: no cell
    QString cdatetextbox;
    QString cputwhere;

    cCommandButton* cmdPrevYear = nullptr;
    cCommandButton* cmdPrevMonth = nullptr;
    cCommandButton* cmdNextYear = nullptr;
    cCommandButton* cmdNextMonth = nullptr;
    ctextbox* txtYear = nullptr;
    ctextbox* txtMonth = nullptr;

protected:
    // The sizes of a layout: one day cell, and the height of the line of the month and year.
    ccalander(QWidget* parent, QSize cellSize, int headerHeight);
    void changeEvent(QEvent* event) override;

private:
    void build(QSize cellSize, int headerHeight);
    void refreshheader();

    std::array<cdatetextcal*, kCells> m_cells{};
};
