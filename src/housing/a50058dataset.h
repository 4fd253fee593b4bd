#pragma once
// a50058dataset: the named variables that the printed 50058 report and the electronic 50058 file
// are both made from, filled for one household by the calculator's hudcalc.
//
// The data set is created with every element empty: an element holds nothing until it is filled,
// and then a flag, an amount, a text or a date, whichever the figure is. A filled amount is never
// empty, 0 included: a member without income shows 0.00, an element never filled shows nothing. Lists and tables are
// numbered from 1, as the report and the file number them; the tables marked as growing gain
// empty rows when a household needs more (an eighth member, an eighteenth income line).
//
//   a50058dataset data;
//   data.lattpdetails(1).isempty() == true           // empty until filled
//   a50058item(0).isempty() == false                  // a filled 0
//   data.lattpdetails(1) = 3;                         // three members
//   data.lattpdetails(2) = rt::Decimal::parse("18250.50");
//   data.lamemberdetails.growto(8);                   // 8 rows of 10 columns
//   data.lamemberdetails(8, 1) = QStringLiteral("SMITH");
//   data.laexpectedincome(3, 2).number() == 0         // a row without a member number
//
// Amounts are exact rt::Decimal; a text read as a number is the number its leading digits make
// after leading blanks (" 12x" is 12, "12345-6789" 12345), 0 when it begins with none.
#include "platform/value/decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <variant>

// One element: nothing until filled, then a flag, an amount, a text or a date.
class a50058item {
public:
    a50058item() = default;
    a50058item(bool flag) : m_value(flag) {}
    a50058item(int number) : m_value(rt::Decimal::whole(number)) {}
    a50058item(rt::Decimal amount) : m_value(amount) {}
    a50058item(const QString& text) : m_value(text) {}
    a50058item(const QDate& date) : m_value(date) {}

    // Never filled, or filled with a cleared flag, a blank text or an empty date; an amount is
    // never empty, 0 included.
    bool isempty() const;
    // True only for a flag that is set.
    bool flag() const;
    // The amount; a text taken as a number (its leading digits); 0 for anything else.
    rt::Decimal number() const;
    // The text; empty for anything else.
    QString text() const;
    // The date; an empty date for anything else.
    QDate date() const;
    bool isdate() const { return std::holds_alternative<QDate>(m_value); }

    // A text taken as a number: the number its leading digits make after leading blanks.
    static rt::Decimal textnumber(QStringView text);

private:
    std::variant<std::monostate, bool, rt::Decimal, QString, QDate> m_value;
};

// A fixed number of items, numbered 1 to size(). An item out of range throws std::out_of_range.
class a50058list {
public:
    explicit a50058list(int size) : m_items(size) {}
    int size() const { return int(m_items.size()); }
    a50058item& operator()(int n);
    const a50058item& operator()(int n) const;

private:
    QList<a50058item> m_items;
};

// Rows of a fixed number of columns, both numbered from 1; grows by whole empty rows. A cell out
// of range throws std::out_of_range.
class a50058table {
public:
    a50058table(int rows, int columns) : m_columns(columns), m_cells(rows * columns) {}
    int rows() const { return int(m_cells.size()) / m_columns; }
    int columns() const { return m_columns; }
    // Adds empty rows up to `count` rows; a table with as many or more rows stays as it is.
    void growto(int count);
    a50058item& operator()(int row, int column);
    const a50058item& operator()(int row, int column) const;

private:
    qsizetype index(int row, int column) const;

    int m_columns;
    QList<a50058item> m_cells;
};

struct a50058dataset {
    QString lcprogtype;          // program type, for the report
    QDate ldhudeffectivedate;    // HUD effective date, for the report
    QString lchudadmissioncode;  // admission code; its numeric value goes to the program record
    // One row per member: last and first name in capitals, birth date (a single blank when
    // empty), sex, relation, "Y"/"N" disabled, social security number as stored, age, annual
    // income, the row number. Row 1's social security number identifies the family record.
    a50058table lamemberdetails{6, 10};
    // Item 1 the number of members; 2 to 19 go to the family record, 20 to 35 to the program
    // record.
    a50058list lattpdetails{35};
    // The program record's unit details: 1 to 4 texts, 5 a postal code "12345-6789", 6 and 7
    // texts, 8 a date, 9 a number, 10 and 11 one-character codes, 12 a number, 13 a text,
    // 14 to 23 flags.
    a50058list launitdetails{23};
    // The family record's background: 1 a date, 2 a postal code as above, 3 to 8 flags, 9, 10,
    // 12, 13 and 15 one-digit code texts (15 the program code, 3, 4 or 5), 11 a one-character
    // code, 14 a nine-digit number text that may hold dashes, 16 and 17 texts, 18 an amount,
    // 19 a number.
    a50058list labackgrounddata{19};
    // Expected income lines: amount, member number (the member's row), income code.
    a50058table laexpectedincome{17, 3};
    // Asset lines: asset amount, its yearly income, description.
    a50058table lapage3assetadjlines{7, 3};
    // Figures the report alone shows.
    a50058list lapage3line4{5};
    a50058list lapage3line7{3};
    a50058list lapage3line8{6};
    a50058list laextraproration{5};
    bool glalleligible = false;          // every member is eligible (vouchers)
    bool glutilityreembursement = false; // the household receives a utility reimbursement
};
