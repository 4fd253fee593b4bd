/*
 * Builds fixed-width records for households in memory and joins them into the text of one file. A
 * layout gives each record set its field widths and forms; a Record writes values in that order
 * straight into the set's text and adds what does not fit to a shared problem list. The caller
 * runs addheader, which restarts the sequence number, then addhousehold for each household, then
 * addfooter, with one number running through them all. Finally text() walks the sets side by side
 * and uses the numbers to bring each household's records together again.
 */
#include "housing/a50058records.h"

#include <climits>
#include <cstring>
#include <vector>

namespace {

// Text stands left with blanks after it; Zeros and Blanks are whole numbers standing right, filled
// with that character; Date is eight digits, month, day, year; Flag is Y or blank.
enum class Form : quint8 { Text, Zeros, Blanks, Date, Flag };

// Width counts bytes. A Date field must be 8 wide, since putdate writes eight digits whatever the
// width says.
struct Field {
    int width;
    Form form;
    const char* required = nullptr; // what a user calls the field, when it must not be empty
};

} // namespace

// How one record set is written: its fields in order, then a constant tail.
struct a50058layout {
    const char* record;
    std::vector<Field> fields;
    const char* tail = "";
};

namespace {

using Layout = a50058layout;

// `count` fields of one width and form, appended.
void repeat(std::vector<Field>& fields, int count, int width, Form form) {
    // The size_t cast picks the insert overload that takes a count and a value.
    fields.insert(fields.end(), size_t(count), Field{width, form});
}

// Held in a function static, like the other layouts, because record sets keep a pointer to it and
// need it for as long as they live.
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

// The order here and the order of the appends in addfamily have to change together: fields carry
// no names, so one too many or too few shifts all that follow.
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
        // This is fld46, which text() reads back by number to choose the program record. A field
        // added or removed before it calls for a new number there.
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
    // Twenty-one fields, matched by the fifteen unit items and six payment items that
    // addunitfields appends.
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

// Both fields are filled by the Record constructor, so addfooter appends nothing more.
const Layout& footer() {
    static const Layout layout{"footer", {{5, Form::Text}, {5, Form::Zeros}}};
    return layout;
}

// ---- building -------------------------------------------------------------------------------

// A social security number or a postal code as stored, its dashes dropped, as a number.
a50058item withoutdashes(const a50058item& item) {
    // "012-34-5678" becomes the number 12345678; in a Blanks field of nine the leading zero then
    // shows as a blank.
    const QString text = item.text();
    return a50058item::textnumber(text.contains(QLatin1Char('-'))
                                      ? QString(text).remove(QLatin1Char('-'))
                                      : text);
}

// Positions count from 0. For "12345-6789" the pairs 0, 5 and 6, 4 give 12345 and 6789 and step
// over the dash; a text too short gives an empty part.
a50058item textpart(const a50058item& item, int from, int length) {
    return a50058item::textnumber(QStringView(item.text()).mid(from, length));
}

// Decimal units are ten-thousandths. Rounding comes before the division, so 3.6 gives 4 where
// dividing alone would cut it to 3.
int whole(const a50058item& item) { return int(item.number().rounded(0).units() / 10000); }

// One record being built: each field appended is written into its columns in its form at once.
class Record {
public:
    // Takes the next sequence number and a blank record in the set. The write pointer goes
    // straight into the set's text, which may move when it grows, so one Record has to be finished
    // before the next is begun in the same set.
    Record(a50058recordsets& sets, a50058recordset& set, const QString& ctenantid,
           const QString& type, int& seq)
        : m_problems(sets.problems), m_layout(set.layout()), m_id(ctenantid),
          m_p(set.add(ctenantid, ++seq)) {
        // Type and number are fld1 and fld2 of each layout, so the callers start at fld3.
        append(type);
        append(a50058item(seq));
    }

    // Fields beyond the layout's (fld51 of the family record) are not written.
    void append(const a50058item& item) {
        if (m_n >= m_layout.fields.size())
            return;
        const Field& field = m_layout.fields[m_n++];
        // An empty required field is reported but still written in its form, so the columns after
        // it hold.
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
            *m_p = item.flag() ? 'Y' : ' ';
            break;
        }
        // Moves on by the full width however little was written, which keeps a short text from
        // pulling the next field forward.
        m_p += field.width;
        m_column += field.width;
    }

private:
    // One byte a character: a character the file cannot hold becomes "?", a control character
    // (a line break in a name) a blank, so that every record keeps its columns. The record is
    // blank to begin with.
    void puttext(const QString& text, int width) {
        // Longer text is cut at the width without a problem being reported.
        const qsizetype used = std::min(text.size(), qsizetype(width));
        const QChar* chars = text.constData();
        for (qsizetype n = 0; n < used; ++n) {
            const char16_t c = chars[n].unicode();
            m_p[n] = c < 0x20 || c == 0x7f ? ' ' : c > 0xff ? '?' : char(c);
        }
    }

