/*
 * Answers the calculator's questions from two views held as members and from the tenant data of
 * the current data session. Each view is opened by the first call that needs it and requeried by
 * later ones, so a call replaces the rows its predecessor loaded. Field positions are looked up
 * once per call, before the rows are walked.
 */
#include "housing/a50058database.h"

#include "platform/data/cursor.h"
#include "platform/data/database.h"
#include "platform/data/datasession.h"
#include "platform/value/decimalvalue.h"

namespace {

// A C field's value without the blanks that pad it to its width.
QString stored(const rt::Value& value) {
    QString text = value.toString();
    // Blanks in front stay: "  E  " becomes "  E". A value of blanks alone ends as an empty
    // string, which stops the loop.
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

} // namespace

a50058database::a50058database(rt::Database& tarvo) : m_db(tarvo) {}

a50058database::~a50058database() = default;

QString a50058database::getcontrolvalue(const QString& key, const QString& defaultvalue) const {
    if (!m_controls)
        m_controls = rt::Cursor::view(m_db, QStringLiteral("lv_s8cont"));
    else
        m_controls->requery();
    rt::Cursor& c = *m_controls;
    const int name = c.fieldIndex(QStringLiteral("cvar"));
    const int value = c.fieldIndex(QStringLiteral("cvalue"));
    // Names match with case respected and outer blanks ignored on both sides. The first visible
    // match wins when a name occurs twice.
    for (int recNo : c.visibleRecNos())
        if (stored(c.valueAt(recNo, name)).trimmed() == key.trimmed())
            return stored(c.valueAt(recNo, value));
    return defaultvalue;
}

rt::Decimal a50058database::welfarerent(const QString& tenant) const {
    const rt::Cursor* c = rt::DataSession::current().cursor(tenant);
    return c ? rt::decimalOf(c->value(QStringLiteral("nwlfrent"))) : rt::Decimal();
}

QList<a50058code> a50058database::codelist(const QString& ctype) const {
    rt::Parameters type;
    rt::setParameter(type, QStringLiteral("vp_ctype"), rt::Value(ctype));
    if (!m_codes)
        m_codes = rt::Cursor::view(m_db, QStringLiteral("lv_list"), type);
    else
        m_codes->requery(type);
    const rt::Cursor& c = *m_codes;
    const int code = c.fieldIndex(QStringLiteral("ccode"));
    const int number = c.fieldIndex(QStringLiteral("ndesc"));
    QList<a50058code> rows;
    for (int recNo : c.visibleRecNos())
        rows.append({stored(c.valueAt(recNo, code)), rt::decimalOf(c.valueAt(recNo, number))});
    return rows;
}
