/*
 * Extends the application class with an exit question, a login step that prepares the transaction
 * codes, and the field list of a letter type. The exit question and its answer travel through one
 * shared flag, goSetup->lPromptOnExit: it decides whether the form opens, and its value afterwards
 * tells how the form was answered.
 */
#include "core/app/happlication.h"

#include "core/app/doform.h"
#include "core/settings/csetup.h"
#include "core/strings/stringtables.h"
#include "platform/object/classregistry.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"
#include "platform/value/textcompare.h"
#include "platform/ui/eventloop.h"

namespace {
const rt::ClassRegistration registration("core", "happlication", "CApplication",
                                         [] { return new happlication; });

QString bare(const QString& quoted) {
    QString code = quoted;
    code.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    return code;
}
} // namespace

bool happlication::cleanup() {
    const bool closed =
        rt::ProcedureRegistry::instance().call(QStringLiteral("CloseAllForms")).toBool();
    // When the forms did not all close, the question is skipped and control goes straight to the
    // base clean-up.
    if (closed && goSetup && goSetup->lPromptOnExit) {
        DoForm(QStringLiteral("ExitForm"));
        // ExitForm's own answer is ignored; a flag found cleared means the exit was called off. It
        // is set again so that the next attempt asks too.
        if (!goSetup->lPromptOnExit) {
            goSetup->lPromptOnExit = true;
            return false;
        }
    }
    // Cleared once the exit goes ahead, so a second clean-up does not ask again.
    if (goSetup) goSetup->lPromptOnExit = false;
    return CApplication::cleanup();
}

void happlication::revokerights() {
    CApplication::revokerights();
    cuserkeyid.clear();
    nareportlen = 0;
}

void happlication::fillfieldarray(rt::DataSession* tnDataSession) {
    // A list of one field, even an empty one, does not count as filled and is read again on the
    // next call.
    if (aDataFields.size() > 1) return;
    // Declared outside the condition so that the activation lasts until the function returns; the
    // alias lookup and the read below both need the given session to be current.
    std::optional<rt::DataSession::Activation> active;
    if (tnDataSession) active.emplace(*tnDataSession);
    const QString alias = QStringLiteral("v_LettType");
    const rt::Cursor* types = rt::DataSession::current().cursor(alias);
    if (!types)
        throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(alias), alias);
    // With no current row the text is empty, and splitting it still yields one empty field.
    QString captions = types->hasCurrentRow() ? types->value(QStringLiteral("mcaptions")).toString() : QString();
    captions.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    aDataFields.clear();
    for (const QString& caption : captions.split(QLatin1Char(','))) aDataFields << rt::trimBlanks(caption);
}

void happlication::dologin() {
    CApplication::dologin();
    cmodule = GetString(QStringLiteral("APPCLASS"), QStringLiteral("appincl")).trimmed().toUpper();
    // '01' in quotes becomes a plain 01. A repeated login changes nothing more, as a bare code has
    // no quotes left to remove. csdchgstr and csdpaystr are not in the list and keep theirs.
    for (QString* code : {&cRentPCode, &cRentNCode, &cRetroPCode, &cRetroNCode, &cSDReqCode,
                          &cSDRefCode, &cSDTOAR, &cInstCode})
        *code = bare(*code);
    l50059on = true;
    lretroadjustment = true;
    ltransfertran = false;
    clrarcash = QStringLiteral("43");
    clrtentcrcash = QStringLiteral("42");
    // An installation that turned its login on asks for it before the main menu; a start-up
    // login that does not pass ends the run, as a failed one would end it later.
    const QString login = QStringLiteral("StartupLogin");
    // The order of the tests matters: the procedure is called only when the database was found and
    // the name is registered, so an installation without it starts without asking.
    if (!ldatabasenotfound && rt::ProcedureRegistry::instance().exists(login) &&
        !rt::ProcedureRegistry::instance().call(login).toBool())
        throw rt::ui::ProgramCancelled();
}
