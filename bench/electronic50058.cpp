// The electronic 50058 file for 10,000 generated households of one to nine members: the
// calculator building its records over the tenant data (its hudcalc filling each household's
// 50058 data set from the rows) and writing them, against a plain loop that formats the same
// lines from the same rows and writes them the same way (one atomic write), in the same run,
// pair after pair in turn. Both files are checked to be the same, line for line, below the
// header (whose time is that of each side's own build). Prints the median times and their
// ratio. ./bench_electronic50058 [households]
#include "benchgoal.h"

#include "core/strings/stringtables.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/fs/searchpath.h"
#include "platform/ui/scriptedui.h"
#include "support/households50058.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using namespace households50058;

constexpr double kGoal = 1.5;
// An odd count makes the median one measured time instead of the mean of two. The warm-up pair
// comes on top, so each side runs 12 times.
constexpr int kPairs = 11;

// ---- the plain loop: every line written by hand from the rows --------------------------------

void text(QByteArray& line, const QString& value, int width) {
    // The field comes out exactly `width` bytes long, cut or padded on the right with blanks:
    // "Ann" in 5 gives "Ann" and two blanks.
    const qsizetype used = std::min(value.size(), qsizetype(width));
    for (qsizetype n = 0; n < used; ++n) {
        const char16_t c = value.at(n).unicode();
        // One byte is written per UTF-16 unit, so that columns stay aligned. Control characters
        // become blanks, and what Latin-1 can't hold becomes a question mark.
        line.append(c < 0x20 || c == 0x7f ? ' ' : c > 0xff ? '?' : char(c));
    }
    line.append(width - used, ' ');
}

