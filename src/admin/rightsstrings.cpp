/*
 * Converts between rights strings of '1' and '0' and the flag field of a catalogue. Character n
 * belongs to the nth visible row, so a string is only meaningful with the same rows in the same
 * order. The decoders share flags() and apply(); fill() copies the flags into a keyed array.
 */
#include "admin/rightsstrings.h"

#include "platform/data/cursor.h"

namespace {

QString withoutBreaks(const QString& text) {
    QString s = text.trimmed();
    s.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return s;
}

} // namespace

QString RightsStrings::encode(rt::Cursor& catalogue, const QString& field) {
    QString out;
    const int column = catalogue.fieldIndex(field);
    for (int recNo : catalogue.visibleRecNos())
        out += column >= 0 && catalogue.valueAt(recNo, column).toBool() ? QLatin1Char('1')
                                                                          : QLatin1Char('0');
    return out;
}

// Any character other than '1' is a false flag but still takes a position. With skipBlanks "1 01"
// gives true, false, true; without it the blank counts, giving true, false, false, true.
QList<bool> RightsStrings::flags(const QString& text, bool skipBlanks) {
    QList<bool> out;
    for (const QChar c : withoutBreaks(text)) {
        if (skipBlanks && (c == QLatin1Char(' ') || c == QLatin1Char('\t'))) continue;
        out << (c == QLatin1Char('1'));
    }
    return out;
}

void RightsStrings::apply(const QList<bool>& flags, rt::Cursor& catalogue, const QString& field) {
    if (catalogue.fieldIndex(field) < 0) return;
    qsizetype n = 0;
    for (int recNo : catalogue.visibleRecNos()) {
        catalogue.go(recNo);
        // Rows beyond the end of the list are set to false, and surplus flags are ignored.
        catalogue.setValue(field, rt::Value(n < flags.size() && flags[n]));
        ++n;
    }
    catalogue.goTop();
}

void RightsStrings::decodeflat(const QString& text, rt::Cursor& catalogue, const QString& field) {
    apply(flags(text, false), catalogue, field);
}

bool RightsStrings::decodelines(const QString& text, rt::Cursor& catalogue, const QString& field) {
    apply(flags(text, true), catalogue, field);
    // False means that the string was empty; the rows have then all been set to false.
    return !withoutBreaks(text).isEmpty();
}

QList<bool> RightsStrings::decodereport(const QString& text) { return flags(text, true); }

RightsArray RightsStrings::fill(rt::Cursor& catalogue, const QString& field,
                                const std::function<QString(const rt::Cursor&)>& key) {
    RightsArray out;
    const int column = catalogue.fieldIndex(field);
    // The loop moves the cursor, since key() reads the current row, so the caller's row is
    // remembered and restored; 0 stands for none.
    const int kept = catalogue.hasCurrentRow() ? catalogue.recNo() : 0;
    for (int recNo : catalogue.visibleRecNos()) {
        catalogue.go(recNo);
        out.append({key(catalogue).trimmed().toUpper(),
                    column >= 0 && catalogue.value(column).toBool()});
    }
    if (kept > 0) catalogue.go(kept);
    else catalogue.goTop();
    return out;
}
