#pragma once
// UsageFormula: the conversion from usage in potentially fatal crashes to observed usage that
// the reference data hold as text ("y=x^0.5"), read by an evaluator of its own. It knows
// numbers, the variable x, + - * / ^ (power, right to left), unary minus and parentheses, and
// nothing else: any other text is refused as a fault of the data and never evaluated. The text
// may start with "y=" (or "="); what follows is the expression.
//
//   std::optional<UsageFormula> f = UsageFormula::parse("y=x^0.5", &why);
//   f->evaluate(0.64) == 0.8
//   UsageFormula::parse("y=system(x)", &why)   // nothing; why names what is wrong
//
// A division by 0 gives 0, as the calculators' divisions do; a result that is not a finite
// number (a power of a negative number) gives 0 too.
#include <QString>
#include <memory>
#include <optional>

class UsageFormula {
public:
    struct Node;

    static std::optional<UsageFormula> parse(const QString& text, QString* why = nullptr);
    double evaluate(double x) const;
    const QString& text() const { return m_text; }

private:
    QString m_text;
    std::shared_ptr<const Node> m_root;
};
