#include "platform/data/connectionstring.h"

namespace rt {

namespace {

// Puts value behind every "key=" of text (keys matched without regard to case).
QString insertAfter(const QString& text, const QString& key, const QString& value) {
    QString out;
    int from = 0;
    for (;;) {
        const int at = int(text.indexOf(key, from, Qt::CaseInsensitive));
        if (at < 0) break;
        out += QStringView(text).mid(from, at - from + key.size());
        out += value;
        from = at + int(key.size());
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace

QString ConnectionString::quotedValue(const QString& value) {
    static const QString special = QStringLiteral(";{}=");
    bool quote = value != value.trimmed();
    for (QChar c : value)
        if (special.contains(c)) quote = true;
    if (!quote) return value;
    QString v = value;
    v.replace(QLatin1Char('}'), QStringLiteral("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

QString ConnectionString::fill(const QString& templ, const QString& login, const QString& password) {
    return insertAfter(insertAfter(templ, QStringLiteral("UID="), quotedValue(login)),
                       QStringLiteral("PWD="), quotedValue(password));
}

QString ConnectionString::withoutPassword(const QString& s) {
    QString out;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
        const int at = int(s.indexOf(QLatin1String("PWD="), i, Qt::CaseInsensitive));
        if (at < 0) break;
        out += QStringView(s).mid(i, at - i + 4);
        int j = at + 4;
        if (j < n && s[j] == QLatin1Char('{')) {
            // up to the closing brace; "}}" stands for one brace inside
            ++j;
            while (j < n) {
                if (s[j] == QLatin1Char('}')) {
                    if (j + 1 < n && s[j + 1] == QLatin1Char('}')) { j += 2; continue; }
                    ++j;
                    break;
                }
                ++j;
            }
        } else {
            while (j < n && s[j] != QLatin1Char(';')) ++j;
        }
        i = j;
    }
    out += QStringView(s).mid(i);
    return out;
}

} // namespace rt
