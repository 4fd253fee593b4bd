/*
 * Turns CSV header texts into typed field descriptions and cell texts into values of those fields.
 * A header row already split at its commas goes through joinedHeader() first, then parse() reads
 * each declaration, and value() converts cells by the type letter parse() stored. The declaration
 * shape lives in one pattern, which parse() and looksLikeDeclaration() share. Text that does not
 * fit leaves as an rt::Error quoting it.
 */
#include "platform/csv/csvfield.h"

#include "platform/error.h"

#include <QDateTime>
#include <QRegularExpression>

namespace rt {

namespace {

const QRegularExpression& declarationPattern() {
    // Groups: 1 name, 2 type letter, 3 width, 4 decimals, 5 the +NUL mark. No blank is allowed
    // inside the parentheses or before +NUL, so "N(12, 2)" does not match.
    static const QRegularExpression pattern(QStringLiteral(
        R"(^\s*([A-Za-z_][A-Za-z0-9_]*)\s+([A-Za-z])(?:\((\d+)(?:,(\d+))?\))?(\+NUL)?\s*$)"));
    return pattern;
}

// A decimal text as ten-thousandths, exactly.
qint64 currencyUnits(const QString& text, bool* ok) {
    // A digit must stand before the point and a plus sign is not taken: ".5" and "+1" fail, as
    // does a fifth decimal.
    static const QRegularExpression pattern(QStringLiteral(R"(^(-?)(\d+)(?:\.(\d{1,4}))?$)"));
    const QRegularExpressionMatch m = pattern.match(text);
    *ok = m.hasMatch();
    if (!*ok) return 0;
    // Overwrites ok, so a run of digits too long for qint64 is reported as a failure too.
    const qint64 whole = m.captured(2).toLongLong(ok);
    // Padding on the right gives the decimals their place value: "3.5" has fraction "5", padded to
    // 5000, so the result is 35000.
    const qint64 fraction = m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    const qint64 units = whole * 10000 + fraction;
    // The sign is applied last because the whole part of "-0.05" is 0 and could not carry it; the
    // result is -500.
    return m.captured(1).isEmpty() ? units : -units;
}

} // namespace

CsvField CsvField::parse(const QString& declaration) {
    const QRegularExpressionMatch m = declarationPattern().match(declaration);
    if (!m.hasMatch())
        throw Error(
            errc::SyntaxError,
            QStringLiteral("the field declaration \"%1\" is not NAME TYPE, NAME TYPE(WIDTH) "
                           "or NAME TYPE(WIDTH,DECIMALS)")
                .arg(declaration));
    CsvField f;
    f.name = m.captured(1);
    f.field.name = f.name;
    f.field.type = m.captured(2).toUpper().at(0).toLatin1();
    // A width or decimals left out is an empty capture and becomes 0, which normalized() then
    // receives.
    f.field.width = m.captured(3).toInt();
    f.field.decimals = m.captured(4).toInt();
    f.nulTerminated = m.hasCaptured(5);
    if (f.nulTerminated && f.field.type != 'C' && f.field.type != 'M')
        throw Error(
            errc::SyntaxError,
            QStringLiteral("+NUL is for character and memo fields only: %1").arg(declaration));
    try {
        f.field = f.field.normalized();
    } catch (const Error& e) {
        throw Error(
            errc::SyntaxError,
            QStringLiteral("the field declaration \"%1\": %2").arg(declaration, e.message()));
    }
    return f;
}

// Tests the shape only: "amount N(12)+NUL" is true here, yet parse() refuses it.
bool CsvField::looksLikeDeclaration(const QString& text) {
    return declarationPattern().match(text).hasMatch();
}

QStringList CsvField::joinedHeader(const QStringList& cells) {
    QStringList joined;
    bool open = false;
    for (const QString& cell : cells) {
        if (open)
            joined.last() += QLatin1Char(',') + cell;
        else
            joined.append(cell);
        // Brackets are counted over the whole joined text: "amount N(12" stays open, and adding
        // ",2)" balances it.
        open = joined.last().count(QLatin1Char('(')) > joined.last().count(QLatin1Char(')'));
    }
    return joined;
}

Value CsvField::value(const QString& cell) const {
    const TableField& f = field;
    auto refuse = [&](const QString& what) -> Value {
        throw Error(errc::DataTypeMismatch,
                    QStringLiteral("field %1: \"%2\" is not %3").arg(f.name, cell, what), f.name);
    };
    // Only the non-text types use the trimmed text; C and M keep the blanks of the cell.
    const QString t = cell.trimmed();
    bool ok = true;
    switch (f.type) {
    case 'C': {
        const QString text = nulTerminated && !cell.isEmpty() ? cell + QChar(0) : cell;
        // The added NUL counts towards the width, so C(5)+NUL takes at most four characters.
        if (text.size() > f.width)
            refuse(QStringLiteral("at most %1 characters long").arg(f.width));
        return Value::character(text, f.width);
    }
    case 'M':
        return Value::memo(nulTerminated && !cell.isEmpty() ? cell + QChar(0) : cell);
    case 'N':
    case 'F':
    case 'B': {
        if (t.isEmpty()) return Value::blank(f.valueType(), f.width, f.decimals);
        const double n = t.toDouble(&ok);
        if (!ok) refuse(QStringLiteral("a number"));
        return f.type == 'B' ? Value::doubleValue(n) : Value(n, f.decimals);
    }
    case 'I': {
        const int n = t.isEmpty() ? 0 : t.toInt(&ok);
        if (!ok) refuse(QStringLiteral("a whole number"));
        return Value(n);
    }
    case 'Y': {
        const qint64 units = t.isEmpty() ? 0 : currencyUnits(t, &ok);
        if (!ok) refuse(QStringLiteral("an amount with at most four decimals"));
        return Value::currency(units);
    }
    case 'L': {
        const QString u = t.toUpper();
        if (u.isEmpty() || u == QLatin1String("F") || u == QLatin1String("N") ||
            u == QLatin1String(".F."))
            return Value(false);
        if (u == QLatin1String("T") || u == QLatin1String("Y") || u == QLatin1String(".T."))
            return Value(true);
        return refuse(QStringLiteral("T, F, Y, N, .T. or .F."));
    }
    case 'D': {
        if (t.isEmpty()) return Value(QDate());
        const QDate d = QDate::fromString(t, Qt::ISODate);
        if (!d.isValid()) refuse(QStringLiteral("a date YYYY-MM-DD"));
        return Value(d);
    }
    case 'T': {
        if (t.isEmpty()) return Value(QDateTime());
        const QDateTime s = QDateTime::fromString(t, Qt::ISODate);
        if (!s.isValid()) refuse(QStringLiteral("a date-time YYYY-MM-DDTHH:MM:SS"));
        return Value(s);
    }
    }
    return refuse(QStringLiteral("of a known type"));
}

} // namespace rt
