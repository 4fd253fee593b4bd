/*
 * Fills the session cursors and the application's rights arrays that the login, user and report
 * forms work from. The procedures are registered by name, read the open views through the current
 * data session, and leave their results there under fixed aliases, replacing earlier ones. The
 * catalogues have to be requeried for a module before the arrays and the cBar and cPad cursors are
 * filled, since these take whatever rows the catalogues hold at that moment.
 */
#include "admin/adminholders.h"

#include "admin/rightsstrings.h"
#include "admin/useraccess.h"
#include "core/app/capplication.h"
#include "platform/data/datasession.h"
#include "platform/object/procedureregistry.h"

#include <QSet>
#include <functional>

namespace {

const QString kAccess = QStringLiteral("laccess");
// The catalogues the rights arrays are filled from; the menu tree keeps the display names the
// login gave its rows.
const char* const kCatalogues[] = {"v_Bar", "v_Pad", "v_FormMast", "v_FormDetail"};

// Looks the alias up and opens nothing: the session keeps the cursor, and the result is null when
// the alias is not in use, which callers check.
rt::Cursor* open(const char* alias) {
    return rt::DataSession::current().cursor(QString::fromLatin1(alias));
}

// Puts the cursor under the alias, in place of what the alias held.
void leave(std::unique_ptr<rt::Cursor> cursor, const QString& alias) {
    // The alias is freed before the new cursor takes it, and the session becomes the owner. A
    // pointer to the earlier cursor must not be used after this.
    rt::DataSession& s = rt::DataSession::current();
    if (s.cursor(alias)) s.close(alias);
    cursor->goTop();
    s.open(std::move(cursor), alias);
}

// Reads a row by its record number, so loops need not move the cursor's own record pointer.
QString trimmedAt(const rt::Cursor& c, int recNo, const char* field) {
    return c.valueAt(recNo, c.fieldIndex(QString::fromLatin1(field))).toString().trimmed();
}

// When the catalogue is not open the target becomes an empty array, so rights from an earlier fill
// do not linger.
void fill(RightsArray& target, const char* alias,
          const std::function<QString(const rt::Cursor&)>& key) {
    if (!goApp) return;
    rt::Cursor* c = open(alias);
    target = c ? RightsStrings::fill(*c, kAccess, key) : RightsArray();
}

// The name is copied into the returned function, which reads the row the cursor stands on at the
// time of the call.
std::function<QString(const rt::Cursor&)> field(const char* name) {
    return [n = QString::fromLatin1(name)](const rt::Cursor& c) { return c.value(n).toString(); };
}

// The catalogue's rows with their flags, each following the menu row of the same prompt.
void followmenu(const char* alias, const QString& result) {
    // Flags go into a new cursor, so the catalogue itself is not changed. Without the catalogue an
    // empty cursor is still left under the result alias.
    auto out = rt::Cursor::create({rt::FieldInfo{QStringLiteral("cid"), rt::Type::Character, 6},
                                   rt::FieldInfo{QStringLiteral("cname"), rt::Type::Character, 40},
                                   rt::FieldInfo{kAccess, rt::Type::Logical}});
    const rt::Cursor* catalogue = open(alias);
    const rt::Cursor* menu = open("v_Menu");
    if (catalogue) {
        QHash<QString, bool> menuFlags;
        if (menu)
            for (int recNo : menu->visibleRecNos()) {
                // Prompts are compared trimmed and in capitals. If several menu rows share a
                // prompt, the first one decides.
                const QString prompt = trimmedAt(*menu, recNo, "cname").toUpper();
                if (!menuFlags.contains(prompt))
                    menuFlags.insert(prompt,
                                     menu->valueAt(recNo, menu->fieldIndex(kAccess)).toBool());
            }
        for (int recNo : catalogue->visibleRecNos()) {
            const QString name = trimmedAt(*catalogue, recNo, "cname");
            out->appendBlank();
            out->setValue(0, rt::Value(trimmedAt(*catalogue, recNo, "cid")));
            out->setValue(1, rt::Value(name));
            // The menu's flag wins over the row's own: a "File" row set to true becomes false when
            // the menu has "FILE" as false. A name the menu lacks keeps its own flag.
            out->setValue(2,
                          rt::Value(menuFlags.value(
                              name.toUpper(),
                              catalogue->valueAt(recNo, catalogue->fieldIndex(kAccess)).toBool())));
        }
    }
    leave(std::move(out), result);
}

// The module's reports, one row each, in a text field of that name and width; with the flag
// laccess set on every row when `flagged`.
std::unique_ptr<rt::Cursor> reports(const QString& name, int width, bool flagged) {
    QList<rt::FieldInfo> fields{rt::FieldInfo{name, rt::Type::Character, width}};
    if (flagged) fields << rt::FieldInfo{kAccess, rt::Type::Logical};
    auto out = rt::Cursor::create(fields);
    for (const QString& report : modulereports()) {
        out->appendBlank();
        // Names are cut to the field: one of 35 characters loses 5 in the 30-wide list and is
        // whole in the 40-wide one.
        out->setValue(0, rt::Value(report.left(width)));
        if (flagged) out->setValue(1, rt::Value(true));
    }
    return out;
}

// A holder without arguments, as the procedure registry calls it.
rt::ProcedureRegistry::Procedure plain(void (*holder)()) {
    // Arguments are ignored and the result is true whatever the holder found.
    return [holder](const QList<rt::Value>&) {
        holder();
        return rt::Value(true);
    };
}

// Enters the procedures in the registry under the names forms call them by. An argument the caller
// leaves out arrives as a default value, because QList::value() does not fail past the end.
const rt::ProcedureRegistration registrations[] = {
    {"qvproc", "hs8commfpasswreque1",
     [](const QList<rt::Value>& a) {
         hs8commfpasswreque1(a.value(0).toString());
         return rt::Value(true);
     }},
    {"qvproc", "hs8commfpasswfilla1", plain(hs8commfpasswfilla1)},
    {"qvproc", "hs8commfpasswfilla2", plain(hs8commfpasswfilla2)},
    {"qvproc", "hs8commfpasswfilla3", plain(hs8commfpasswfilla3)},
    {"qvproc", "hs8commfpasswfilla4", plain(hs8commfpasswfilla4)},
    {"qvproc", "hs8commfcsecuputac1", plain(hs8commfcsecuputac1)},
    {"qvproc", "hs8commfcsecuputac2", plain(hs8commfcsecuputac2)},
    {"qvproc", "hs8commfcbobausereinit1", plain(hs8commfcbobausereinit1)},
    {"qvproc", "hs8commfusererefre1", plain(hs8commfusererefre1)},
    {"qvproc", "hs8commfuserebefor1",
     [](const QList<rt::Value>&) { return rt::Value(double(hs8commfuserebefor1()), 0); }},
    {"qvproc", "hs8commfuserebefor2", plain(hs8commfuserebefor2)},
    {"qvproc", "hs8commfuserebefor3",
     [](const QList<rt::Value>& a) {
         hs8commfuserebefor3(a.value(0).toString(), a.value(1).toString());
         return rt::Value(true);
     }},
    {"qvproc", "hs8commfreposload1", plain(hs8commfreposload1)},
};

} // namespace

