/*
 * Loads the user's preferences from goApp's settings into the members of a CSetup object, and
 * holds the rules for reading their texts. Init runs the base class first and then
 * refreshsetupvalue, which can be called again to reread the entries. Without goApp the logical
 * entries read as off and the others take their defaults.
 */
#include "core/settings/csetup.h"

#include "core/app/capplication.h"

CSetup* goSetup = nullptr;

namespace {
const QString kSection = QStringLiteral("Default Setup");

QString setting(const QString& entry, const QString& defaultValue = QString()) {
    return goApp ? goApp->getsetting(kSection, entry, defaultValue) : defaultValue;
}
} // namespace

// Takes an optional sign and the digits after it: "25 years" gives 25, "-3x" gives -3, and a lone
// sign or a number too big for int gives 0.
int leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+'))) ++end;
    while (end < t.size() && t[end].isDigit()) ++end;
    return t.left(end).toInt();
}

bool settingison(const QString& text) {
    const QString t = text.trimmed();
    return t.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
           t.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0;
}

bool CSetup::Init() {
    if (!ccustom::Init()) return false;
    refreshsetupvalue();
    return true;
}

bool CSetup::getlogical(const QString& tcSection, const QString& tcProperty) const {
    // The stored name has a g in front, so lNewOnSave is looked up as glNewOnSave.
    const QString entry = QStringLiteral("g") + tcProperty.trimmed();
    const QString text = goApp ? goApp->getsetting(tcSection, entry, QString()) : QString();
    return settingison(text);
}

void CSetup::refreshsetupvalue() {
    lAllowForceUpdates = getlogical(kSection, QStringLiteral("lAllowForceUpdates"));
    lNewOnSave = getlogical(kSection, QStringLiteral("lNewOnSave"));
    lNewOnEntry = getlogical(kSection, QStringLiteral("lNewOnEntry"));
    lBeepOnSave = getlogical(kSection, QStringLiteral("lBeepOnSave"));
    lMsgOnSave = getlogical(kSection, QStringLiteral("lMsgOnSave"));
    lMsgOnDelete = getlogical(kSection, QStringLiteral("lMsgOnDelete"));
    lBeepOnDelete = getlogical(kSection, QStringLiteral("lBeepOnDelete"));
    lExitOnSave = getlogical(kSection, QStringLiteral("lExitOnSave"));
    lPromptOnExit = getlogical(kSection, QStringLiteral("lPromptOnExit"));
    lListForm = getlogical(kSection, QStringLiteral("lListForm"));
    lLargeButton = getlogical(kSection, QStringLiteral("lLargeButton"));
    lcentury = true;
    csetdate = setting(QStringLiteral("gcSetDate"), QStringLiteral("AMERICAN"));
    cformposition = setting(QStringLiteral("gcFormPosition"));
    // Set here rather than read, so a refresh returns it to 19 whatever it was changed to.
    ncenturyto = 19;
    ncenturyrollover = leadingNumber(setting(QStringLiteral("gnCenturnRollOver"), QStringLiteral("5")));
}
