#include "housing/a50058records.h"

#include <vector>

namespace {

enum class Form : quint8 { Text, Zeros, Blanks, Date, Flag };

struct Field {
    int width;
    Form form;
    const char* required = nullptr; // what a user calls the field, when it must not be empty
};

// How one record set is written: its fields in order, then a constant tail.
struct Layout {
    const char* record;
    std::vector<Field> fields;
    const char* tail = "";
};

// `count` fields of one width and form, appended.
void repeat(std::vector<Field>& fields, int count, int width, Form form) {
    fields.insert(fields.end(), size_t(count), Field{width, form});
}

const Layout& header() {
    static const Layout layout{"header",
                               {{5, Form::Text},
                                {5, Form::Zeros},
                                {10, Form::Text, "agency mailbox id"},
                                {10, Form::Text, "agency federal id"},
                                {8, Form::Date},
                                {6, Form::Text}}};
    return layout;
}

const Layout& family() {
    static const Layout layout = [] {
        Layout l{"family record",
                 {{1, Form::Text},
                  {5, Form::Zeros},
                  {9, Form::Blanks, "social security number of the head of household"},
                  {8, Form::Text},
                  {8, Form::Date, "HUD effective date"},
                  {2, Form::Zeros}},
                 "000000"};
        repeat(l.fields, 5, 3, Form::Zeros); // fld7 to fld11: ages of members 7 to 11
        for (int width : {6, 6, 6, 6, 2, 6, 5, 5, 4, 5, 5, 5, 4, 6, 6, 5, 5, 5, 5}) // fld12-30
            l.fields.push_back({width, Form::Zeros});
        l.fields.push_back({8, Form::Date});
        l.fields.push_back({5, Form::Zeros});
        l.fields.push_back({4, Form::Zeros});
        repeat(l.fields, 6, 1, Form::Flag); // fld34 to fld39
        l.fields.push_back({1, Form::Zeros});
        l.fields.push_back({1, Form::Zeros});
        l.fields.push_back({1, Form::Text});
        l.fields.push_back({1, Form::Zeros});
        l.fields.push_back({1, Form::Zeros});
        l.fields.push_back({9, Form::Blanks});
        l.fields.push_back({1, Form::Zeros});
        l.fields.push_back({25, Form::Text});
        l.fields.push_back({14, Form::Text});
        l.fields.push_back({5, Form::Zeros});
        l.fields.push_back({2, Form::Zeros}); // fld50; fld51 is not written
        return l;
    }();
    return layout;
}

const Layout& member() {
    static const Layout layout{"member record",
                               {{1, Form::Text},
                                {5, Form::Zeros},
                                {2, Form::Zeros},
                                {20, Form::Text, "last name"},
                                {20, Form::Text, "first name"},
                                {8, Form::Date},
                                {1, Form::Text},
                                {1, Form::Text},
                                {1, Form::Text},
                                {9, Form::Blanks}}};
    return layout;
}

const Layout& income() {
    static const Layout layout{"income record",
                               {{1, Form::Text},
                                {5, Form::Zeros},
                                {2, Form::Zeros},
                                {2, Form::Text},
                                {6, Form::Zeros}}};
    return layout;
}

// fld1 to fld12, alike in the three program records.
std::vector<Field> programfields() {
    return {{1, Form::Text},  {5, Form::Zeros}, {1, Form::Text},
            {40, Form::Text, "unit address"},   {10, Form::Text}, {25, Form::Text},
            {2, Form::Text},  {5, Form::Zeros}, {4, Form::Zeros}, {35, Form::Text},
            {9, Form::Text},  {8, Form::Date}};
}

// fld13 to fld33 of the certificate and voucher records.
void unitfields(std::vector<Field>& fields) {
    fields.push_back({2, Form::Zeros});
    fields.push_back({1, Form::Text});
    fields.push_back({1, Form::Text});
    fields.push_back({5, Form::Zeros});
    fields.push_back({8, Form::Text});
    repeat(fields, 10, 1, Form::Flag);
    repeat(fields, 6, 5, Form::Zeros);
}

const Layout& certificate() {
    static const Layout layout = [] {
        Layout l{"certificate record", programfields()};
        unitfields(l.fields);
        l.fields.push_back({1, Form::Flag});
        l.fields.push_back({5, Form::Zeros});
        l.fields.push_back({1, Form::Text});
        return l;
    }();
    return layout;
}

const Layout& voucher() {
    static const Layout layout = [] {
        Layout l{"voucher record", programfields()};
        unitfields(l.fields);
        repeat(l.fields, 10, 5, Form::Zeros);
        return l;
    }();
    return layout;
}

const Layout& rehabilitation() {
    static const Layout layout = [] {
        Layout l{"moderate rehabilitation record", programfields()};
        repeat(l.fields, 6, 5, Form::Zeros);
        l.fields.push_back({1, Form::Flag});
        l.fields.push_back({5, Form::Zeros});
        l.fields.push_back({14, Form::Text});
        l.fields.push_back({1, Form::Text});
        l.fields.push_back({1, Form::Text});
        return l;
    }();
    return layout;
}

const Layout& footer() {
    static const Layout layout{"footer", {{5, Form::Text}, {5, Form::Zeros}}};
    return layout;
}

// ---- building -------------------------------------------------------------------------------

a50058item text(const char* literal) { return a50058item(QString::fromLatin1(literal)); }

// A social security number or a postal code part as stored, its dashes dropped, as a number.
a50058item withoutdashes(const a50058item& item) {
    return a50058item(QString(item.text()).remove(QLatin1Char('-'))).number();
}

a50058item textpart(const a50058item& item, int from, int length) {
    return a50058item(item.text().mid(from, length)).number();
}

int whole(const a50058item& item) { return int(item.number().rounded(0).units() / 10000); }

a50058record& added(QList<a50058record>& set, const QString& ctenantid, const char* type,
                    int& seq, qsizetype size) {
    a50058record& record = set.emplaceBack();
    record.ctenantid = ctenantid;
    record.fields.reserve(size);
    record.fields.append(text(type));
    record.fields.append(a50058item(++seq));
    return record;
}

void addfamily(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
               const QDate& hudeffdt, int& seq) {
    const a50058list& att = data.lattpdetails;
    const a50058list& bg = data.labackgrounddata;
    const a50058table& members = data.lamemberdetails;
    const int count = whole(att(1));
    QList<a50058item>& f = added(sets.mir1, ctenantid, "1", seq, 51).fields;
    f.append(withoutdashes(members(1, 7)));
    f.append(a50058item(QString(8, QLatin1Char(' '))));
    f.append(a50058item(hudeffdt));
    f.append(att(1));
    for (int row = 7; row <= 11; ++row) // the ages of members 7 to 11, who have no member record
        f.append(count >= row && row <= members.rows() ? members(row, 8) : a50058item(0));
    f.append(att(2));
    f.append(att(4)); // item 4 comes before item 3
    f.append(att(3));
    for (int n = 5; n <= 13; ++n)
        f.append(att(n));
    f.append(a50058item(0));
    for (int n = 14; n <= 19; ++n)
        f.append(att(n));
    f.append(a50058item(bg(1).date()));
    f.append(textpart(bg(2), 0, 5));
    f.append(textpart(bg(2), 6, 4));
    for (int n = 3; n <= 13; ++n)
        f.append(bg(n));
    f.append(withoutdashes(bg(14)));
    for (int n = 15; n <= 19; ++n)
        f.append(bg(n));
    f.append(a50058item(QDate()));
}

void addmembers(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                int& seq) {
    const a50058table& members = data.lamemberdetails;
    const int count = std::min({whole(data.lattpdetails(1)), members.rows(), 6});
    for (int row = 1; row <= count; ++row) {
        QList<a50058item>& f = added(sets.mir2, ctenantid, "2", seq, 10).fields;
        f.append(a50058item(row));
        f.append(a50058item(members(row, 1).text().toUpper()));
        f.append(a50058item(members(row, 2).text().toUpper()));
        f.append(a50058item(members(row, 3).date()));
        for (int column = 4; column <= 6; ++column)
            f.append(members(row, column));
        f.append(withoutdashes(members(row, 7)));
    }
}

void addincome(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
               int& seq) {
    const a50058table& lines = data.laexpectedincome;
    for (int row = 1; row <= lines.rows(); ++row) {
        if (lines(row, 2).isempty()) // a line left empty for a member whose wages do not count
            continue;
        QList<a50058item>& f = added(sets.mir3, ctenantid, "3", seq, 5).fields;
        f.append(lines(row, 2));
        f.append(lines(row, 3));
        f.append(lines(row, 1));
    }
}

void addprogramfields(QList<a50058item>& f, const a50058dataset& data) {
    const a50058list& unit = data.launitdetails;
    const int admission = whole(a50058item(data.lchudadmissioncode));
    f.append(a50058item(admission == 0 ? QStringLiteral(" ") : QString::number(admission)));
    for (int n = 1; n <= 4; ++n)
        f.append(unit(n));
    f.append(textpart(unit(5), 0, 5));
    f.append(textpart(unit(5), 6, 4));
    f.append(unit(6));
    f.append(unit(7));
    f.append(a50058item(unit(8).date()));
}

void addunitfields(QList<a50058item>& f, const a50058dataset& data) {
    for (int n = 9; n <= 23; ++n)
        f.append(data.launitdetails(n));
    for (int n = 20; n <= 25; ++n)
        f.append(data.lattpdetails(n));
}

void addprogram(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                const QString& programtype, int& seq) {
    const a50058list& att = data.lattpdetails;
    const QChar program = programtype.isEmpty() ? QChar() : programtype.at(0).toUpper();
    if (program == QLatin1Char('E')) {
        QList<a50058item>& f = added(sets.mir6, ctenantid, "6", seq, 36).fields;
        addprogramfields(f, data);
        addunitfields(f, data);
        f.append(a50058item(data.glutilityreembursement));
        f.append(att(26));
        f.append(att(27));
    } else if (program == QLatin1Char('V')) {
        QList<a50058item>& f = added(sets.mir7, ctenantid, "7", seq, 43).fields;
        addprogramfields(f, data);
        addunitfields(f, data);
        for (int n = 26; n <= 33; ++n)
            f.append(att(n));
        f.append(data.glalleligible ? att(34) : a50058item(0));
        f.append(att(35));
    } else if (program == QLatin1Char('M')) {
        QList<a50058item>& f = added(sets.mir8, ctenantid, "8", seq, 23).fields;
        addprogramfields(f, data);
        for (int n = 20; n <= 25; ++n)
            f.append(att(n));
        f.append(a50058item(data.glutilityreembursement));
        f.append(att(26));
        f.append(a50058item(att(27).text().trimmed()));
        f.append(att(28));
        f.append(att(29));
    }
}

// ---- writing --------------------------------------------------------------------------------

class LineWriter {
public:
    LineWriter(a50058records::Text& out) : m_out(out) {}

