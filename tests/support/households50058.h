#pragma once
// Households as their rows hold them (tenant, unit, members and their income), a hudcalc of the
// tests' own that fills the 50058 data set from them, and a generator of many such households:
// for the tests of the electronic 50058 file and its benchmark.
//
// The filler keeps the contract of hudcalc: item 1 the number of members, one member row per
// member (the table grows past six), each member's income lines in a block of its own (the
// wage lines of a member whose relation code is "Y" are left out, their rows empty at the end of
// the block), the program code 3, 4 or 5 in
// background item 15 for program types "E", "V" and "M". The other figures are what the rows
// give (the sums of the income lines, the unit's rents) and, for the rest, the household's own
// `figures`: the calculator's computation of them is not what these tests look at.
#include "housing/a50058.h"
#include "platform/data/datasession.h"

#include <QHash>
#include <QList>
#include <QMap>

namespace households50058 {

// One income line of a member, in the order the lines are to be listed (benefits, welfare,
// other income, wages, asset income).
struct Income {
    rt::Decimal amount;
    QString code;   // "W" wages, "SS", "G", "AI", ...
    bool wages = false;
};

struct Member {
    QString last, first;
    QDate birth;
    QString sex, relation;
    bool disabled = false;
    QString ssn; // as stored, dashes and all
    QList<Income> incomes;
};

struct Household {
    QString cid, cprogtype, admissioncode;
    QDate hudeffdt, admitted;
    QString address, unitno, city, state, zip, building, census;
    QDate unitready;
    rt::Decimal contractrent, utilityallowance;
    bool alleligible = false, utilityreimbursed = false;
    QList<Member> members;
    // Items beyond what the rows give, put over the filler's own: lattpdetails,
    // launitdetails and labackgrounddata items by number.
    QMap<int, a50058item> figures, unititems, backgrounditems;
};

inline int programcode(const QString& programtype) {
    const QChar p = programtype.isEmpty() ? QChar() : programtype.at(0).toUpper();
    return p == QLatin1Char('E') ? 3 : p == QLatin1Char('V') ? 4 : p == QLatin1Char('M') ? 5 : 0;
}

inline int ageat(const QDate& birth, const QDate& at) {
    if (!birth.isValid())
        return 0;
    const bool before = at.month() < birth.month() ||
                        (at.month() == birth.month() && at.day() < birth.day());
    return at.year() - birth.year() - (before ? 1 : 0);
}

// The member's annual income: every income line, wages only when the relation is not "Y".
inline rt::Decimal annualincome(const Member& m) {
    rt::Decimal sum;
    for (const Income& i : m.incomes)
        if (!i.wages || m.relation.trimmed() != QLatin1String("Y"))
            sum = sum + i.amount;
    return sum.rounded(2);
}

inline void fill(a50058dataset& data, const Household& h, const QDate& agedate) {
    data.lcprogtype = h.cprogtype;
    data.ldhudeffectivedate = h.hudeffdt;
    data.lchudadmissioncode = h.admissioncode;
    const int count = int(h.members.size());
    data.lamemberdetails.growto(count);
    data.lattpdetails(1) = count;
    rt::Decimal total;
    int line = 0;
    for (int row = 1; row <= count; ++row) {
        const Member& m = h.members[row - 1];
        data.lamemberdetails(row, 1) = m.last.toUpper();
        data.lamemberdetails(row, 2) = m.first.toUpper();
        data.lamemberdetails(row, 3) =
            m.birth.isValid() ? a50058item(m.birth) : a50058item(QStringLiteral(" "));
        data.lamemberdetails(row, 4) = m.sex;
        data.lamemberdetails(row, 5) = m.relation;
        data.lamemberdetails(row, 6) = QString::fromLatin1(m.disabled ? "Y" : "N");
        data.lamemberdetails(row, 7) = m.ssn;
        data.lamemberdetails(row, 8) = ageat(m.birth, agedate);
        data.lamemberdetails(row, 9) = annualincome(m);
        data.lamemberdetails(row, 10) = row;
        total = total + annualincome(m);
        data.laexpectedincome.growto(line + int(m.incomes.size()));
        const bool nowages = m.relation.trimmed() == QLatin1String("Y");
        int at = line;
        for (const Income& i : m.incomes) {
            if (i.wages && nowages) // its row stays empty, at the end of the member's block
                continue;
            ++at;
            data.laexpectedincome(at, 1) = i.amount;
            data.laexpectedincome(at, 2) = row;
            data.laexpectedincome(at, 3) = i.code;
        }
        line += int(m.incomes.size()); // the block keeps the rows of wages left out
    }
    data.lattpdetails(2) = total;
    data.lattpdetails(20) = h.contractrent;
    data.lattpdetails(21) = h.utilityallowance;
    data.lattpdetails(22) = h.contractrent + h.utilityallowance;
    data.launitdetails(1) = h.address;
    data.launitdetails(2) = h.unitno;
    data.launitdetails(3) = h.city;
    data.launitdetails(4) = h.state;
    data.launitdetails(5) = h.zip;
    data.launitdetails(6) = h.building;
    data.launitdetails(7) = h.census;
    data.launitdetails(8) = h.unitready;
    data.launitdetails(9) = count;
    data.labackgrounddata(1) = h.admitted;
    data.labackgrounddata(2) = h.zip;
    data.labackgrounddata(14) = h.members.isEmpty() ? QString() : h.members[0].ssn;
    data.labackgrounddata(15) = QString::number(programcode(h.cprogtype));
    data.labackgrounddata(16) = h.members.isEmpty() ? QString() : h.members[0].last.toUpper();
    data.labackgrounddata(18) = total;
    data.labackgrounddata(19) = count;
    const auto put = [](a50058list& list, const QMap<int, a50058item>& items) {
        for (auto it = items.begin(); it != items.end(); ++it)
            list(it.key()) = it.value();
    };
    put(data.lattpdetails, h.figures);
    put(data.launitdetails, h.unititems);
    put(data.labackgrounddata, h.backgrounditems);
    data.glalleligible = h.alleligible;
    data.glutilityreembursement = h.utilityreimbursed;
}

// The tenant data the file builder runs over: a program cursor of the households' cid,
// cprogtype and dhudeffdt, in their order.
inline std::unique_ptr<rt::Cursor> tenantcursor(const QList<Household>& households) {
    auto c = rt::Cursor::create({{QStringLiteral("cid"), rt::Type::Character, 6},
                                 {QStringLiteral("cprogtype"), rt::Type::Character, 2},
                                 {QStringLiteral("dhudeffdt"), rt::Type::Date}});
    for (const Household& h : households) {
        c->appendBlank();
        c->setValue(0, rt::Value::character(h.cid, 6));
        c->setValue(1, rt::Value::character(h.cprogtype, 2));
        c->setValue(2, rt::Value(h.hudeffdt));
    }
    c->goTop();
    return c;
}

// A calculator whose hudcalc fills the data set of the household on the tenant data's row.
class Calculator : public a50058 {
public:
    Calculator(const a50058housing& housing, const QList<Household>& households)
        : a50058(housing) {
        dagecaldt = QDate(2026, 7, 1);
        for (const Household& h : households)
            m_byid.insert(h.cid, &h);
    }
    void hudcalc() override {
        const rt::Cursor* tenants = rt::DataSession::current().cursor(ctenant);
        const Household* h =
            m_byid.value(tenants->value(QStringLiteral("cid")).toString().trimmed());
        if (h)
            fill(*dataset, *h, dagecaldt);
    }

private:
    QHash<QString, const Household*> m_byid;
};

// The housing product as far as the file's calculator asks it: no control values, no codes.
class NoHousing : public a50058housing {
public:
    QString getcontrolvalue(const QString&, const QString& defaultvalue) const override {
        return defaultvalue;
    }
    rt::Decimal welfarerent(const QString&) const override { return {}; }
    QList<a50058code> codelist(const QString&) const override { return {}; }
};

// `count` households of one to five members, the programs in turn "E", "V", "M" and "LR", with
// names, dates, social security numbers and one or two income lines a member: under ten lines a
// household, so that 10,000 households stay within the file's five-digit sequence numbers.
inline QList<Household> generate(int count) {
    static const char* programs[] = {"E", "V", "M", "LR"};
    static const char* lasts[] = {"Smith", "Garcia", "Nguyen", "O'Brien", "Kowalski", "Okafor"};
    static const char* firsts[] = {"Ann", "Bo", "Carmen", "Dmitri", "Eve", "Farid", "Gus"};
    QList<Household> households;
    households.reserve(count);
    for (int n = 0; n < count; ++n) {
        Household h;
        h.cid = QStringLiteral("%1").arg(n + 1, 6, 10, QLatin1Char('0'));
        h.cprogtype = QString::fromLatin1(programs[n % 4]);
        h.admissioncode = QString::number(1 + n % 9);
        h.hudeffdt = QDate(2026, 1 + n % 12, 1);
        h.admitted = QDate(2015 + n % 10, 1 + n % 12, 1 + n % 28);
        h.address = QStringLiteral("%1 Elm Street").arg(100 + n % 900);
        h.unitno = QStringLiteral("Apt %1").arg(n % 40);
        h.city = QStringLiteral("Columbus");
        h.state = QStringLiteral("OH");
        h.zip = QStringLiteral("43%1-%2").arg(n % 1000, 3, 10, QLatin1Char('0')).arg(n % 10000, 4, 10, QLatin1Char('0'));
        h.building = QStringLiteral("Building %1").arg(n % 17);
        h.census = QStringLiteral("%1").arg(n % 100000, 9, 10, QLatin1Char('0'));
        h.unitready = QDate(2014, 6, 1).addDays(n % 3000);
        h.contractrent = rt::Decimal::fromUnits(4000000 + qint64(n % 500) * 12345);
        h.utilityallowance = rt::Decimal::fromUnits(500000 + qint64(n % 300) * 5000);
        h.alleligible = n % 3 != 0;
        h.utilityreimbursed = n % 5 == 0;
        for (int f = 3; f <= 35; ++f)
            if (f < 20 || f > 22)
                h.figures.insert(f, rt::Decimal::fromUnits( // item 6 has two digits
                                        qint64((n * 37 + f * 101) % (f == 6 ? 190 : 9000)) * 5000));
        h.unititems.insert(10, QStringLiteral("C"));
        h.unititems.insert(12, rt::Decimal::fromUnits(qint64(n % 2000) * 10000 + 5000));
        h.unititems.insert(14 + n % 10, true);
        h.backgrounditems.insert(3 + n % 6, true);
        h.backgrounditems.insert(9, QString::number(n % 10));
        h.backgrounditems.insert(18, rt::Decimal::fromUnits(qint64(n % 90000) * 10000 + 5000));
        h.backgrounditems.insert(17, QStringLiteral("614-555-%1").arg(n % 10000, 4, 10, QLatin1Char('0')));
        const int members = 1 + n % 5;
        for (int m = 0; m < members; ++m) {
            Member p;
            p.last = QString::fromLatin1(lasts[(n + m) % 6]);
            p.first = QString::fromLatin1(firsts[(n * 3 + m) % 7]);
            p.birth = (n + m) % 11 == 0 ? QDate() : QDate(1940 + (n + m) % 80, 1 + m % 12, 1 + n % 28);
            p.sex = QString::fromLatin1(m % 2 ? "F" : "M");
            p.relation = QString::fromLatin1(m == 0 ? "H" : m == 1 ? "S" : (n + m) % 7 == 0 ? "Y" : "D");
            p.disabled = (n + m) % 13 == 0;
            p.ssn = QStringLiteral("%1-%2-%3").arg((n + m) % 900, 3, 10, QLatin1Char('0'))
                        .arg(m + 10).arg(n % 10000, 4, 10, QLatin1Char('0'));
            p.incomes.append({rt::Decimal::fromUnits(qint64(12000 + (n + m) % 20000) * 10000 + 5000),
                              QStringLiteral("W"), true});
            if (m % 2 == 0)
                p.incomes.append({rt::Decimal::fromUnits(qint64(150 + n % 50) * 10000 + 2500),
                                  QStringLiteral("G")});
            h.members.append(p);
        }
        households.append(h);
    }
    return households;
}

} // namespace households50058
