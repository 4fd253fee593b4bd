#include "housing/hincprog.h"

#include "core/app/happlication.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QRegularExpression>

namespace {

const QString kDatabase = QStringLiteral("TARVO");
const QString kSysMemo = QStringLiteral("getsysmemo");

const rt::ProcedureRegistration regCheck("hincprog", "DBVerCheckProcess", [](const QList<rt::Value>&) {
    return rt::Value(DBVerCheckProcess(nullptr));
});
const rt::ProcedureRegistration regSysMemo("hincprog", "getsysmemo", [](const QList<rt::Value>&) {
    getsysmemo();
    return rt::Value(true);
});

rt::Database* housingDatabase() { return rt::DataSession::current().database(kDatabase); }

// The rows of a view of the housing database, or nothing when the session has none open.
std::unique_ptr<rt::Cursor> housingView(const QString& view) {
    rt::Database* db = housingDatabase();
    if (!db || !db->catalog().view(view)) return nullptr;
    return rt::Cursor::view(*db, view);
}

} // namespace

double versionnumber(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

void getsysmemo() {
    rt::DataSession& s = rt::DataSession::current();
    if (s.cursor(kSysMemo)) s.close(kSysMemo);
    std::unique_ptr<rt::Cursor> memo = housingView(QStringLiteral("lv_SysMemo"));
    if (!memo) memo = rt::Cursor::create({rt::FieldInfo{QStringLiteral("msysmemo"), rt::Type::Memo}});
    s.open(std::move(memo), kSysMemo);
}

bool DBVerCheckProcess(QObject*) {
    const auto* app = qobject_cast<const happlication*>(goApp);
    if (app && !app->lcheckversion) return true;
    rt::DataSession& s = rt::DataSession::current();
    const int kept = s.selectedArea();
    getsysmemo();
    const rt::Cursor* memo = s.cursor(kSysMemo);
    const QString text = memo && memo->hasCurrentRow() ? memo->value(QStringLiteral("msysmemo")).toString()
                                                       : QString();
    s.select(kept);
    const QString tag = QStringLiteral("<DBC_VERSION");
    const qsizetype at = text.indexOf(tag);
    QString database;
    if (at >= 0) {
        const qsizetype from = at + tag.size();
        const qsizetype end = text.indexOf(QLatin1Char('>'), from);
        database = text.mid(from, end < 0 ? -1 : end - from);
    }
    const QString program = app ? app->cexeversion : QString();
    if (at >= 0 && versionnumber(program) == versionnumber(database)) return true;
    ErrorMsg(QStringLiteral("Exe Version  :") + program + QStringLiteral(" DBC Version  :") + database, 48);
    return false;
}