// Reloads the four rights catalogues for one module. The menu view is not among them, so its rows
// stay as they are.
void hs8commfpasswreque1(const QString& tcModule) {
    rt::Parameters p;
    rt::setParameter(p, QStringLiteral("vp_cmodule"), rt::Value(tcModule.trimmed().toUpper()));
    for (const char* alias : kCatalogues) {
        rt::Cursor* c = open(alias);
        // Only a view can be queried again; an alias that is missing or holds another kind of
        // cursor is passed over.
        if (!c || c->kind() != rt::Cursor::Kind::View) continue;
        // Pending changes are dropped first, so the query does not meet unsaved rows.
        c->revert(rt::Scope::AllRows);
        c->requery(p);
    }
}

void hs8commfpasswfilla1() {
    fill(goApp->abar, "v_Bar", field("cname"));
}
void hs8commfpasswfilla2() {
    fill(goApp->apad, "v_Pad", field("cname"));
}
void hs8commfpasswfilla3() {
    // A button is known by form and button together, since a button name alone may occur on
    // several forms: "frmUser " and "cmdSave " give "frmUser,cmdSave".
    fill(goApp->abuttons, "v_FormDetail", [](const rt::Cursor& c) {
        return c.value(QStringLiteral("cformname")).toString().trimmed() + QLatin1Char(',') +
               c.value(QStringLiteral("cbtnname")).toString().trimmed();
    });
}
void hs8commfpasswfilla4() {
    fill(goApp->aForms, "v_FormMast", field("cformname"));
}

