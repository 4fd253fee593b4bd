/*
 * Checks the current row of an open cursor against the rules kept for a table, and gives an empty
 * message when the cursor is not open or the table has no rules.
 */
#include "housing/fldvalidation.h"

#include "housing/fldvalidationrules.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("hincprog", "FldValidation", "ccustom",
                                         [] { return new FldValidation; });
} // namespace

QString FldValidation::check(const QString& alias, const char* table) {
    const rt::Cursor* cursor = rt::DataSession::current().cursor(alias);
    const QList<FieldRule>* rules = fldvalidationrules(QString::fromLatin1(table));
    return cursor && rules ? firstFailure(*rules, *cursor) : QString();
}