    void putnumber(rt::Decimal value, const Field& field, char fill) {
        const qint64 rounded = value.rounded(0).units() / 10000;
        // A negative number is reported and then written without its sign, as the form has no
        // place for one.
        if (rounded < 0)
            problem(QStringLiteral("%1 is negative").arg(rounded), field);
        qint64 number = rounded < 0 ? -rounded : rounded;
        int at = field.width;
        // Digits go in from the right, at least one, so that 0 in a Blanks field shows as a single
        // 0 rather than as nothing.
        do {
            m_p[--at] = char('0' + number % 10);
            number /= 10;
        } while (number > 0 && at > 0);
        // Digits left over had no column: 123456 in a width of 5 is written as 23456 and reported.
        if (number > 0)
            problem(QStringLiteral("%1 has more than %2 digits").arg(rounded).arg(field.width),
                    field);
        // The record is blank already, so just another fill needs writing: 42 in a width of 5
        // becomes 00042, or three blanks and 42.
        if (fill != ' ')
            std::memset(m_p, fill, size_t(at));
    }

    void putdate(const QDate& date, const Field& field) {
        // A missing date is eight zeros, not blanks.
        if (!date.isValid()) {
            std::memset(m_p, '0', 8);
            return;
        }
        int year = 0, month = 0, day = 0;
        date.getDate(&year, &month, &day);
        if (year < 1 || year > 9999)
            problem(QStringLiteral("the year %1 has no four digits").arg(year), field);
        // Brings the year into four digits after the report above, since a negative or larger one
        // would give characters outside 0 to 9. 5 March 1998 is written 03051998.
        year = std::abs(year) % 10000;
        int n = 0;
        for (const int digit : {month / 10, month % 10, day / 10, day % 10, year / 1000,
                                year / 100 % 10, year / 10 % 10, year % 10})
            m_p[n++] = char('0' + digit);
    }

    // append has already counted the field, so m_n is its number from 1, while m_column still
    // stands on its first column. The date in fld5 of a family record is thus reported with
    // columns 24-31.
    void problem(const QString& what, const Field& field) {
        const QString household =
            m_id.isEmpty() ? QString()
                           : QStringLiteral(" of household %1").arg(m_id.trimmed());
        m_problems.append(QStringLiteral("%1%2, fld%3 (columns %4-%5): %6")
                              .arg(QString::fromLatin1(m_layout.record), household)
                              .arg(m_n)
                              .arg(m_column)
                              .arg(m_column + field.width - 1)
                              .arg(what));
    }

    QStringList& m_problems;
    const Layout& m_layout;
    const QString& m_id;
    char* m_p;
    size_t m_n = 0;
    int m_column = 1;
};

// Opens a household: this record's number marks in text() where the household begins, so it is
// built before the others. The item count in att(1) is the number of members and also limits the
// ages below.
void addfamily(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
               const QDate& hudeffdt, int& seq) {
    const a50058list& att = data.lattpdetails;
    const a50058list& bg = data.labackgrounddata;
    const a50058table& members = data.lamemberdetails;
    const int count = whole(att(1));
    Record f(sets, sets.mir1, ctenantid, QStringLiteral("1"), seq);
    f.append(withoutdashes(members(1, 7)));
    static const QString kBlanks(8, QLatin1Char(' '));
    f.append(kBlanks);
    f.append(a50058item(hudeffdt));
    f.append(att(1));
    // A household of 8 gives two ages and then three zeros. The zeros are needed to keep fld12 and
    // what follows in place.
    for (int row = 7; row <= 11; ++row) // the ages of members 7 to 11, who have no member record
        f.append(count >= row && row <= members.rows() ? members(row, 8) : a50058item(0));
    f.append(att(2));
    f.append(att(4)); // item 4 comes before item 3
    f.append(att(3));
    for (int n = 5; n <= 13; ++n)
        f.append(att(n));
    // Fills fld24, which no item of the list supplies; without it items 14 to 19 would each stand
    // one field early.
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
    // Stops at six members and at the rows the table has. A household of 8 gets six records here,
    // and the ages of the other two go into the family record.
    const int count = std::min({whole(data.lattpdetails(1)), members.rows(), 6});
    for (int row = 1; row <= count; ++row) {
        Record f(sets, sets.mir2, ctenantid, QStringLiteral("2"), seq);
        f.append(a50058item(row));
        f.append(members(row, 1)); // in capitals already
        f.append(members(row, 2));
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
        // Built after the test above, so a skipped line uses up no sequence number.
        Record f(sets, sets.mir3, ctenantid, QStringLiteral("3"), seq);
        // The table has the amount first, the record has it last, hence columns 2, 3, 1.
        f.append(lines(row, 2));
        f.append(lines(row, 3));
        f.append(lines(row, 1));
    }
}

