#include "platform/data/connectionstring.h"

#include <QStringList>

namespace rt {

namespace {

// The attributes of a connection string as they are written, without the ';' between them: a
// value in braces runs to its closing brace ("}}" is a brace inside it), so that a ';' or a key
// inside it is part of the value. A string that ends with ';' gives an empty last piece.
QStringList attributes(const QString& s) {
    QStringList pieces;
    const int n = int(s.size());
    int start = 0;
    int i = 0;
    while (i <= n) {
        while (i < n && s[i] != QLatin1Char('=') && s[i] != QLatin1Char(';'))
            ++i;
        if (i < n && s[i] == QLatin1Char('=')) {
            int j = ++i;
            while (j < n && s[j] == QLatin1Char(' '))
                ++j;
            if (j < n && s[j] == QLatin1Char('{')) {
                for (++j; j < n; ++j) {
                    if (s[j] != QLatin1Char('}')) continue;
                    if (j + 1 < n && s[j + 1] == QLatin1Char('}')) {
                        ++j;
                        continue;
                    }
                    ++j;
                    break;
                }
                i = j;
            }
            while (i < n && s[i] != QLatin1Char(';'))
                ++i;
        }
        pieces << s.mid(start, i - start);
        start = ++i;
    }
    return pieces;
}

// The attribute's key, trimmed; empty for a piece without "=".
QString keyOf(const QString& piece) {
    const qsizetype eq = piece.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : piece.left(eq).trimmed();
}

// Gives every attribute of that key (matched without regard to case) the value, written whole.
QStringList withValue(QStringList pieces, const QString& key, const QString& written) {
    for (QString& piece : pieces)
        if (keyOf(piece).compare(key, Qt::CaseInsensitive) == 0)
            piece = piece.left(piece.indexOf(QLatin1Char('=')) + 1) + written;
    return pieces;
}

} // namespace

QString ConnectionString::quotedValue(const QString& value) {
    // The characters ODBC gives a meaning to in a connection string's values.
    static const QString special = QStringLiteral("[]{}(),;?*=!@");
    bool quote = value != value.trimmed();
    for (QChar c : value)
        if (special.contains(c)) quote = true;
    if (!quote) return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString ConnectionString::fill(const QString& templ, const QString& login, const QString& password) {
    QStringList pieces =
        withValue(attributes(templ), QStringLiteral("UID"), quotedValue(login.trimmed()));
    return withValue(pieces, QStringLiteral("PWD"), quotedValue(password.trimmed()))
        .join(QLatin1Char(';'));
}

QString ConnectionString::withoutPassword(const QString& s) {
    return withValue(attributes(s), QStringLiteral("PWD"), QString()).join(QLatin1Char(';'));
}

} // namespace rt
