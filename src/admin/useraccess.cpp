#include "admin/useraccess.h"

#include "admin/catalogueviewcursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"

const RightsMemo kRightsMemos[6] = {{"mmenuint", "v_Menu"},     {"mpadint", "v_Pad"},
                                    {"mbarint", "v_Bar"},       {"mformint", "v_FormMast"},
                                    {"mbtnint", "v_FormDetail"}, {"mrepint", "v_Repolist"}};

QString getaccessstr(rt::DataSession& session, const QString& catalogue) {
    if (catalogue.compare(QLatin1String("v_Repolist"), Qt::CaseInsensitive) == 0)
        return QString(modulereports().size(), QLatin1Char('0'));
    const rt::Cursor* c = session.cursor(catalogue);
    return QString(c ? c->recCount() : 0, QLatin1Char('0'));
}

QStringList modulereports() {
    const QString file = rt::fs::resolve(QStringLiteral("METADATA\\REPOLIST.DBF"));
    if (!rt::fs::isFile(file)) return {};
    auto list = rt::Cursor::freeTable(file);
    const QString module = CatalogueViewCursor::modulecode();
    QStringList names;
    for (list->goTop(); !list->eof(); list->skip(1)) {
        if (list->isDeleted()) continue;
        if (list->value(QStringLiteral("cmodule")).toString().trimmed().toUpper() != module) continue;
        names << list->value(QStringLiteral("cfullname")).toString().trimmed();
    }
    return names;
}

rt::Cursor* useraccessrow(rt::DataSession& session, const QString& userkey) {
    rt::Cursor* rights = session.cursor(QStringLiteral("v_UserAcc"));
    const QString key = userkey.trimmed();
    const QString module = CatalogueViewCursor::modulecode();
    if (!rights || key.isEmpty()) return nullptr;
    const bool found = rights->locate([&](const rt::RowView& r) {
        return r.value(QStringLiteral("cuserid")).toString().trimmed() == key &&
               r.value(QStringLiteral("cmodule")).toString().trimmed().toUpper() == module;
    });
    return found ? rights : nullptr;
}