    void write(const Layout& layout, const a50058record& record) {
        int column = 1;
        const qsizetype count = std::min(qsizetype(layout.fields.size()), record.fields.size());
        for (qsizetype n = 0; n < count; ++n) {
            const Field& field = layout.fields[size_t(n)];
            m_at = {&layout, &record, int(n) + 1, column};
            put(field, record.fields[n]);
            column += field.width;
        }
        for (qsizetype n = count; n < qsizetype(layout.fields.size()); ++n)
            m_out.bytes.append(layout.fields[size_t(n)].width, ' ');
        m_out.bytes.append(layout.tail);
        m_out.bytes.append("\r\n", 2);
    }

private:
    struct Place {
        const Layout* layout;
        const a50058record* record;
        int field, column;
    };

    void put(const Field& field, const a50058item& item) {
        if (field.required && item.isempty())
            problem(QStringLiteral("%1 is empty").arg(QString::fromLatin1(field.required)), field);
        switch (field.form) {
        case Form::Text:
            puttext(item.text(), field.width);
            break;
        case Form::Zeros:
            putnumber(item.number(), field, '0');
            break;
        case Form::Blanks:
            putnumber(item.number(), field, ' ');
            break;
        case Form::Date:
            putdate(item.date(), field);
            break;
        case Form::Flag:
            m_out.bytes.append(item.flag() ? 'Y' : ' ');
            break;
        }
    }