void addprogramfields(Record& f, const a50058dataset& data) {
    const a50058list& unit = data.launitdetails;
    const int admission = whole(a50058item(data.lchudadmissioncode));
    // An admission code of 0 is written as a blank; others go in as digits.
    f.append(a50058item(admission == 0 ? QStringLiteral(" ") : QString::number(admission)));
    for (int n = 1; n <= 4; ++n)
        f.append(unit(n));
    f.append(textpart(unit(5), 0, 5));
    f.append(textpart(unit(5), 6, 4));
    f.append(unit(6));
    f.append(unit(7));
    f.append(a50058item(unit(8).date()));
}

// Fills fld13 to fld33, so it has to follow addprogramfields directly.
void addunitfields(Record& f, const a50058dataset& data) {
    for (int n = 9; n <= 23; ++n)
        f.append(data.launitdetails(n));
    for (int n = 20; n <= 25; ++n)
        f.append(data.lattpdetails(n));
}

// The first letter of the type picks one of three record kinds. Any other letter or an empty type
// adds no record and takes no number.
void addprogram(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                const QString& programtype, int& seq) {
    const a50058list& att = data.lattpdetails;
    const QChar program = programtype.isEmpty() ? QChar() : programtype.at(0).toUpper();
    if (program == QLatin1Char('E')) {
        Record f(sets, sets.mir6, ctenantid, QStringLiteral("6"), seq);
        addprogramfields(f, data);
        addunitfields(f, data);
        f.append(a50058item(data.glutilityreembursement));
        f.append(att(26));
        f.append(att(27));
    } else if (program == QLatin1Char('V')) {
        Record f(sets, sets.mir7, ctenantid, QStringLiteral("7"), seq);
        addprogramfields(f, data);
        addunitfields(f, data);
        for (int n = 26; n <= 33; ++n)
            f.append(att(n));
        // The 0 holds the place of item 34 when not all are eligible, so that item 35 stays in the
        // last field.
        f.append(data.glalleligible ? att(34) : a50058item(0));
        f.append(att(35));
    } else if (program == QLatin1Char('M')) {
        Record f(sets, sets.mir8, ctenantid, QStringLiteral("8"), seq);
        addprogramfields(f, data);
        for (int n = 20; n <= 25; ++n)
            f.append(att(n));
        f.append(a50058item(data.glutilityreembursement));
        f.append(att(26));
        // Trimmed because text starts at the field's first column, and leading blanks would take
        // up part of its 14.
        f.append(a50058item(att(27).text().trimmed()));
        f.append(att(28));
        f.append(att(29));
    }
}

// ---- writing --------------------------------------------------------------------------------

void putline(QByteArray& bytes, QByteArrayView line) {
    bytes.append(line.data(), line.size());
    // Two bytes a line, which text() counts in when it reserves the space.
    bytes.append("\r\n", 2);
}

// The records of one household at `at` and after in `set`: those built before the next
// household's family record, numbered below `next`; `at` moves past them. The numbers, not the
// tenant ids, mark where a household ends: a tenant data may hold a household twice.
template <typename Each>
void household(const a50058recordset& set, qsizetype& at, int next, Each each) {
    // Relies on the numbers rising within a set, as they do when records are added in turn. Since
    // `at` stays where the last household ended, each set is walked once over the whole file.
    for (; at < set.size() && set.sequence(at) < next; ++at)
        each(at);
}

} // namespace

a50058recordset::a50058recordset(const a50058layout& layout)
    : m_layout(&layout), m_length(qsizetype(std::strlen(layout.tail))) {
    // Each record of a set has the same length, the widths plus the tail, which is what lets
    // line() find one by multiplication.
    for (const Field& field : layout.fields)
        m_length += field.width;
}

QByteArrayView a50058recordset::line(qsizetype record) const {
    // A view into the set's own text, which adding another record may move.
    return QByteArrayView(m_text).sliced(record * m_length, m_length);
}

// Fields count from 1, and the column is the sum of the widths before: fld3 after widths 1 and 5
// starts at offset 6. The tail belongs to no field.
QByteArrayView a50058recordset::field(qsizetype record, int n) const {
    qsizetype column = 0;
    for (int f = 1; f < n; ++f)
        column += m_layout->fields[size_t(f - 1)].width;
    return line(record).sliced(column, m_layout->fields[size_t(n - 1)].width);
}

