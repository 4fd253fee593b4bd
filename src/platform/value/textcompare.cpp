#include "platform/value/textcompare.h"

namespace rt {

namespace {

bool onlyBlanksFrom(const QString& text, qsizetype from) {
    for (qsizetype i = from; i < text.size(); ++i)
        if (text.at(i) != QLatin1Char(' ')) return false;
    return true;
}

// Whether text begins with head; a null text and an empty one are alike here (QString's own
// startsWith tells them apart).
bool beginsWith(const QString& text, const QString& head) {
    return text.size() >= head.size() && QStringView(text).first(head.size()) == QStringView(head);
}

} // namespace

QString trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

bool textEquals(const QString& left, const QString& right, Exact exact) {
    if (exact == Exact::Off) {
        if (right.isEmpty()) return true;
        if (left.size() >= right.size()) return beginsWith(left, right);
        // A shorter left side counts as padded with blanks to the right side's length.
        return beginsWith(right, left) && onlyBlanksFrom(right, left.size());
    }
    const QString& shorter = left.size() <= right.size() ? left : right;
    const QString& longer = left.size() <= right.size() ? right : left;
    return beginsWith(longer, shorter) && onlyBlanksFrom(longer, shorter.size());
}

} // namespace rt
