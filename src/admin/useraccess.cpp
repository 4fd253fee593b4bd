/*
 * Ties rights strings to catalogue rows by position. modulereportrows fixes the order of the
 * module's reports; the default string's length, the list of names and the allowed rows all follow
 * from it, so a report's place means the same everywhere. The flags tested come from goApp, while
 * the user's row is looked up in the session's v_UserAcc.
 */
#include "admin/useraccess.h"

#include "admin/catalogueviewcursor.h"
#include "core/app/capplication.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/fs/paths.h"

// UserEntryForm::makerightsrow pairs its strings with these entries by index, over a fixed count
// of six.
const RightsMemo kRightsMemos[6] = {{"mmenuint", "v_Menu"},     {"mpadint", "v_Pad"},
                                    {"mbarint", "v_Bar"},       {"mformint", "v_FormMast"},
                                    {"mbtnint", "v_FormDetail"}, {"mrepint", "v_Repolist"}};

QString getaccessstr(rt::DataSession& session, const QString& catalogue) {
    // The report string covers the module's own reports, not every row of the catalogue, so its
    // length comes from the filtered list.
    if (catalogue.compare(QLatin1String("v_Repolist"), Qt::CaseInsensitive) == 0)
        return QString(modulereports().size(), QLatin1Char('0'));
    const rt::Cursor* c = session.cursor(catalogue);
    return QString(c ? c->recCount() : 0, QLatin1Char('0'));
}

QList<int> modulereportrows(rt::Cursor& catalogue) {
    const QString module = CatalogueViewCursor::modulecode();
    const int field = catalogue.fieldIndex(QStringLiteral("cmodule"));
    QList<int> rows;
    if (field < 0) return rows;
    for (int recNo = 1; recNo <= catalogue.recCount(); ++recNo) {
        catalogue.go(recNo);
        if (catalogue.isDeleted()) continue;
        if (catalogue.value(field).toString().trimmed().toUpper() == module) rows << recNo;
    }
    catalogue.goTop();
    return rows;
}

QStringList modulereports() {
    const QString file = rt::fs::resolve(QStringLiteral("METADATA\\REPOLIST.DBF"));
    if (!rt::fs::isFile(file)) return {};
    auto list = rt::Cursor::freeTable(file);
    QStringList names;
    const int name = list->fieldIndex(QStringLiteral("cfullname"));
    for (int recNo : modulereportrows(*list))
        names << list->valueAt(recNo, name).toString().trimmed();
    return names;
}

bool AllowedReport(int position) {
    if (!goApp || !goApp->lallowsecurity) return true;
    // Tested before the master flag, so a failed login denies even when lmasteruser is set.
    if (goApp->lnorights) return false;
    if (goApp->lmasteruser) return true;
    return position >= 0 && position < goApp->aReport.size() && goApp->aReport[position];
}

QSet<int> allowedreportrows(rt::Cursor& catalogue) {
    QSet<int> allowed;
    if (!goApp || !goApp->lallowsecurity || (goApp->lmasteruser && !goApp->lnorights)) {
        for (int recNo = 1; recNo <= catalogue.recCount(); ++recNo)
            allowed.insert(recNo);
        return allowed;
    }
    const QList<int> module = modulereportrows(catalogue);
    // Position i in the list becomes a record number: with module rows 2 and 5 and flags "01",
    // only record 5 is allowed.
    for (int i = 0; i < module.size(); ++i)
        if (AllowedReport(i)) allowed.insert(module[i]);
    return allowed;
}

rt::Cursor* useraccessrow(rt::DataSession& session, const QString& userkey) {
    rt::Cursor* rights = session.cursor(QStringLiteral("v_UserAcc"));
    const QString key = userkey.trimmed();
    const QString module = CatalogueViewCursor::modulecode();
    if (!rights || key.isEmpty()) return nullptr;
    // locate leaves the found row current, which callers rely on. The key is compared with its
    // case kept, the row's module in capitals.
    const bool found = rights->locate([&](const rt::RowView& r) {
        return r.value(QStringLiteral("cuserid")).toString().trimmed() == key &&
               r.value(QStringLiteral("cmodule")).toString().trimmed().toUpper() == module;
    });
    return found ? rights : nullptr;
}
