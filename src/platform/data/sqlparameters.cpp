/*
 * Walks the SQL text once from left to right, copying quoted texts and comments whole and putting
 * the callback's answer in place of each parameter.
 */
#include "platform/data/sqlparameters.h"

namespace rt {

namespace {
bool startsName(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool inName(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }
} // namespace

QString rewriteParameters(const QString& sql,
                          const std::function<QString(const QString& name)>& replace) {
    QString out;
    out.reserve(sql.size());
    const int n = int(sql.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        int copyTo = -1; // a quoted text or a comment is copied as it stands, up to this place
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'it''s' is copied as two quoted texts side
            // by side. An unclosed quote runs to the end.
            const int end = int(sql.indexOf(c, i + 1));
            copyTo = end < 0 ? n - 1 : end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            copyTo = end < 0 ? n - 1 : end;
        }
        if (copyTo >= 0) {
            out += QStringView(sql).mid(i, copyTo - i + 1);
            i = copyTo;
        } else if (c == QLatin1Char('?')) {
            // In "a = ?vp_x" i is 4 and j stops at 9, so the name is the 4 characters from 5. In
            // "?1" the name is empty and the 1 is copied as text.
            int j = i + 1;
            if (j < n && startsName(sql[j]))
                while (j < n && inName(sql[j])) ++j;
            out += replace(sql.mid(i + 1, j - i - 1).toLower());
            i = j - 1;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace rt