// Right-aligns a number: 45 in width 5 gives 00045. The value must not be negative, and the width
// should hold all its digits, because surplus digits are written out, not cut, and would push
// later fields along.
void number(QByteArray& line, qint64 value, int width, char fill = '0') {
    char digits[20];
    int length = 0;
    // The digits come out last first and are appended in reverse below. Testing at the end lets 0
    // still yield one digit.
    do {
        digits[length++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    line.append(width - length, fill);
    while (length > 0)
        line.append(digits[--length]);
}

void amount(QByteArray& line, rt::Decimal value, int width) {
    // Rounds to whole units first. The division then takes off the four decimal places that
    // units() carries: 1234.56 becomes 1235, then 12350000 units, then 1235.
    number(line, value.rounded(0).units() / 10000, width);
}

void date(QByteArray& line, const QDate& day) {
    // A missing date still fills its eight columns. A valid one is written month, day, year, so 5
    // March 2024 gives 03052024.
    if (!day.isValid()) {
        line.append(8, '0');
        return;
    }
    number(line, day.month(), 2);
    number(line, day.day(), 2);
    number(line, day.year(), 4);
}

void flag(QByteArray& line, bool set) { line.append(set ? 'Y' : ' '); }

// Reads the leading number and stops at the first character that is no digit: " 12A3" gives 12.
// Empty or blank text gives 0.
qint64 digits(const QString& value) {
    qint64 n = 0;
    qsizetype at = 0;
    while (at < value.size() && value.at(at) == QLatin1Char(' '))
        ++at;
    for (; at < value.size() && value.at(at).isDigit(); ++at)
        n = n * 10 + value.at(at).digitValue();
    return n;
}

// The hyphens have to go first, because digits() would stop at one: "12-34" would give 12 instead
// of 1234.
qint64 ssn(const QString& value) { return digits(QString(value).remove(QLatin1Char('-'))); }

// Closes a record and empties the line. The record writers append without clearing, so each of
// them must finish here.
void end(QByteArray& file, QByteArray& line) {
    file.append(line);
    file.append("\r\n", 2);
    line.clear();
}

struct Plain {
    // A reference, not a copy: the household must outlive this object.
    const Household& h;
    rt::Decimal total;
    QDate agedate;

    rt::Decimal figure(int n) const {
        // A figure stored with the household wins over the fallbacks below. Without one, a
        // contract rent of 700 and a utility allowance of 80 give 780 for figure 22.
        if (h.figures.contains(n))
            return h.figures.value(n).number();
        switch (n) {
        case 2: return total;
        case 20: return h.contractrent;
        case 21: return h.utilityallowance;
        case 22: return h.contractrent + h.utilityallowance;
        default: return {};
        }
    }
    bool unitflag(int n) const { return h.unititems.value(n).flag(); }
    bool backflag(int n) const { return h.backgrounditems.value(n).flag(); }
    int count() const { return int(h.members.size()); }
};

void family(QByteArray& file, QByteArray& line, const Plain& p, int& seq) {
    const Household& h = p.h;
    line.append('1');
    // The sequence number is shared by reference and raised before each record, so it runs on
    // through all record types and households. The household needs at least one member, as the
    // first is read here unchecked.
    number(line, ++seq, 5);
    number(line, ssn(h.members[0].ssn), 9, ' ');
    line.append(8, ' ');
    date(line, h.hudeffdt);
    number(line, p.count(), 2);
    // Members beyond the sixth get no record in members(), so their ages go here. A household of
    // nine fills three of the five places and leaves 000 in the other two.
    for (int row = 7; row <= 11; ++row)
        number(line, p.count() >= row ? ageat(h.members[row - 1].birth, p.agedate) : 0, 3);
    // The two arrays run in parallel: items[n] is written widths[n] wide. The order is that of the
    // line, not of the numbers (4 comes before 3), and the 0 marks a place that is filled with
    // zeros, four wide.
    const int items[] = {2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0, 14, 15, 16, 17, 18, 19};
    const int widths[] = {6, 6, 6, 6, 2, 6, 5, 5, 4, 5, 5, 5, 4, 6, 6, 5, 5, 5, 5};
    for (int n = 0; n < 19; ++n)
        amount(line, items[n] ? p.figure(items[n]) : rt::Decimal(), widths[n]);
    date(line, h.admitted);
    number(line, digits(h.zip.left(5)), 5);
    // Position 5, the separator, is skipped: "43215-1234" gives 43215 and 1234. A zip of five
    // digits gives 0000 here.
    number(line, digits(h.zip.mid(6, 4)), 4);
    for (int n = 3; n <= 8; ++n)
        flag(line, p.backflag(n));
    number(line, digits(h.backgrounditems.value(9).text()), 1);
    line.append("0 00", 4); // items 10 to 13: no code given
    number(line, ssn(h.members[0].ssn), 9, ' ');
    number(line, programcode(h.cprogtype), 1);
    text(line, h.members[0].last.toUpper(), 25);
    text(line, h.backgrounditems.value(17).text(), 14);
    amount(line, h.backgrounditems.value(18).number(), 5);
    number(line, p.count(), 2);
    line.append("000000", 6);
    end(file, line);
}

void members(QByteArray& file, QByteArray& line, const Plain& p, int& seq) {
    // Capped at six records; family() carries the ages of the seventh member onwards.
    for (int row = 1; row <= std::min(p.count(), 6); ++row) {
        const Member& m = p.h.members[row - 1];
        line.append('2');
        number(line, ++seq, 5);
        number(line, row, 2);
        text(line, m.last.toUpper(), 20);
        text(line, m.first.toUpper(), 20);
        date(line, m.birth);
        text(line, m.sex, 1);
        text(line, m.relation, 1);
        // Writes N when not set, where flag() would leave a blank.
        line.append(m.disabled ? 'Y' : 'N');
        number(line, ssn(m.ssn), 9, ' ');
        end(file, line);
    }
}

void incomes(QByteArray& file, QByteArray& line, const Plain& p, int& seq) {
    // Not capped at six as in members(): the incomes of every member are written, one record for
    // each.
    for (int row = 1; row <= p.count(); ++row) {
        const Member& m = p.h.members[row - 1];
        const auto put = [&](const Income& i) {
            line.append('3');
            number(line, ++seq, 5);
            number(line, row, 2);
            text(line, i.code, 2);
            amount(line, i.amount, 6);
            end(file, line);
        };
        const bool nowages = m.relation.trimmed() == QLatin1String("Y");
        // Only the wages of a member with relation Y are left out; that member's other incomes
        // still get records. A skipped income uses up no sequence number.
        for (const Income& i : m.incomes)
            if (!i.wages || !nowages)
                put(i);
    }
}

void program(QByteArray& file, QByteArray& line, const Plain& p, int& seq) {
    const Household& h = p.h;
    const int code = programcode(h.cprogtype);
    // Leaves before the sequence number is raised, so a household without a program code leaves no
    // gap in the numbering.
    if (code == 0)
        return;
    line.append(char('3' + code)); // 6, 7, 8
    number(line, ++seq, 5);
    const qint64 admission = digits(h.admissioncode);
    // One column only: 0 or no code gives a blank, and otherwise the last digit is kept, so 12
    // gives 2.
    line.append(admission == 0 ? ' ' : char('0' + admission % 10));
    text(line, h.address, 40);
    text(line, h.unitno, 10);
    text(line, h.city, 25);
    text(line, h.state, 2);
    number(line, digits(h.zip.left(5)), 5);
    number(line, digits(h.zip.mid(6, 4)), 4);
    text(line, h.building, 35);
    text(line, h.census, 9);
    date(line, h.unitready);
    if (code != 5) {
        number(line, p.count(), 2);
        text(line, h.unititems.value(10).text(), 1);
        text(line, h.unititems.value(11).text(), 1);
        amount(line, h.unititems.value(12).number(), 5);
        text(line, h.unititems.value(13).text(), 8);
        for (int n = 14; n <= 23; ++n)
            flag(line, p.unitflag(n));
    }
    // These six figures are common to all programs. From figure 26 on, both meaning and format
    // depend on the code: figure 27 is an amount under code 4 but text under the others.
    for (int n = 20; n <= 25; ++n)
        amount(line, p.figure(n), 5);
    if (code == 3) {
        flag(line, h.utilityreimbursed);
        amount(line, p.figure(26), 5);
        text(line, h.figures.value(27).text(), 1);
    } else if (code == 4) {
        for (int n = 26; n <= 33; ++n)
            amount(line, p.figure(n), 5);
        amount(line, h.alleligible ? p.figure(34) : rt::Decimal(), 5);
        amount(line, p.figure(35), 5);
    } else {
        flag(line, h.utilityreimbursed);
        amount(line, p.figure(26), 5);
        // Trimmed before padding, so that the text starts in the first of its 14 columns.
        text(line, h.figures.value(27).text().trimmed(), 14);
        text(line, h.figures.value(28).text(), 1);
        text(line, h.figures.value(29).text(), 1);
    }
    end(file, line);
}

QByteArray plainfile(const QList<Household>& households, const QDate& agedate) {
    QByteArray file, line;
    // Room for 1,200 bytes a household, 12,000,000 for 10,000 of them, to spare the loop repeated
    // growth of the buffer.
    file.reserve(qsizetype(households.size()) * 1200);
    // Starts at 1 because the header's literal already holds 00001; the first family record gets
    // 2.
    int seq = 1;
    const QDateTime built = QDateTime::currentDateTime();
    line.append("MHR5800001");
    text(line, QStringLiteral("MBX0000001"), 10);
    text(line, QStringLiteral("FED0000001"), 10);
    date(line, built.date());
    text(line, built.time().toString(QStringLiteral("HHmmss")), 6);
    end(file, line);
    for (const Household& h : households) {
        // The lambda runs at once and adds up the members' annual incomes a single time per
        // household, ready for figure(2).
        const Plain p{h, [&] {
                          rt::Decimal sum;
                          for (const Member& m : h.members)
                              sum = sum + annualincome(m);
                          return sum;
                      }(),
                      agedate};
        // This order of records is part of the result: main compares the two files byte for byte
        // below the header.
        family(file, line, p, seq);
        members(file, line, p, seq);
        incomes(file, line, p, seq);
        program(file, line, p, seq);
    }
    line.append("MND58");
    // Every line raises the number once, so the trailer's number is also the count of lines in the
    // file.
    number(line, ++seq, 5);
    end(file, line);
    return file;
}

// ---- the two sides ----------------------------------------------------------------------------

struct Bench {
    QTemporaryDir dir;
    rt::ui::ScriptedUi ui;
    NoHousing housing;
    QList<Household> households;
    // Declared after the housing and the households it is built from, so it is destroyed before
    // them.
    std::unique_ptr<Calculator> calc;
    QString file, plain;

    explicit Bench(int count) : households(generate(count)) {
        rt::fs::setSearchPath(rt::fs::SearchPath(QStringLiteral(QV_RUN_DIR)));
        // The calculator's file is expected below this temporary folder, so the current folder is
        // set before any run.
        rt::fs::setCurrentFolder(dir.path());
        rt::DataSession& session = rt::DataSession::current();
        auto agency = rt::Cursor::create({{QStringLiteral("cmailboxid"), rt::Type::Character, 10},
                                          {QStringLiteral("cfederalid"), rt::Type::Character, 10}});
        agency->appendBlank();
        agency->setValue(0, rt::Value(QStringLiteral("MBX0000001")));
        agency->setValue(1, rt::Value(QStringLiteral("FED0000001")));
        session.open(std::move(agency), QStringLiteral("v_agency"));
        // The alias must match the one calculator() passes on.
        session.open(tenantcursor(households), QStringLiteral("tenants"));
        calc = std::make_unique<Calculator>(housing, households);
        // The day is taken once, at construction: on 5 March 2024 the name is HA240305.txt.
        file = dir.filePath(QStringLiteral("ARC50058/HA%1.txt")
                                .arg(QDate::currentDate().toString(QStringLiteral("yyMMdd"))));
        plain = dir.filePath(QStringLiteral("plain.txt"));
    }

    bool calculator() {
        // The cursors come first, as the text is made from them. Building them is part of the
        // timed work.
        calc->s8create50058cursors(QStringLiteral("tenants"));
        return calc->s8createelect50058text();
    }
    // Takes the date for ages from the calculator, so that both sides reckon ages as of the same
    // day.
    void loop() { rt::fs::writeFileAtomically(plain, plainfile(households, calc->dagecaldt)); }
};

QByteArray read(const QString& name) {
    QFile f(name);
    // A file that can't be opened reads as empty, which main treats as a failure.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    Bench bench(count);
    std::vector<double> measured, baseline;
    for (int i = 0; i < 1 + kPairs; ++i) { // the first pair warms up
        double m = 0, b = 0;
        for (int side = 0; side < 2; ++side) {
            // Even pairs start with the calculator and odd ones with the plain loop, so neither
            // side always gains from running second.
            const bool calculatorSide = (side == 0) == (i % 2 == 0);
            // Removed before the clock starts, so that each run creates its file anew and a
            // leftover can't pass for a fresh result.
            QFile::remove(calculatorSide ? bench.file : bench.plain);
            const auto start = std::chrono::steady_clock::now();
            if (calculatorSide) {
                if (!bench.calculator()) {
                    std::printf("the calculator wrote no file: %s\n",
                                qPrintable(bench.ui.messageBox.last().text));
                    return 1;
                }
            } else {
                bench.loop();
            }
            (calculatorSide ? m : b) = benchgoal::secondsSince(start);
        }
        if (i == 0) {
            const QByteArray a = read(bench.file), p = read(bench.plain);
            // Cutting at the first line break drops the header, whose build time may differ. The
            // test for emptiness is needed because two missing files would compare as equal.
            if (a.isEmpty() || a.mid(a.indexOf('\n')) != p.mid(p.indexOf('\n'))) {
                std::printf("the two files differ (%lld and %lld bytes)\n",
                            static_cast<long long>(a.size()), static_cast<long long>(p.size()));
                return 1;
            }
            continue;
        }
        measured.push_back(m);
        baseline.push_back(b);
    }
    const double m = benchgoal::median(measured), b = benchgoal::median(baseline);
    std::printf("%d households, %d pairs: calculator %.1f ms, plain loop %.1f ms (medians), "
                "file of %lld bytes\n",
                count, kPairs, m * 1000, b * 1000, static_cast<long long>(read(bench.file).size()));
    // Medians of 300 ms and 200 ms give 1.50, which still meets the goal. A baseline of zero is
    // passed on as -1 and reported as not measured.
    benchgoal::printGoal("electronic 50058 file, " + std::to_string(count) +
                             " households: time, calculator / plain loop",
                         b > 0 ? m / b : -1, "at most", kGoal);
    return 0;
}
