// Two procedures of the housing procedures that the letter wizards call by name:
//
//   appendrecreplcid(alias)           a new row in the view alias (the selected one when none is
//                                     named), which becomes selected, keyed with its table's next
//                                     key as every new record of the program is (NEWID); the key
//                                     counts as unchanged, so the row stays new and empty until
//                                     something else is written into it
//   comminitemptyviewparameter()      the value a view parameter starts from before it is set:
//                                     the empty text, which selects "any" in an optional parameter
#include "core/data/recordprocs.h"
#include "platform/data/cursor.h"
#include "platform/data/datasession.h"
#include "platform/error.h"
#include "platform/object/procedureregistry.h"
#include "platform/value/textcompare.h"

namespace {

void appendrecreplcid(const QString& alias) {
    rt::DataSession& s = rt::DataSession::current();
    const QString name = rt::trimBlanks(alias);
    if (!name.isEmpty()) {
        if (!s.cursor(name))
            throw rt::Error(rt::errc::AliasNotFound, QStringLiteral("Alias '%1' is not found.").arg(name), name);
        s.select(name);
    }
    s.selected().appendBlank();
    GetNewPrimaryKeyValue(true);
}

const rt::ProcedureRegistration regAppend("hincprog", "appendrecreplcid", [](const QList<rt::Value>& a) {
    appendrecreplcid(a.isEmpty() ? QString() : a.value(0).toString());
    return rt::Value(true);
});

const rt::ProcedureRegistration regEmpty("hincprog", "comminitemptyviewparameter",
                                         [](const QList<rt::Value>&) { return rt::Value(QString()); });

} // namespace