void hs8commfcsecuputac1() {
    followmenu("v_Bar", QStringLiteral("cBar"));
}
void hs8commfcsecuputac2() {
    followmenu("v_Pad", QStringLiteral("cPad"));
}

// Builds the list of users a new one can be based on. Rows without a cid are left out, and with no
// user view open the list is empty.
void hs8commfcbobausereinit1() {
    auto out =
        rt::Cursor::create({rt::FieldInfo{QStringLiteral("cusername"), rt::Type::Character, 30},
                            rt::FieldInfo{QStringLiteral("cid"), rt::Type::Character, 6}});
    if (const rt::Cursor* users = open("v_UserMast")) {
        // A user being added is no user to base another on.
        QSet<int> added;
        for (const rt::PendingRow& p : users->pendingRows())
            if (p.added) added.insert(p.recNo);
        for (int recNo : users->visibleRecNos()) {
            const QString cid = trimmedAt(*users, recNo, "cid");
            if (cid.isEmpty() || added.contains(recNo)) continue;
            out->appendBlank();
            out->setValue(0, rt::Value(trimmedAt(*users, recNo, "cusername")));
            out->setValue(1, rt::Value(cid));
        }
    }
    leave(std::move(out), QStringLiteral("cBasedOn"));
}

// Rebuilds the list from scratch, so users saved or removed since the last call are taken into
// account.
void hs8commfusererefre1() {
    hs8commfcbobausereinit1();
}

// Counts the visible users with the supervisor flag. 0 can also mean that the user view is not
// open.
int hs8commfuserebefor1() {
    const rt::Cursor* users = open("v_UserMast");
    if (!users) return 0;
    int supervisors = 0;
    const int flag = users->fieldIndex(QStringLiteral("lsupaccess"));
    for (int recNo : users->visibleRecNos())
        if (users->valueAt(recNo, flag).toBool()) ++supervisors;
    return supervisors;
}

void hs8commfuserebefor2() {
    leave(reports(QStringLiteral("creponame"), 30, true), QStringLiteral("v_Repolist"));
}

// Copies one user's rights rows for one module into cBaseRec, with the same fields as v_UserAcc.
// An empty user key matches nothing and leaves an empty cursor.
void hs8commfuserebefor3(const QString& tcUserKey, const QString& tcModule) {
    const QString result = QStringLiteral("cBaseRec");
    const rt::Cursor* rights = open("v_UserAcc");
    if (!rights) {
        // The rights row an earlier call left is another user's: it goes too.
        rt::DataSession& s = rt::DataSession::current();
        if (s.cursor(result)) s.close(result);
        return;
    }
    const QString key = tcUserKey.trimmed();
    const QString module = tcModule.trimmed().toUpper();
    auto out = rt::Cursor::create(rights->fields());
    if (!key.isEmpty())
        for (int recNo : rights->visibleRecNos()) {
            // The user key must match in case, the module need not: " qv " finds "QV", but key
            // "u1" does not find "U1".
            if (trimmedAt(*rights, recNo, "cuserid") != key ||
                trimmedAt(*rights, recNo, "cmodule").toUpper() != module)
                continue;
            out->appendBlank();
            for (int f = 0; f < rights->fields().size(); ++f)
                out->setValue(f, rights->valueAt(recNo, f));
        }
    leave(std::move(out), result);
}

// Same source as v_Repolist, but with wider names and no access flag.
void hs8commfreposload1() {
    leave(reports(QStringLiteral("cfullname"), 40, false), QStringLiteral("cRepCursor"));
}
