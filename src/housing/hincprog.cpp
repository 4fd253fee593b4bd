/*
 * Decides whether the program may work with the open housing database by comparing two version
 * texts. DBVerCheckProcess drives it: systemText fetches the memo through getsysmemo,
 * VersionTag::find cuts the version out, and versionnumber makes both sides comparable. Equal
 * versions pass, a newer database is refused, and an older one goes to upgrade. Refusals run
 * through refuse, which shows the message and yields false.
 */
#include "housing/hincprog.h"

#include "core/app/happlication.h"
#include "housing/tarvoupgrade.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"
#include "core/procs/utility.h"
#include "core/strings/messages.h"
#include "core/strings/stringtables.h"

#include <QRegularExpression>

namespace {

const QString kDatabase = QStringLiteral("TARVO");
const QString kSysMemo = QStringLiteral("getsysmemo");

// The registered form takes no notice of its arguments and passes a null form, which is harmless
// because the function does not use that parameter.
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
    // Reads at most one decimal point, so "2.3.1" gives 2.3 and its third part plays no role. The
    // result is an ordinary decimal number: "2.10" is 2.1 and therefore counts as older than
    // "2.9".
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

// Reopens the cursor on each call, so the text is read afresh. Without the view an empty cursor
// with the same field takes its place, and readers find msysmemo either way.
void getsysmemo() {
    rt::DataSession& s = rt::DataSession::current();
    if (s.cursor(kSysMemo)) s.close(kSysMemo);
    std::unique_ptr<rt::Cursor> memo = housingView(QStringLiteral("lv_SysMemo"));
    if (!memo) memo = rt::Cursor::create({rt::FieldInfo{QStringLiteral("msysmemo"), rt::Type::Memo}});
    s.open(std::move(memo), kSysMemo);
}

VersionTag VersionTag::find(const QString& text) {
    static const QString name = QStringLiteral("<DBC_VERSION");
    VersionTag tag;
    const qsizetype at = text.indexOf(name);
    if (at < 0) return tag;
    tag.from = at + name.size();
    tag.end = text.indexOf(QLatin1Char('>'), tag.from);
    // For "<DBC_VERSION 2.3>" from is 12 and end is 16, which gives " 2.3". Without a closing ">"
    // the length is -1, and mid then takes the rest of the text.
    tag.version = text.mid(tag.from, tag.end < 0 ? -1 : tag.end - tag.from);
    return tag;
}

namespace {

QString systemText() {
    rt::DataSession& s = rt::DataSession::current();
    // The selected work area is remembered and restored, because opening the memo cursor may
    // change it and the caller should not notice the check.
    const int kept = s.selectedArea();
    getsysmemo();
    const rt::Cursor* memo = s.cursor(kSysMemo);
    const QString text = memo && memo->hasCurrentRow() ? memo->value(QStringLiteral("msysmemo")).toString()
                                                       : QString();
    s.select(kept);
    return text;
}

bool refuse(const QString& program, const QString& database, const QString& why = QString()) {
    ErrorMsg(QStringLiteral("Exe Version  :") + program + QStringLiteral(" DBC Version  :") + database + why, 48);
    return false;
}

// Brings an older database to the program's version; false after a message when it cannot.
bool upgrade(const QString& program, const QString& database) {
    rt::Database* db = housingDatabase();
    const QList<TarvoUpgrade::Step> steps = TarvoUpgrade::path(versionnumber(database), versionnumber(program));
    // An empty list of steps means that no upgrade path joins the two versions.
    if (!db || steps.isEmpty()) return refuse(program, database);
    try {
        TarvoUpgrade::run(*db, steps, program);
    } catch (const rt::Error& e) {
        return refuse(program, database,
                      QStringLiteral("\nThe database could not be brought to the program's version and is left as it "
                                     "was: ") + e.message());
    }
    return true;
}

} // namespace

bool DBVerCheckProcess(QObject*) {
    const auto* app = qobject_cast<const happlication*>(goApp);
    // A check that is switched off passes before the database is read at all.
    if (app && !app->lcheckversion) return true;
    const VersionTag tag = VersionTag::find(systemText());
    const QString program = app ? app->cexeversion : QString();
    // Must come before the comparison: a missing tag would read as version 0 and look like an old
    // database to be upgraded.
    if (!tag.found()) return refuse(program, QString());
    const double have = versionnumber(tag.version);
    const double want = versionnumber(program);
    // Exact comparison of doubles works here because both come from the same text conversion:
    // "2.32" and " 2.320" give the same value.
    if (have == want) return true;
    if (have > want)
        return refuse(program, tag.version, QStringLiteral("\nThe database is of a newer version than this program, "
                                                           "which does not open it."));
    return upgrade(program, tag.version);
}
