/*
 * Refuses to create a plain CRelation; for a derived one, open passes both aliases and the
 * expression to the session.
 */
#include "core/data/crelation.h"

#include "core/strings/messages.h"
#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"
#include "platform/object/objectproperty.h"

#include <typeinfo>

namespace {
const rt::ClassRegistration registration("core", "CRelation", "relation",
                                         [] { return new CRelation; });
} // namespace

bool CRelation::Init(CDataEnvironment*) {
    // The exact type is compared, so a derived object passes without a notice.
    if (typeid(*this) != typeid(CRelation)) return true;
    abstractNotice(rt::className(this));
    return false;
}

void CRelation::open(rt::DataSession& session) const {
    session.setRelation(ParentAlias, ChildAlias, RelationalExpr);
}
