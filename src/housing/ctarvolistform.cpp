/*
 * Runs a list of housing records and jumps from its current row to related records. Load() and
 * Init() take what a record check left in the application object and clear it there, and requery()
 * and requerypopups() then run the views with the value kept in this form. The show operations
 * read the current row and choose a target by the list's class name. runform() confirms that there
 * is something to show before it leaves a filter or a key in goApp, and the next form is opened
 * after that.
 */
#include "housing/ctarvolistform.h"

#include "core/app/happlication.h"
#include "core/basecontrols/cgrid.h"
#include "core/data/cdataenvironment.h"
#include "core/data/cselect.h"
#include "core/strings/stringtables.h"
#include "forms/formcall.h"
#include "housing/tarvonavigation.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/expr/builder.h"
#include "platform/expr/printer.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"
#include "platform/object/procedureregistry.h"
#include "platform/ui/services.h"
#include "platform/ui/sessioncontrolsources.h"
#include "platform/value/textcompare.h"

namespace {

// Constructed during static initialization, so the class can be created by its name without any
// code calling this file.
const rt::ClassRegistration registration("housing", "cTarvoListForm", "clistform",
                                         [] { return new cTarvoListForm; });

using B = rt::expr::Builder;

constexpr int kStop = 16;

// The view parameters a list's views take the related record's key from.
const QStringList kViewParameters{"vp_cagentid", "vp_cownerid", "vp_ctenantid", "vp_cunitid", "vp_cmemberid"};
// Those its lookups take it from; false when nothing is handed.
const QStringList kPopupParameters{"vp_cagid", "vp_cownid", "vp_ctenid", "vp_cunitid", "vp_cmemid"};

// Names match in any case, so VP_CUNITID finds vp_cunitid.
bool hasparameter(const rt::Parameters& p, const QString& name) {
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// A key as a literal of its own type.
B::NodePtr literal(const rt::Value& v) {
    // A number is written with its own decimals and unquoted, while any other key becomes a text
    // without its padding blanks.
    if (v.isNumber()) return B::number(v.toDouble(), v.decimals());
    return B::text(rt::trimBlanks(v.toString()));
}

// The parentheses keep the comparison whole when activeleases joins it to a second one with AND.
B::NodePtr equals(const QString& field, B::NodePtr value) {
    return B::paren(B::binary(QStringLiteral("="), B::field(field), std::move(value)));
}

QString written(const rt::expr::Node& n) { return rt::expr::Printer::canonical(n, rt::expr::Style::Spaced); }

// A null and a text of blanks both count as no key, so a padded empty field does not start a jump.
bool emptykey(const rt::Value& v) { return v.isNull() || rt::trimBlanks(v.toString()).isEmpty(); }

} // namespace

cTarvoListForm::cTarvoListForm(QWidget* parent) : clistform(parent) {
    ctoolbar = QStringLiteral("cTarvoListToolBar");
}

bool cTarvoListForm::Init(const std::optional<QVariant>& parameter) {
    m_mode.take(rt::className(this), {});
    // Read after take(), which fills m_mode; edit() and showtransactions() later ask this copy and
    // not the application's flag.
    lisfrommenu = m_mode.frommenu;
    m_mode.modal = false; // a list runs modal only for a record check's view parameter
    if (happlication* app = housingApp()) {
        // A record check hands this list the value of one of its view parameters.
        if (!app->cvpname.trimmed().isEmpty()) {
            cvpname = app->cvpname.trimmed();
            cvpvalue = app->uvpvalue;
            // Cleared once copied, or the next list to open would take the same parameter and turn
            // modal as well.
            app->cvpname.clear();
            app->uvpvalue = rt::Value();
            m_mode.modal = true;
            setmodal(true);
            TarvoFormMode::makedialog(this);
            // A list opened for a record check offers no new records, and display() looks at
            // ldisplayonly to show one without leaving editing allowed.
            lallownew = false;
            ldisplayonly = true;
        }
    }
    // The base comes last so that it starts with the view parameter, the modal state and the
    // display flags already settled.
    return clistform::Init(parameter);
}

void cTarvoListForm::Load() {
    clistform::Load();
    // A record check hands this list the data environment its rows come from.
    if (happlication* app = housingApp(); app && !app->cListEnvironment.trimmed().isEmpty()) {
        // Set after the base Load(), so the handed name is the one that stays.
        cdataenvironment = app->cListEnvironment.trimmed();
        app->cListEnvironment.clear();
    }
}

void cTarvoListForm::Activate() {
    clistform::Activate();
    m_mode.activate(this);
}

void cTarvoListForm::Destroy() {
    // The reverse of Activate(): the mode is given up first, then the base closes down.
    m_mode.release();
    clistform::Destroy();
}

void cTarvoListForm::requiredbuttons() {
    clistform::requiredbuttons();
    // Without a toolbar there are no buttons to take away.
    if (!otoolbar) return;
    const struct {
        const char* button;
        bool kept;
    } rows[] = {{"cmdAgent", lallowagent},     {"cmdOwner", lallowowner},
                {"cmdTenant", lallowtenant},   {"cmdUnit", lallowunit},
                {"cmdMembers", lallowmembers}, {"cmdTrans", lallowtransactions},
                {"cmdChecks", lallowchecks}};
    // The flags start false, so a list that sets none of them loses all seven buttons.
    for (const auto& r : rows)
        if (!r.kept) otoolbar->removemember(QString::fromLatin1(r.button));
}

int cTarvoListForm::requery() {
    rt::Cursor* c = datasession().cursor(getalias());
    // The base does the query unless a view parameter was handed over, the list is not a filtered
    // one and its cursor is a view.
    if (lfilteredlistform || cvpname.isEmpty() || !c || c->kind() != rt::Cursor::Kind::View) return clistform::requery();
    // The handed view parameter selects the rows; the others are empty.
    rt::Parameters p = c->parameters();
    // With cvpname "vp_cunitid", that parameter gets cvpvalue and the other four an empty text, so
    // no value from an earlier run still narrows the rows.
    for (const QString& name : kViewParameters)
        rt::setParameter(p, name, name.compare(cvpname, Qt::CaseInsensitive) == 0 ? cvpvalue : rt::Value(QString()));
    rt::DataSession::Activation current(datasession());
    CSelect guard(&datasession());
    guard.Init(c->alias());
    try {
        c->requery(p);
    } catch (const rt::Error&) {
        // A failed query is told by the result 0 and does not leave this method as an exception.
        return 0;
    }
    return 1;
}

void cTarvoListForm::requerypopups() {
    happlication* app = housingApp();
    if (!cvpname.isEmpty() && app) {
        const QString module = app->cmodule.trimmed().toUpper();
        // In these two modules a lookup gets the handed parameter even when its name is not a
        // known one or its value is empty.
        const bool always = module == QLatin1String("S8") || module == QLatin1String("WL");
        rt::DataSession::Activation current(datasession());
        // The loop selects the work area of each lookup it runs, so the area selected before is
        // kept and put back after it.
        const int kept = datasession().selectedArea();
        for (Popup& popup : apopups) {
            rt::Cursor* c = datasession().cursor(popup.alias);
            // Passes over lookups that are up to date, not open or not views, and the one that
            // shares the filtered list's cursor.
            if (!popup.stale || !c || c->kind() != rt::Cursor::Kind::View ||
                popup.alias.compare(cfilteredlistcursor, Qt::CaseInsensitive) == 0)
                continue;
            rt::Parameters p = c->parameters();
            // The lookups' names differ from the list's: vp_cunitid is in both sets, but
            // vp_cagentid is not a lookup name and counts only when the view itself has a
            // parameter called that.
            const bool named = kPopupParameters.contains(cvpname, Qt::CaseInsensitive) || hasparameter(p, cvpname);
            for (const QString& name : kPopupParameters) rt::setParameter(p, name, rt::Value(false));
            // Must follow the loop that sets the lookup parameters to false, which would otherwise
            // wipe out a handed vp_cunitid.
            if (always || (named && !emptykey(cvpvalue))) rt::setParameter(p, cvpname, cvpvalue);
            try {
                datasession().select(c->alias());
                c->requery(p);
            } catch (const rt::Error&) {
                // Not looked at: the lookup shows what it had.
            }
            // Also reached after a failed query, so the lookup is not tried again until something
            // marks it stale.
            popup.stale = false;
        }
        datasession().select(kept);
    }
    // Called in every case; the lookups run above reach it no longer marked stale.
    clistform::requerypopups();
}

QString cTarvoListForm::getbuttonalias() const {
    return oButtonEnvironment ? oButtonEnvironment->InitialSelectedAlias : QString();
}

rt::Cursor* cTarvoListForm::rowcursor() const {
    // The filtered list's cursor goes first when it is open; otherwise the grid's own cursor holds
    // the rows.
    rt::Cursor* c = cfilteredlistcursor.isEmpty() ? nullptr : datasession().cursor(cfilteredlistcursor);
    if (!c) c = grdList->recordcursor();
    // A cursor without a current row is given as null, so callers need only test the pointer.
    return c && c->hasCurrentRow() ? c : nullptr;
}

rt::Value cTarvoListForm::rowkey() const {
    // rowcursor() serves here only to test that there is a row; the key itself is read in the
    // session through the name in ckeyfieldname.
    if (!rowcursor() || ckeyfieldname.trimmed().isEmpty()) return rt::Value(QString());
    return rt::ui::SessionControlSources(datasession()).read(ckeyfieldname.trimmed());
}

QString cTarvoListForm::rowtext(const QString& field) const {
    const rt::Cursor* c = rowcursor();
    // A field the cursor lacks reads as empty, just as a missing row does, so show() can ask for
    // fields that only some lists have.
    return c && c->fieldIndex(field) >= 0 ? rt::trimBlanks(c->value(field).toString()) : QString();
}

QString cTarvoListForm::listclass() const { return rt::className(this).trimmed().toUpper(); }

// Does not test the key: show() builds this filter before its list step refuses an empty key.
QString cTarvoListForm::keyfilter(const QString& field) const { return written(*equals(field, literal(rowkey()))); }

void cTarvoListForm::show(Related related) {
    // The look-ups read the housing database this list has open.
    rt::DataSession::Activation current(datasession());
    CSelect guard(&datasession());
    guard.Init();
    const QString from = listclass();
    const rt::Value key = rowkey();
    const QString having = QStringLiteral(".T.");
    // A list of related records, filtered on the row's key.
    const auto list = [&](const char* form, const char* procedure, const QString& filter, const char* cursor) {
        // Stops before the query, since a filter on a blank key would look for records linked to
        // nothing.
        if (emptykey(key)) return notfoundanyrecord();
        runform(QString::fromLatin1(form), QLatin1Char('L'), QString::fromLatin1(procedure), filter, having, QString(),
                QString::fromLatin1(cursor), QString());
    };
    // The entry form of one related record.
    const auto entry = [&](const char* form, const QString& relatedkey) {
        // An empty key is passed on as it is; runform() turns it into the "not found" message.
        runform(QString::fromLatin1(form), QLatin1Char('E'), QString(), QString(), having, QString(), QString(),
                relatedkey);
    };
    // As used below, 1 asks for the agent, 2 for the owner and 3 for the unit. A tenant whose
    // status is not "A" gives an empty key.
    const auto activelease = [&](int which) {
        return rowtext(QStringLiteral("cs8status")) == QLatin1String("A")
                   ? getagownunitidforactiveten(rowtext(QStringLiteral("cid")), which)
                   : QString();
    };
    const auto activeleases = [&](const char* field) {
        // For agent A00001 this asks for s8lease.cagentid = 'A00001' together with
        // s8lease.cleasestat = 'A', so a lease with another status does not bring its tenant into
        // the list.
        auto both = B::binary(QStringLiteral("AND"), equals(QString::fromLatin1(field), literal(key)),
                              equals(QStringLiteral("s8lease.cleasestat"), B::text(QStringLiteral("A"))));
        return written(*both);
    };
    happlication* app = housingApp();
    const bool agents = from == QLatin1String("AGENTLISTFORM"), owners = from == QLatin1String("OWNERLISTFORM");
    const bool tenants = from == QLatin1String("TENANTLISTFORM"), units = from == QLatin1String("UNITLISTFORM");
    switch (related) {
    case Related::Agent:
        if (owners) return list("AgentListForm", "LOCCheckAgentRec", keyfilter("s8unit.cownerid"), "cTmpAgnt");
        // The flags for the next form are set before entry(), because the form opens inside that
        // call.
        if (tenants && app) app->lisownerfromtenant = true;
        if (units && app) app->lisfromunit = true;
        // A tenant's agent comes through the lease, a unit's from its own row; any other class
        // leaves the key empty and ends in the message.
        return entry("AgentEntryForm", tenants ? activelease(1) : units ? rowtext(QStringLiteral("cagentid")) : QString());
    case Related::Owner:
        if (agents) return list("OwnerListForm", "LOCCheckOwnerRec", keyfilter("s8unit.cagentid"), "cTmpOwnr");
        if (tenants && app) app->lisownerfromtenant = true;
        if (units && app) app->lisfromunit = true;
        return entry("OwnerEntryForm", tenants ? activelease(2) : units ? rowtext(QStringLiteral("cownerid")) : QString());
    case Related::Unit:
        if (agents) return list("UnitListForm", "LOCCheckUnitRec", keyfilter("s8unit.cagentid"), "cTmpUnit");
        if (owners) return list("UnitListForm", "LOCCheckUnitRec", keyfilter("s8unit.cownerid"), "cTmpUnit");
        return entry("UnitEntryForm", tenants ? activelease(3) : QString());
    case Related::Tenant:
        if (agents) return list("TenantListForm", "LOCCheckTenantRec", activeleases("s8lease.cagentid"), "cTmpTen");
        if (owners) return list("TenantListForm", "LOCCheckTenantRec", activeleases("s8lease.cownerid"), "cTmpTen");
        // Only a unit with status "O" is looked up; for other units the tenant key stays empty.
        return entry("TenantEntryForm", units && rowtext(QStringLiteral("cunitstat")) == QLatin1String("O")
                                            ? gettenantcidforoccupiedunit(rowtext(QStringLiteral("cid")))
                                            : QString());
    }
}

void cTarvoListForm::showagent() { show(Related::Agent); }
void cTarvoListForm::showowner() { show(Related::Owner); }
void cTarvoListForm::showunit() { show(Related::Unit); }
void cTarvoListForm::showtenant() { show(Related::Tenant); }

// The filter and key in goApp are written only after a record or key is found, so a jump that
// finds nothing leaves them as they were.
bool cTarvoListForm::runform(const QString& form, QChar type, const QString& queryprocedure, const QString& filter,
                             const QString& having, const QString& order, const QString& cursor, const QString& key) {
    rt::DataSession::Activation current(datasession());
    CSelect guard(&datasession());
    guard.Init();
    bool found = false;
    if (type == QLatin1Char('L')) {
        try {
            rt::ProcedureRegistry::instance().call(queryprocedure, {rt::Value(filter), rt::Value(having), rt::Value(cursor)});
            const rt::Cursor* counted = datasession().cursor(cursor);
            // The cursor must exist, have a row and count above zero; a count of 0 is a row too,
            // but means nothing was found.
            found = counted && counted->hasCurrentRow() && counted->value(QStringLiteral("ncount")).toDouble() > 0;
            // Closed once the count is read, so the alias is free for the next jump.
            if (counted) datasession().close(cursor);
        } catch (const rt::Error& e) {
            rt::ui::messageBox(QStringLiteral("The related records cannot be looked up: %1").arg(e.message()), kStop,
                               appName());
            // The user has just been told of the failure, so the "not found" message is not shown
            // on top of it.
            return false;
        }
        if (found && goApp) {
            goApp->cFilterString = filter;
            goApp->chavingstring = having;
            goApp->corderstring = order;
        }
    } else {
        found = !rt::trimBlanks(key).isEmpty();
        if (found && goApp) {
            goApp->lnavigationflag = true;
            goApp->cKeyFieldValue = rt::trimBlanks(key);
        }
    }
    if (!found) {
        notfoundanyrecord();
        return false;
    }
    // Reached only when there is a form to open; the early returns leave the flag alone.
    if (happlication* app = housingApp()) app->lisfrommenu = false;
    return opentarvoform(form);
}

bool cTarvoListForm::oldrunform(const QString& form, QChar type, const QString& environment,
                                const QString& parametername, const rt::Value& value) {
    happlication* app = housingApp();
    if (!app) return false;
    // Needed twice: for the record check, and again for the list that opens after it.
    const auto handover = [&] {
        app->cListEnvironment = environment;
        app->cvpname = parametername;
        app->uvpvalue = value;
    };
    handover();
    // Emptied first, so that a key left from an earlier jump is not mistaken for the check's
    // answer.
    app->cKeyFieldValue.clear();
    // The record check leaves the key of the record it found.
    const bool ran = openformforbutton(QStringLiteral("CheckRecordForm"));
    const QString found = ran ? rt::trimBlanks(app->cKeyFieldValue) : QString();
    // The answer is already in found; all that was handed over is now cleared so that a later form
    // does not pick it up.
    app->cKeyFieldValue.clear();
    app->cListEnvironment.clear();
    app->cvpname.clear();
    if (!ran) return false;
    if (found.isEmpty()) {
        notfoundanyrecord();
        return false;
    }
    if (type == QLatin1Char('L')) {
        app->cKeyFieldValue.clear();
        // The environment, name and value were cleared after the check, and the list's Load() and
        // Init() take them from the application object.
        handover();
    } else {
        app->cKeyFieldValue = found;
        app->cKeyFieldName = ckeyfieldname;
    }
    const QString upper = form.trimmed().toUpper();
    // Set again for these two forms, since a list opened during the check may have emptied
    // uvpvalue in its Init().
    if (upper == QLatin1String("OWNERENTRYFORM") || upper == QLatin1String("AGENTENTRYFORM")) app->uvpvalue = value;
    app->lisfrommenu = false;
    return opentarvoform(form);
}

void cTarvoListForm::showmembers() {
    CSelect guard(&datasession());
    guard.Init();
    const rt::Cursor* c = rowcursor();
    // Reads cid directly, whatever ckeyfieldname says, as the member filter compares with the
    // tenant's id.
    const rt::Value key = c && c->fieldIndex(QStringLiteral("cid")) >= 0 ? c->value(QStringLiteral("cid")) : rt::Value();
    if (emptykey(key)) {
        rt::ui::messageBox(GetString(QStringLiteral("NORECORDSTOLIST_LOC")), kStop, appName());
        return;
    }
    // No count is made first, unlike in runform(): the member list opens even when the tenant has
    // no members.
    if (goApp) goApp->cFilterString = written(*equals(QStringLiteral("MEMBER.ctenantid"), literal(key)));
    opentarvoform(QStringLiteral("MemberListForm"));
}

QString cTarvoListForm::payeekey() const {
    static const struct {
        const char* form;
        const char* payee;
    } payees[] = {{"AGENTLISTFORM", "A"}, {"TENANTLISTFORM", "T"}, {"OWNERLISTFORM", "O"}, {"UNITLISTFORM", "U"}};
    const QString key = rt::trimBlanks(rowkey().toString());
    if (key.isEmpty()) return QString();
    // The letter tells the kinds of payee apart: key 00012 becomes "O00012" from the owner list
    // and "U00012" from the unit list. Other lists give an empty text.
    for (const auto& p : payees)
        if (listclass() == QLatin1String(p.form)) return QString::fromLatin1(p.payee) + key;
    return QString();
}

void cTarvoListForm::openpayments(const QString& form) {
    CSelect guard(&datasession());
    guard.Init();
    const QString payee = payeekey();
    if (payee.isEmpty()) {
        // Only agents, owners, units and tenants are paid or pay: there is nothing to show.
        rt::ui::messageBox(QStringLiteral("There are no payments kept for this record."), kStop, appName());
        return;
    }
    // The payee goes to the form as its opening parameter, not through the application object.
    opentarvoform(form, QVariant(payee));
}

void cTarvoListForm::showtransactions() {
    if (happlication* app = housingApp(); app && !lisfrommenu) app->lsecondlevel = false;
    openpayments(QStringLiteral("TransactionEntryForm"));
}

void cTarvoListForm::showchecks() { openpayments(QStringLiteral("ChecksEntryForm")); }

void cTarvoListForm::edit(const QString& tcformname) {
    happlication* app = housingApp();
    // A list reached by navigation passes that on to the records it opens.
    if (app && !lisfrommenu) app->lisfrommenu = false;
    clistform::edit(tcformname);
    // Set back once the base returns, so that forms opened later do not count as reached by
    // navigation.
    if (app) app->lisfrommenu = true;
}

void cTarvoListForm::display() {
    // The base shows a record only where editing is allowed; a display-only list allows it for that.
    if (!ldisplayonly) return clistform::display();
    lallowedit = true;
    clistform::display();
    // Editing is allowed for this one call only.
    lallowedit = false;
}
