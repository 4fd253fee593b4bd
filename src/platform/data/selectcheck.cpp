#include "platform/data/selectcheck.h"

#include <QStringList>

namespace rt::selectcheck {

namespace {

// How a server may read the parts of a text that hide code: backslashes in literals (never, in
// E'...' literals only, or in every literal), $tag$ quoting, nested comments, [names], and the
// ways of engines that take # for a comment, `names`, and run what is in /*! ... */.
enum class Backslashes { Never, InEscapeLiterals, Always };

struct Reading {
    Backslashes backslashes;
    bool dollarQuotes = false;
    bool nestedComments = false;
    bool brackets = false;
    bool hashComments = false;
};

// What a text holds outside literals, quoted names and comments.
struct Scan {
    QStringList words;      // in upper case, in order
    bool moreAfterEnd = false; // code after a ';'
    bool open = false;         // a literal, quoted name or comment not closed
};

bool isWordStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

class Scanner {
public:
    Scanner(const QString& sql, Reading reading) : m_sql(sql), m_reading(reading) {}

    // Stops at the first word when firstOnly, else reads the whole text.
    Scan run(bool firstOnly) {
        Scan out;
        bool ended = false;
        while (m_at < m_sql.size() && !out.open) {
            const QChar c = m_sql.at(m_at);
            if (c.isSpace()) {
                ++m_at;
                continue;
            }
            if (skipComment(out.open)) continue;
            if (ended) {
                out.moreAfterEnd = true;
                break;
            }
            if (c == QLatin1Char(';')) {
                ended = true;
                ++m_at;
            } else if (c == QLatin1Char('\'')) {
                out.open = !skipLiteral(escapesIn(m_at));
            } else if (c == QLatin1Char('"')) {
                out.open = !skipQuoted(QLatin1Char('"'));
            } else if (c == QLatin1Char('`') && m_reading.hashComments) {
                out.open = !skipQuoted(QLatin1Char('`'));
            } else if (c == QLatin1Char('[') && m_reading.brackets) {
                out.open = !skipQuoted(QLatin1Char(']'));
            } else if (c == QLatin1Char('$') && m_reading.dollarQuotes && !followsWord()) {
                out.open = !skipDollarQuote();
            } else if (isWordStart(c)) {
                const qsizetype start = m_at;
                while (m_at < m_sql.size() && isWordPart(m_sql.at(m_at))) ++m_at;
                out.words << m_sql.mid(start, m_at - start).toUpper();
                if (firstOnly) break;
            } else {
                ++m_at;
            }
        }
        return out;
    }

private:
    bool at(qsizetype i, const char* text) const {
        for (qsizetype k = 0; text[k]; ++k)
            if (i + k >= m_sql.size() || m_sql.at(i + k) != QLatin1Char(text[k])) return false;
        return true;
    }
    bool followsWord() const { return m_at > 0 && isWordPart(m_sql.at(m_at - 1)); }

    // A comment at the place is skipped; open is set when it is not closed.
    bool skipComment(bool& open) {
        if (at(m_at, "--") || (m_reading.hashComments && at(m_at, "#"))) {
            const qsizetype end = m_sql.indexOf(QLatin1Char('\n'), m_at);
            m_at = end < 0 ? m_sql.size() : end + 1;
            return true;
        }
        if (!at(m_at, "/*") || (m_reading.hashComments && at(m_at, "/*!"))) return false;
        int depth = 0;
        while (m_at < m_sql.size()) {
            if (at(m_at, "/*") && (depth == 0 || m_reading.nestedComments)) {
                ++depth;
                m_at += 2;
            } else if (at(m_at, "*/")) {
                m_at += 2;
                if (--depth == 0) return true;
            } else {
                ++m_at;
            }
        }
        open = true;
        return true;
    }

