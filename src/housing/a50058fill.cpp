// The 50058 data set's member rows and their income and asset lines, as hudcalc fills them one
// member after another.
#include "housing/a50058.h"

#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/value/decimalvalue.h"

namespace {

// The data open under `alias` in the current session; error 13 names data that is not open.
rt::Cursor& opened(const QString& alias) {
    rt::Cursor* c = rt::DataSession::current().cursor(alias);
    if (!c)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    return *c;
}

rt::Decimal amountOf(const rt::Cursor& c, const char* field) {
    return rt::decimalOf(c.value(QString::fromLatin1(field)));
}

QString textOf(const rt::Cursor& c, const char* field) {
    return c.value(QString::fromLatin1(field)).toString().trimmed();
}

// The rows of a member view in their order, each as the two values a line takes from it.
struct Line {
    rt::Decimal amount;
    QString text;
};

// Moves the cursor's row pointer and leaves it at the end, so a caller cannot rely on the current
// row afterwards.
QList<Line> linesOf(rt::Cursor& c, const char* amount, const char* text) {
    QList<Line> lines;
    for (c.goTop(); !c.eof(); c.skip())
        lines.append({amountOf(c, amount), textOf(c, text)});
    return lines;
}

} // namespace

// Reads the current row of the cmember data, which the caller has to position first. The row
// number is also the member number that getexpincomelines writes on income lines when it is given
// the same index.
void a50058::fillmemberdetail(int tnrowctr) {
    a50058table& rows = dataset->lamemberdetails;
    rows.growto(tnrowctr);
    const rt::Cursor& member = opened(cmember);
    const rt::Value born = member.value(QStringLiteral("ddtbirth"));
    // Relation code Y leaves wages out of the annual income and nothing else: wages of 5000 and
    // benefits of 1200 count as 1200, for other codes as 6200.
    const bool adult = textOf(member, "crelation") != QLatin1String("Y");
    const rt::Decimal income = amountOf(member, "nassetincc") +
                               (adult ? amountOf(member, "ntotwages") : rt::Decimal()) +
                               amountOf(member, "nbenamt") + amountOf(member, "nwlfamt") +
                               amountOf(member, "notheramt") + amountOf(member, "nhcassist") +
                               amountOf(member, "nearnasst");
    rows(tnrowctr, 1) = textOf(member, "clstname").toUpper();
    rows(tnrowctr, 2) = textOf(member, "cfstname").toUpper();
    // The blank still counts as empty for isempty(), but the item then holds a text, so isdate()
    // is false.
    if (born.toDate().isValid())
        rows(tnrowctr, 3) = born.toDate();
    else
        rows(tnrowctr, 3) = QStringLiteral(" ");
    rows(tnrowctr, 4) = textOf(member, "csex");
    rows(tnrowctr, 5) = textOf(member, "crelation");
    rows(tnrowctr, 6) = member.value(QStringLiteral("ldisabled")).toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    rows(tnrowctr, 7) = textOf(member, "csocseqno");
    rows(tnrowctr, 8) = getage(born);
    // Rounded once, on the sum, so that rounding differences of the single amounts do not add up.
    rows(tnrowctr, 9) = income.rounded(2);
    rows(tnrowctr, 10) = tnrowctr;
}

// Appends one member's lines after the tntotlines rows already in use and returns how many rows
// the member takes, which the caller adds before the next member. With 4 rows in use and a result
// of 3, the member has rows 5 to 7. Asset lines are counted apart, in pntotassetadjline.
int a50058::getexpincomelines(int tntotlines, const QString& tcmemberid, int tnmemberindex,
                              const rt::Decimal& tnotherincomeamt, const QString& tcotherincomecode,
                              const QString& tcrelation) {
    rt::Parameters member;
    rt::setParameter(member, QStringLiteral("vp_cmemberid"), rt::Value(tcmemberid.trimmed()));
    // All four views are switched to this member before any line is written. A view that is not
    // open throws here, with the data set still untouched by this call.
    for (const QString& view : {cemployetable, cassettable, cbenefittable, cwelfartable})
        opened(view).requery(member);

    rt::Cursor& assets = opened(cassettable);
    a50058table& assetlines = dataset->lapage3assetadjlines;
    rt::Decimal assetincome;
    // Continues below the asset rows of earlier members; the new total is stored after the loop.
    int assetrow = pntotassetadjline;
    for (assets.goTop(); !assets.eof(); assets.skip()) {
        assetlines.growto(++assetrow);
        const rt::Decimal yearly = amountOf(assets, "nyearinc");
        assetlines(assetrow, 1) = amountOf(assets, "nassetamt");
        assetlines(assetrow, 2) = yearly;
        assetlines(assetrow, 3) = textOf(assets, "cassetdesc");
        assetincome = assetincome + yearly;
    }
    pntotassetadjline = assetrow;

    // Read even when the wages are not shown, because their number decides how many rows are
    // reserved below.
    const QList<Line> wages = linesOf(opened(cemployetable), "nwages", "cwagestype");
    QList<Line> lines = linesOf(opened(cbenefittable), "nbenamt", "cdesc");
    lines += linesOf(opened(cwelfartable), "nwlfamt", "cdesc");
    // Zero and negative amounts produce no line.
    if (tnotherincomeamt > rt::Decimal())
        lines.append({tnotherincomeamt, tcotherincomecode});
    if (tcrelation.trimmed() != QLatin1String("Y"))
        lines += wages;
    // Each asset has its own row in the asset table, but the income table gets their yearly income
    // as a single line: 120 and 30 become one line of 150.
    if (assetincome > rt::Decimal())
        lines.append({assetincome, QStringLiteral("AI")});

    // A member whose relation code is Y keeps its wage rows reserved, empty, at the end of its
    // block: readers skip rows without a member number.
    const int reserved = int(lines.size()) + (tcrelation.trimmed() == QLatin1String("Y") ? int(wages.size()) : 0);
    a50058table& income = dataset->laexpectedincome;
    // Two benefit lines and one wage row for relation code Y after 4 used rows: 3 rows are
    // reserved, the table holds at least 7, rows 5 and 6 are filled and row 7 stays empty.
    income.growto(tntotlines + reserved);
    int row = tntotlines;
    for (const Line& line : lines) {
        ++row;
        income(row, 1) = line.amount;
        income(row, 2) = tnmemberindex;
        income(row, 3) = line.text;
    }
    // The reserved count, not the number of filled lines, so the next member starts behind the
    // empty rows.
    return reserved;
}
