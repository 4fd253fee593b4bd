/*
 * Runs the calculator as a small state machine fed one key at a time. Keys that type or replace a
 * number go through showentry, which sets entry and display together and drops the answer;
 * operation() then uses the entry as right operand, applies the pending operator to the running
 * result and empties the entry. One-number and memory keys read the display instead, so they work
 * on the rounded number.
 */
#include "controls/calculatorengine.h"

#include "platform/value/numberformat.h"

#include <cmath>

namespace {
const QString kDivide = QStringLiteral("Can not Devide by Zero...");
const QString kRoot = QStringLiteral("Can not take the Square Root of a negative number...");

// Halves away from zero at 4 decimals, as the display rounds.
double rounded4(double v) {
    // The 1e-9 lifts halves that binary fractions hold slightly too low: 10000.4999999999 becomes
    // 10001, not 10000. Working on the absolute value treats negative numbers alike.
    const double scaled = std::round(std::abs(v) * 10000.0 + 1e-9);
    return std::copysign(scaled / 10000.0, v);
}
} // namespace

QString CalculatorEngine::removezero(const QString& text) {
    // Without a point the zeros are significant: 100 must not become 1.
    if (!text.contains(QLatin1Char('.'))) return text;
    QString t = text;
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t;
}

QString CalculatorEngine::shown(double value) {
    const double r = rounded4(value);
    // The test for 0 also catches negative zero, so -0.00001 shows as 0 and not -0.
    return removezero(QString::number(r == 0 ? 0.0 : r, 'f', 4));
}

QString CalculatorEngine::takenotice() {
    QString n = m_notice;
    m_notice.clear();
    return n;
}

void CalculatorEngine::showentry(const QString& entry) {
    ccurval = entry;
    m_display = entry;
    m_answershown = false;
}

std::optional<double> CalculatorEngine::answer() const {
    if (!m_answershown) return std::nullopt;
    return result();
}

void CalculatorEngine::digit(QChar d) {
    if (d == QLatin1Char('0')) {
        if (ccurval.isEmpty()) showentry(QStringLiteral("0"));
        else if (ccurval != QLatin1String("0")) showentry(ccurval + d);
        return;
    }
    showentry(ccurval + d);
}

void CalculatorEngine::typeddigit(QChar d) {
    if (ccurval.isEmpty()) showentry(QString(d));
    else if (ccurval != QLatin1String("0")) showentry(ccurval + d);
}

void CalculatorEngine::point() {
    if (ccurval.isEmpty()) showentry(QStringLiteral("0."));
    else if (!ccurval.contains(QLatin1Char('.'))) showentry(ccurval + QLatin1Char('.'));
}

void CalculatorEngine::divisionbyzero() {
    m_notice = kDivide;
    clearall();
}

void CalculatorEngine::operation(QChar op) {
    const bool equals = op == QLatin1Char('=');
    double right = 0;
    // After 8 / 2 = the pending operator is still "/", but the flag is off, so another "=" divides
    // 4 by 2 instead of reporting a division by zero.
    if (ccurval.isEmpty() && clastoperator == QLatin1Char('/') && m_divisionkeyed)
        return divisionbyzero(); // "/" then an operation with no number: nothing to divide by
    if (ccurval.isEmpty()) {
        if (!equals) {
            clastoperator = op;
            m_divisionkeyed = op == QLatin1Char('/');
            return;
        }
        // "=" with no new number repeats the last operand: 2 + 3 = gives 5, and "=" again gives 8.
        right = nlastval;
    } else {
        right = ccurval.toDouble();
    }
    double result = nlastresult;
    switch (clastoperator.unicode()) {
    case '+': result += right; break;
    case '-': result -= right; break;
    case '*': result *= right; break;
    case '/':
        if (right == 0) return divisionbyzero();
        result /= right;
        break;
    }
    if (!equals) clastoperator = op;
    m_divisionkeyed = !equals && op == QLatin1Char('/');
    ccurval.clear();
    m_display = shown(result);
    m_answershown = equals;
    // The running result stays unrounded: 1 / 3 shows 0.3333, yet * 3 = then gives 1.
    nlastresult = result;
    nlastval = right;
}

void CalculatorEngine::replacevalue(double value) {
    const QString text = shown(value);
    showentry(text);
}

void CalculatorEngine::squareroot() {
    const double v = result();
    if (v < 0) {
        m_notice = kRoot;
        return;
    }
    replacevalue(std::sqrt(v));
}

// nlastval is the operand of the last operation key: in 200 + 10 % the entry becomes 10 * 200 /
// 100 = 20, and "=" gives 220.
void CalculatorEngine::percent() { replacevalue(result() * nlastval / 100.0); }

void CalculatorEngine::reciprocal() {
    const double v = result();
    if (v == 0) {
        m_notice = kDivide;
        return;
    }
    replacevalue(1.0 / v);
}

void CalculatorEngine::plusminus() { replacevalue(-result()); }

void CalculatorEngine::memoryclear() {
    nmemval = 0;
    m_memoryshown = false;
}

void CalculatorEngine::memoryrecall() { showentry(shown(nmemval)); }

void CalculatorEngine::memorystore() {
    nmemval = result();
    m_memoryshown = true;
}

void CalculatorEngine::memoryadd() { nmemval += result(); }

void CalculatorEngine::clearall() {
    nlastresult = 0;
    nlastval = 0;
    clastoperator = QLatin1Char('+');
    m_divisionkeyed = false;
    showentry(QString());
}

void CalculatorEngine::clearentry() {
    showentry(QString());
    nlastval = 0;
}

void CalculatorEngine::back() {
    if (m_display.size() <= 1) {
        showentry(QString());
        return;
    }
    // Going through a number drops a point left at the end: 12.5 loses its 5 and shows 12. A lone
    // minus sign does not convert and gives 0.
    showentry(shown(m_display.left(m_display.size() - 1).toDouble()));
}
