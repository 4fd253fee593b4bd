#pragma once
// Readable GoogleTest output for Qt values: a failed EXPECT_EQ on texts or dates shows the text or
// the date, not the bytes of the object.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QDate& d, std::ostream* os) {
    *os << (d.isValid() ? d.toString(Qt::ISODate).toStdString() : std::string("empty date"));
}
inline void PrintTo(const QDateTime& t, std::ostream* os) {
    *os << (t.isValid() ? t.toString(Qt::ISODate).toStdString() : std::string("empty date-time"));
}
inline void PrintTo(const QStringList& l, std::ostream* os) {
    *os << '[';
    for (qsizetype i = 0; i < l.size(); ++i) *os << (i ? ", " : "") << '"' << l[i].toStdString() << '"';
    *os << ']';
}
QT_END_NAMESPACE
