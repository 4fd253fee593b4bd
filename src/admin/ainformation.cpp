/*
 * Copies the logged-in user's id and name and the agency's name out of the views of the session it
 * is handed. Each field is read and assigned on its own, so a view without a row holds back only
 * its own fields.
 */
#include "admin/ainformation.h"

#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

QPointer<aInformation> goQV;

namespace {
const rt::ClassRegistration registration("admin", "aInformation", "ccustom",
                                         [] { return new aInformation; });

// The trimmed text of a field of the alias's current row; nothing without one.
std::optional<QString> fieldOf(rt::DataSession& s, const char* alias, const char* field) {
    const rt::Cursor* c = s.cursor(QString::fromLatin1(alias));
    // A field that is blank still counts as found: "   " trims to "" and replaces the old value,
    // while nullopt leaves it.
    if (!c || !c->hasCurrentRow() || c->fieldIndex(QString::fromLatin1(field)) < 0) return std::nullopt;
    return c->value(QString::fromLatin1(field)).toString().trimmed();
}
} // namespace

void aInformation::getdefaults(rt::DataSession& session) {
    if (const auto id = fieldOf(session, "v_UserMast", "cuserid")) cuserid = *id;
    if (const auto name = fieldOf(session, "v_UserMast", "cusername")) cusername = *name;
    if (const auto agency = fieldOf(session, "v_Agency", "cname")) cagencyname = *agency;
}