    // One byte a character: a character the file cannot hold becomes "?", a control character
    // (a line break in a name) a blank, so that every record keeps its columns.
    void puttext(const QString& text, int width) {
        const qsizetype used = std::min(text.size(), qsizetype(width));
        for (qsizetype n = 0; n < used; ++n) {
            const char16_t c = text.at(n).unicode();
            m_out.bytes.append(c < 0x20 || c == 0x7f ? ' ' : c > 0xff ? '?' : char(c));
        }
        m_out.bytes.append(width - used, ' ');
    }

    void putnumber(rt::Decimal value, const Field& field, char fill) {
        const qint64 rounded = value.rounded(0).units() / 10000;
        if (rounded < 0)
            problem(QStringLiteral("%1 is negative").arg(rounded), field);
        qint64 number = rounded < 0 ? -rounded : rounded;
        char digits[20];
        int length = 0;
        do {
            digits[length++] = char('0' + number % 10);
            number /= 10;
        } while (number > 0);
        if (length > field.width) {
            problem(QStringLiteral("%1 has more than %2 digits").arg(rounded).arg(field.width), field);
            length = field.width;
        }
        m_out.bytes.append(field.width - length, fill);
        while (length > 0)
            m_out.bytes.append(digits[--length]);
    }

    void putdate(const QDate& date, const Field& field) {
        if (!date.isValid()) {
            m_out.bytes.append(8, '0');
            return;
        }
        if (date.year() < 1 || date.year() > 9999)
            problem(QStringLiteral("the year %1 has no four digits").arg(date.year()), field);
        char text[9];
        const int year = std::abs(date.year()) % 10000;
        const int parts[] = {date.month() / 10, date.month() % 10, date.day() / 10, date.day() % 10,
                             year / 1000,       year / 100 % 10,   year / 10 % 10,  year % 10};
        for (int n = 0; n < 8; ++n)
            text[n] = char('0' + parts[n]);
        m_out.bytes.append(text, 8);
    }