    // Whether the literal that opens at the place takes backslash escapes: E'...' does where
    // the server knows escape literals, every literal does where the server reads them so.
    bool escapesIn(qsizetype quote) const {
        switch (m_reading.backslashes) {
        case Backslashes::Never: return false;
        case Backslashes::Always: return true;
        case Backslashes::InEscapeLiterals: break;
        }
        if (quote < 1 || m_sql.at(quote - 1).toUpper() != QLatin1Char('E')) return false;
        return quote < 2 || !isWordPart(m_sql.at(quote - 2));
    }

    // A '...' literal ('' inside is one quote); false when it is not closed.
    bool skipLiteral(bool backslashEscapes) {
        for (++m_at; m_at < m_sql.size(); ++m_at) {
            const QChar c = m_sql.at(m_at);
            if (backslashEscapes && c == QLatin1Char('\\')) {
                ++m_at;
            } else if (c == QLatin1Char('\'')) {
                if (!at(m_at + 1, "'")) {
                    ++m_at;
                    return true;
                }
                ++m_at;
            }
        }
        return false;
    }

    // A "..." name ("" inside is one quote), or one in `...` or [...]; false when it is not closed.
    bool skipQuoted(QChar quote) {
        for (++m_at; m_at < m_sql.size(); ++m_at) {
            if (m_sql.at(m_at) != quote) continue;
            if (m_at + 1 < m_sql.size() && m_sql.at(m_at + 1) == quote) {
                ++m_at;
                continue;
            }
            ++m_at;
            return true;
        }
        return false;
    }

    // $tag$ ... $tag$ (the tag may be empty); a $ that opens no such quote ($1) is passed over.
    bool skipDollarQuote() {
        qsizetype end = m_at + 1;
        if (end < m_sql.size() && isWordStart(m_sql.at(end)))
            while (end < m_sql.size() && isWordPart(m_sql.at(end)) && m_sql.at(end) != QLatin1Char('$')) ++end;
        if (end >= m_sql.size() || m_sql.at(end) != QLatin1Char('$')) {
            ++m_at;
            return true;
        }
        const QString tag = m_sql.mid(m_at, end - m_at + 1);
        const qsizetype close = m_sql.indexOf(tag, end + 1);
        if (close < 0) return false;
        m_at = close + tag.size();
        return true;
    }

    const QString& m_sql;
    Reading m_reading;
    qsizetype m_at = 0;
};

// Words that make a query write or begin a statement of another kind.
const char* const kRefusedWords[] = {"INSERT", "UPDATE", "DELETE", "MERGE", "INTO", "TRUNCATE", "DROP",
                                     "ALTER",  "CREATE", "GRANT",  "REVOKE", "COPY", "CALL", "EXEC",
                                     "EXECUTE", "VACUUM", "ATTACH", "DETACH", "PRAGMA"};

bool firstIsSelect(const QStringList& words) {
    return !words.isEmpty() && (words.first() == QLatin1String("SELECT") || words.first() == QLatin1String("WITH"));
}

bool passes(const QString& sql, Reading reading) {
    const Scan scan = Scanner(sql, reading).run(false);
    if (scan.open || scan.moreAfterEnd || !firstIsSelect(scan.words)) return false;
    for (const char* word : kRefusedWords)
        if (scan.words.contains(QLatin1String(word))) return false;
    return true;
}

} // namespace

bool startsWithSelect(const QString& sql) {
    const Scan scan = Scanner(sql, {Backslashes::Never}).run(true);
    return !scan.open && firstIsSelect(scan.words);
}

bool isOneSelect(const QString& sql) {
    for (Backslashes b : {Backslashes::Never, Backslashes::InEscapeLiterals, Backslashes::Always})
        for (int ways = 0; ways < 16; ++ways)
            if (!passes(sql, {b, (ways & 1) != 0, (ways & 2) != 0, (ways & 4) != 0, (ways & 8) != 0})) return false;
    return true;
}

Error notOneSelect(const QString& view) {
    return Error(errc::SyntaxError,
                 QStringLiteral("View '%1' is not run: its SQL is not one SELECT that only reads.").arg(view), view);
}

} // namespace rt::selectcheck
