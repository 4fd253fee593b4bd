/*
 * Stores the figures of one household as items that hold one kind of value at a time, and reads
 * them back without conversion errors: asking an item for a kind it does not hold gives a neutral
 * value instead of an exception. Lists and tables turn numbers counted from 1 into positions in
 * flat storage and check the range on every access.
 */
#include "housing/a50058dataset.h"

#include <stdexcept>

// Digits beyond the fourteenth are dropped: no field of the file holds that many.
rt::Decimal a50058item::textnumber(QStringView text) {
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    qint64 number = 0;
    // Leading zeros count towards the limit as well. Fourteen digits stay far below the qint64
    // maximum, so the multiplication cannot overflow.
    for (int digits = 0; at < text.size() && digits < 14; ++at, ++digits) {
        const char16_t c = text.at(at).unicode();
        if (c < u'0' || c > u'9')
            break;
        number = number * 10 + (c - u'0');
    }
    return rt::Decimal::whole(number);
}

bool a50058item::isempty() const {
    if (std::holds_alternative<std::monostate>(m_value))
        return true;
    if (const bool* set = std::get_if<bool>(&m_value))
        return !*set;
    if (std::holds_alternative<rt::Decimal>(m_value))
        return false;
    if (const QString* text = std::get_if<QString>(&m_value))
        return text->trimmed().isEmpty();
    // A date is the one kind left here, so std::get cannot throw.
    return !std::get<QDate>(m_value).isValid();
}

bool a50058item::flag() const {
    const bool* set = std::get_if<bool>(&m_value);
    return set && *set;
}

rt::Decimal a50058item::number() const {
    if (const rt::Decimal* amount = std::get_if<rt::Decimal>(&m_value))
        return *amount;
    if (const QString* text = std::get_if<QString>(&m_value))
        return textnumber(*text);
    return rt::Decimal();
}

QString a50058item::text() const {
    const QString* text = std::get_if<QString>(&m_value);
    return text ? *text : QString();
}

QDate a50058item::date() const {
    const QDate* date = std::get_if<QDate>(&m_value);
    return date ? *date : QDate();
}

a50058item& a50058list::operator()(int n) {
    if (n < 1 || n > size())
        throw std::out_of_range("50058 data set: no such item");
    return m_items[n - 1];
}

const a50058item& a50058list::operator()(int n) const {
    return const_cast<a50058list&>(*this)(n);
}

void a50058table::growto(int count) {
    // Cells lie row after row, so resizing at the end leaves filled rows where they are. A
    // reference taken from the table earlier may not outlive the growth.
    if (count > rows())
        m_cells.resize(qsizetype(count) * m_columns);
}

qsizetype a50058table::index(int row, int column) const {
    if (row < 1 || row > rows() || column < 1 || column > m_columns)
        throw std::out_of_range("50058 data set: no such cell");
    // In a table of 10 columns, row 2, column 3 is position 1 * 10 + 2 = 12.
    return qsizetype(row - 1) * m_columns + (column - 1);
}

a50058item& a50058table::operator()(int row, int column) { return m_cells[index(row, column)]; }

const a50058item& a50058table::operator()(int row, int column) const {
    return m_cells[index(row, column)];
}