    void problem(const QString& what, const Field& field) {
        const QString household =
            m_at.record->ctenantid.isEmpty()
                ? QString()
                : QStringLiteral(" of household %1").arg(m_at.record->ctenantid.trimmed());
        m_out.problems.append(QStringLiteral("%1%2, fld%3 (columns %4-%5): %6")
                                  .arg(QString::fromLatin1(m_at.layout->record), household)
                                  .arg(m_at.field)
                                  .arg(m_at.column)
                                  .arg(m_at.column + field.width - 1)
                                  .arg(what));
    }

    a50058records::Text& m_out;
    Place m_at{};
};

// The records of one household at the front of `set` from `at` on; `at` moves past them.
template <typename Each>
void household(const QList<a50058record>& set, qsizetype& at, const QString& ctenantid, Each each) {
    for (; at < set.size() && set[at].ctenantid == ctenantid; ++at)
        each(set[at]);
}

} // namespace

namespace a50058records {

void addheader(a50058recordsets& sets, const QString& mailboxid, const QString& federalid,
               const QDateTime& built, int& seq) {
    seq = 0;
    QList<a50058item>& f = added(sets.mirh, QString(), "MHR58", seq, 6).fields;
    f.append(a50058item(mailboxid));
    f.append(a50058item(federalid));
    f.append(a50058item(built.date()));
    f.append(a50058item(built.time().toString(QStringLiteral("HHmmss"))));
}

void addhousehold(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                  const QDate& hudeffdt, const QString& programtype, int& seq) {
    addfamily(sets, data, ctenantid, hudeffdt, seq);
    addmembers(sets, data, ctenantid, seq);
    addincome(sets, data, ctenantid, seq);
    addprogram(sets, data, ctenantid, programtype, seq);
}

void addfooter(a50058recordsets& sets, int& seq) {
    added(sets.mirf, QString(), "MND58", seq, 2);
}

Text text(const a50058recordsets& sets) {
    Text out;
    out.bytes.reserve(sets.mir1.size() * 235 + sets.mir2.size() * 68 + sets.mir3.size() * 16 +
                      (sets.mir6.size() + sets.mir7.size() + sets.mir8.size()) * 254 + 64);
    if (sets.mirh.isEmpty() || sets.mirf.isEmpty())
        out.problems.append(QStringLiteral("The records of the file have not been built."));
    LineWriter writer(out);
    for (const a50058record& record : sets.mirh)
        writer.write(header(), record);
    qsizetype members = 0, incomes = 0, certificates = 0, vouchers = 0, rehabilitations = 0;
    for (const a50058record& family : sets.mir1) {
        const QString& id = family.ctenantid;
        writer.write(::family(), family);
        household(sets.mir2, members, id, [&](const a50058record& r) { writer.write(member(), r); });
        household(sets.mir3, incomes, id, [&](const a50058record& r) { writer.write(income(), r); });
        const int code = family.fields.size() > 45 ? whole(family.fields[45]) : 0; // fld46
        const auto program = [&](int chosen, const Layout& layout) {
            return [&, chosen](const a50058record& r) {
                if (code == chosen)
                    writer.write(layout, r);
            };
        };
        household(sets.mir6, certificates, id, program(3, certificate()));
        household(sets.mir7, vouchers, id, program(4, voucher()));
        household(sets.mir8, rehabilitations, id, program(5, rehabilitation()));
    }
    for (const a50058record& record : sets.mirf)
        writer.write(footer(), record);
    return out;
}

} // namespace a50058records
