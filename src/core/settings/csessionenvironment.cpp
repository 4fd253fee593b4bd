/*
 * Covers the settings of a data session: it saves the values found, applies the wanted ones and
 * later puts the old ones back. One table, m_settings, drives all three steps, each of which loops
 * over it after calling the base class. TALK, DATABASE and the two century numbers need extra
 * handling outside that loop or within it. Saving has to come before applying, or the values saved
 * would be the new ones.
 */
#include "core/settings/csessionenvironment.h"

#include "core/app/capplication.h"
#include "core/settings/cglobalenvironment.h"
#include "platform/data/datasession.h"
#include "platform/env/setcommand.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("core", "CSessionEnvironment", "CEnvironment",
                                         [] { return new CSessionEnvironment; });
// These two names serve both the table and the comparisons in reset, so the special cases there
// cannot drift from the entries.
const QString kTalk = QStringLiteral("TALK");
const QString kDatabase = QStringLiteral("DATABASE");
} // namespace

CSessionEnvironment::CSessionEnvironment(QObject* parent) : CEnvironment(parent) {
    // Asks the application when it is called, not when the table is built; with no application
    // object the answer is "ON".
    auto confirm = [] {
        return std::optional<QString>(goApp ? goApp->getsetting(QStringLiteral("On Off Settings"),
                                                                QStringLiteral("SET CONFIRM"),
                                                                QStringLiteral("ON"))
                                            : QStringLiteral("ON"));
    };
    // TALK must stay the first entry, because reset picks it by position.
    m_settings = {
        plain(kTalk, "ctalk", "OFF", QStringLiteral("OFF")),
        plain("ANSI", "cansi", "OFF"),
        plain("BLOCKSIZE", "nblocksize", "64"),
        plain("CARRY", "ccarry", "OFF"),
        plain("CENTURY", "ccentury", "OFF"),
        plain("COLLATE", "ccollate", "MACHINE"),
        {"CONFIRM", "cconfirm", QStringLiteral("ON"), confirm},
        plain("CURRENCY", "ccurrency", "LEFT"),
        plain("CURRENCYTO", "ccurrencyto", "$"),
        {kDatabase, "cdatabase", QVariant(), [] { return std::optional<QString>(); }},
        plain("DATE", "cdate", "AMERICAN", QStringLiteral("AMERICAN")),
        plain("DECIMALS", "ndecimals", "2"),
        plain("DELETED", "cdeleted", "ON", QStringLiteral("ON")),
        plain("DELIMITERS", "cdelimiters", "OFF"),
        plain("DELIMITERSTO", "cdelimitersto", "::"),
        plain("EXACT", "cexact", "OFF"),
        plain("EXCLUSIVE", "cexclusive", "OFF"),
        plain("FIELDS", "cfields", "OFF"),
        plain("FIELDSTO", "cfieldsto", ""),
        plain("FIELDSSCOPE", "cfieldsscope", "LOCAL"),
        plain("FIXED", "cfixed", "OFF"),
        plain("LOCK", "clock", "OFF"),
        plain("MARK", "cmark", ""),
        plain("MEMOWIDTH", "nmemowidth", "120"),
        plain("MULTILOCKS", "cmultilocks", "ON"),
        plain("NEAR", "cnear", "OFF"),
        plain("NULL", "cnull", "OFF"),
        plain("POINT", "cpoint", "."),
        plain("REPROCESS", "creprocess", "3"),
        plain("SAFETY", "csafety", "OFF"),
        plain("SEPARATOR", "cseparator", ","),
        plain("SYSFORMATS", "csysformats", "OFF"),
        plain("UNIQUE", "cunique", "OFF"),
    };
    declare(m_settings);
    // These two are kept outside the table as numbers, so set and reset handle them by hand; set
    // turns 19 into the text "19".
    setProperty("ncenturyto", 19);
    setProperty("ncenturyrollover", 5);
    // The saved values noldcenturyto and noldcenturyrollover stay invalid until they are saved.
}

// Destroy is called here because virtual calls still reach this class's overrides and m_settings
// still exists; in the base destructor neither would hold.
CSessionEnvironment::~CSessionEnvironment() { Destroy(); }

void CSessionEnvironment::saveoldsettings() {
    CEnvironment::saveoldsettings();
    for (const Setting& s : std::as_const(m_settings)) save(s);
    // The start-up's own record of TALK, where there is one, replaces the value just read, since
    // the start-up may have changed the setting before this object saved it.
    if (gcOldTalk) setProperty("coldtalk", *gcOldTalk);
    setProperty("noldcenturyto", rt::env::get(QStringLiteral("CENTURYTO")));
    setProperty("noldcenturyrollover", rt::env::get(QStringLiteral("ROLLOVER")));
}

void CSessionEnvironment::set() {
    CEnvironment::set();
    for (const Setting& s : std::as_const(m_settings)) apply(s);
    rt::env::set(QStringLiteral("CENTURYTO"), property("ncenturyto").toString());
    rt::env::set(QStringLiteral("ROLLOVER"), property("ncenturyrollover").toString());
}

void CSessionEnvironment::reset() {
    CEnvironment::reset();
    for (const Setting& s : std::as_const(m_settings)) {
        // TALK is left for after the loop, so the other table entries are dealt with while it
        // still has its session value.
        if (s.name == kTalk) continue;
        if (s.name == kDatabase) {
            // A database that was current is made current again only while it is still open.
            const QString old = property("colddatabase").toString();
            // An empty saved name means there is no database to go back to, and DATABASE is left
            // as it is.
            if (!old.isEmpty() && rt::DataSession::defaultSession().database(old))
                rt::env::set(kDatabase, old);
            continue;
        }
        restore(s);
    }
    restore(m_settings.first());
    const QVariant centuryTo = property("noldcenturyto");
    const QVariant rollover = property("noldcenturyrollover");
    // An invalid value means nothing was saved, so a reset without an earlier save leaves both
    // century numbers alone rather than setting them to empty text.
    if (centuryTo.isValid()) rt::env::set(QStringLiteral("CENTURYTO"), centuryTo.toString());
    if (rollover.isValid()) rt::env::set(QStringLiteral("ROLLOVER"), rollover.toString());
}
