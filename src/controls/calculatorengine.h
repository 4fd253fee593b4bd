#pragma once
// CalculatorEngine: the arithmetic of the calculator dialog (cCalculator), apart from its
// buttons: a four-function calculator with memory, square root, percent, reciprocal and sign
// change, working strictly left to right as the keys come (2 + 3 * 4 = gives 20).
//
// State: the entry being typed (ccurval, as typed: "12", "0.", "3.5"; empty after an
// operation), the running result nlastresult (the left operand of the pending operation
// clastoperator, "+" on 0 at the start), the last right operand nlastval (repeated by "=" with no
// new number, and the base of "%") and the memory. Every computed value is shown rounded to 4
// decimals without trailing zeros (12.5, 12, 1.4142, 0.0001). The display shows "0" while empty.
//
// A division by zero shows "Can not Devide by Zero..." in a notice and clears everything but the
// memory; so does an operation key or "=" right after "/" with no number keyed. An operation key
// or "=" right after a finished division is no division by zero: it changes the pending
// operation or repeats the last one. The square root of a negative number
// and 1/x of 0 show a notice and change nothing. result() is the number in the display.
//
// answer() is what the caller's field takes when the calculator closes: the result of "=" while
// the display still shows it (a memory key that leaves the display alone keeps it). A number only
// typed, a one-number operation, an operation key that computes, C, CE and Back all leave no
// answer, and the field stays as it was.
//
//   CalculatorEngine c;
//   c.digit('2'); c.operation('+'); c.digit('3'); c.operation('*'); c.digit('4'); c.operation('=');
//   c.display() == "20";  c.result() == 20;  *c.answer() == 20
//   c.digit('7');         // c.answer() == std::nullopt
#include <QString>
#include <optional>

class CalculatorEngine {
public:
    // Entry, by the buttons: "1" to "9" append (also to an entry of "0"); "0" gives "0" on an
    // empty entry, appends to anything but "0", and does nothing on "0".
    void digit(QChar d);
    // Entry, by the keyboard: a digit on an empty entry becomes the entry; otherwise it is
    // appended unless the entry is exactly "0".
    void typeddigit(QChar d);
    void point();
    // "+", "-", "*", "/" or "=".
    void operation(QChar op);
    void squareroot();
    void percent();
    void reciprocal();
    void plusminus();
    void memoryclear();
    void memoryrecall();
    void memorystore();
    void memoryadd();
    void clearall();
    void clearentry();
    void back();

    QString display() const { return m_display.isEmpty() ? QStringLiteral("0") : m_display; }
    QString memoryindicator() const { return m_memoryshown ? QStringLiteral("M") : QString(); }
    double result() const { return m_display.toDouble(); }
    // The result of "=" while it is shown; none otherwise.
    std::optional<double> answer() const;
    // The notice of the last key, empty when it had none; taken by the dialog.
    QString takenotice();

    // Without its trailing decimal zeros, and without the point when all went.
    static QString removezero(const QString& text);
    // A value as the display shows it.
    static QString shown(double value);

    QString ccurval;
    double nlastresult = 0;
    QChar clastoperator = QLatin1Char('+');
    double nlastval = 0;
    double nmemval = 0;

private:
    void showentry(const QString& entry);
    // The one-number operations: the new value becomes display and entry.
    void replacevalue(double value);
    void divisionbyzero();

    QString m_display;
    // The display shows the result of "=".
    bool m_answershown = false;
    bool m_memoryshown = false;
    // "/" was keyed and no division has run since.
    bool m_divisionkeyed = false;
    QString m_notice;
};