// Ids, numbers and text grow together, so one index serves all three. The new record is blank
// apart from its tail, which is why fields write just their own characters. The pointer returned
// holds until the next add.
char* a50058recordset::add(const QString& ctenantid, int seq) {
    m_ids.append(ctenantid);
    m_seqs.append(seq);
    const qsizetype at = m_text.size();
    m_text.resize(at + m_length, ' ');
    char* record = m_text.data() + at;
    const qsizetype tail = qsizetype(std::strlen(m_layout->tail));
    std::memcpy(record + m_length - tail, m_layout->tail, size_t(tail));
    return record;
}

a50058recordsets::a50058recordsets()
    : mirh(header()), mir1(family()), mir2(member()), mir3(income()), mir6(certificate()),
      mir7(voucher()), mir8(rehabilitation()), mirf(footer()) {}

namespace a50058records {

void addheader(a50058recordsets& sets, const QString& mailboxid, const QString& federalid,
               const QDateTime& built, int& seq) {
    // Starts the file over; the header then takes number 1.
    seq = 0;
    Record f(sets, sets.mirh, QString(), QStringLiteral("MHR58"), seq);
    f.append(a50058item(mailboxid));
    f.append(a50058item(federalid));
    f.append(a50058item(built.date()));
    f.append(a50058item(built.time().toString(QStringLiteral("HHmmss"))));
}

void addhousehold(a50058recordsets& sets, const a50058dataset& data, const QString& ctenantid,
                  const QDate& hudeffdt, const QString& programtype, int& seq) {
    // The family record has to come first: the records built after it carry higher numbers than
    // its own and lower ones than the next family's, and text() sorts them to households by that.
    addfamily(sets, data, ctenantid, hudeffdt, seq);
    addmembers(sets, data, ctenantid, seq);
    addincome(sets, data, ctenantid, seq);
    addprogram(sets, data, ctenantid, programtype, seq);
}

void addfooter(a50058recordsets& sets, int& seq) {
    // The record is complete once constructed, with the number after the last household's.
    Record(sets, sets.mirf, QString(), QStringLiteral("MND58"), seq);
}

Text text(const a50058recordsets& sets) {
    Text out{{}, sets.problems};
    // Text is still put together from what there is, so a caller has to look at the problems as
    // well as the bytes.
    if (sets.mirh.isEmpty() || sets.mirf.isEmpty())
        out.problems.prepend(QStringLiteral("The records of the file have not been built."));
    // Adds up the bytes beforehand to avoid repeated growth. The first line gives the length for
    // the whole set and is asked for just when there is one.
    qsizetype size = 0;
    for (const a50058recordset* set : {&sets.mirh, &sets.mir1, &sets.mir2, &sets.mir3, &sets.mir6,
                                       &sets.mir7, &sets.mir8, &sets.mirf})
        size += set->size() * ((set->isEmpty() ? 0 : set->line(0).size()) + 2);
    out.bytes.reserve(size);
    for (qsizetype n = 0; n < sets.mirh.size(); ++n)
        putline(out.bytes, sets.mirh.line(n));
    qsizetype members = 0, incomes = 0, certificates = 0, vouchers = 0, rehabilitations = 0;
    for (qsizetype n = 0; n < sets.mir1.size(); ++n) {
        // With families numbered 2 and 7, the first household takes the records numbered 3 to 6.
        // The last one has no successor, so INT_MAX lets it take the rest.
        const int next = n + 1 < sets.mir1.size() ? sets.mir1.sequence(n + 1) : INT_MAX;
        putline(out.bytes, sets.mir1.line(n));
        household(sets.mir2, members, next, [&](qsizetype r) { putline(out.bytes, sets.mir2.line(r)); });
        household(sets.mir3, incomes, next, [&](qsizetype r) { putline(out.bytes, sets.mir3.line(r)); });
        const char code = sets.mir1.field(n, 46).at(0); // the program code
        const auto program = [&](char chosen, const a50058recordset& set, qsizetype& at) {
            // The records are stepped over even when the family's code names another program; left
            // in place, they would be met again under the next household.
            household(set, at, next, [&](qsizetype r) {
                if (code == chosen)
                    putline(out.bytes, set.line(r));
            });
        };
        program('3', sets.mir6, certificates);
        program('4', sets.mir7, vouchers);
        program('5', sets.mir8, rehabilitations);
    }
    for (qsizetype n = 0; n < sets.mirf.size(); ++n)
        putline(out.bytes, sets.mirf.line(n));
    return out;
}

} // namespace a50058records
