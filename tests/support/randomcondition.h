#pragma once
// Condition texts made at random from the condition grammar (rt::expr::Parser), with random but
// valid spacing, for the round-trip properties and the fuzz programs. The same seed gives the
// same texts on every machine (std::mt19937 is specified to the bit; the choices use only its
// raw output).
//
//   RandomCondition make(42);
//   QString text = make.condition(4);   // e.g. "( NRENT-  -1 BETWEEN 0 AND .5 ) OR !LFLAG"
#include <QString>
#include <QStringList>
#include <random>

class RandomCondition {
public:
    explicit RandomCondition(unsigned seed) : m_rng(seed) {}

    QString condition(int depth) {
        if (depth <= 0) return pick({".T.", ".F.", "LFLAG", "ISNULL(NAME)", "XEMPTY(NAME)"});
        switch (below(12)) {
        case 0: return number(depth - 1) + gap() + pick({"=", "<>", "!=", "<", "<=", ">", ">=", "=="}) + gap() + number(depth - 1);
        case 1: return text(depth - 1) + gap() + pick({"=", "==", "<>", "<"}) + gap() + text(depth - 1);
        case 2: return number(depth - 1) + " BETWEEN " + number(depth - 1) + " AND " + number(depth - 1);
        case 3: return text(depth - 1) + " LIKE " + pick({"'Bos%'", "[a_b]", "''"});
        case 4: return pick({"NAME", "NRENT", "OWNER.CCITY"}) + " IS NULL";
        case 5: return number(depth - 1) + " IN (" + number(depth - 1) + "," + gap() + number(depth - 1) + ")";
        case 6: return pick({"!", "! ", "NOT ", "not "}) + condition(depth - 1);
        case 7: return condition(depth - 1) + pick({" AND ", " and ", " OR "}) + condition(depth - 1);
        case 8: return "(" + gap() + condition(depth - 1) + gap() + ")";
        case 9: return pick({"BETWEEN(", "INLIST("}) + number(depth - 1) + "," + number(depth - 1) + "," + number(depth - 1) + ")";
        case 10: return "IIF(" + condition(depth - 1) + ", " + condition(depth - 1) + ", " + condition(depth - 1) + ")";
        default: return "XEMPTY(" + text(depth - 1) + ")";
        }
    }

    QString number(int depth) {
        if (depth <= 0) return pick({"0", "1", "12.50", ".5", "999", "NRENT", "OWNER.NRENT", "n1"});
        switch (below(8)) {
        case 0: return cat(pick({"-", "+", "- ", "+-"}), number(depth - 1));
        case 1:
        case 2: return cat(number(depth - 1) + gap() + pick({"+", "-", "*", "/", "-"}) + gap(), number(depth - 1));
        case 3: return number(0) + gap() + "^" + gap() + pick({"2", "-1", "0.5", "-x"});
        case 4: return "(" + gap() + number(depth - 1) + gap() + ")";
        case 5: return "ROUND(" + number(depth - 1) + "," + gap() + pick({"0", "2"}) + ")";
        case 6: return "AT(" + text(depth - 1) + ", " + text(depth - 1) + ")";
        default: return number(0);
        }
    }

    QString text(int depth) {
        if (depth <= 0) return pick({"NAME", "'x'", "[a b]", "\"q\"", "'O''Neil'", "''", "[a]]b]", "OWNER.CCITY"});
        switch (below(5)) {
        case 0: return pick({"UPPER(", "ALLTRIM(", "TRIM(", "LTRIM("}) + text(depth - 1) + ")";
        case 1: return text(depth - 1) + gap() + "+" + gap() + text(depth - 1);
        case 2: return "(" + text(depth - 1) + ")";
        default: return text(0);
        }
    }

private:
    unsigned below(unsigned n) { return unsigned(m_rng() % n); }
    QString pick(std::initializer_list<const char*> choices) {
        return QString::fromLatin1(choices.begin()[below(unsigned(choices.size()))]);
    }
    QString gap() { return pick({"", "", " ", "  "}); }
    // Written one after the other, the texts must not make "--", which the lexer reads as a comment.
    static QString cat(const QString& a, const QString& b) {
        return a.endsWith('-') && b.startsWith('-') ? a + ' ' + b : a + b;
    }

    std::mt19937 m_rng;
};
