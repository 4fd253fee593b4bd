#include "core/data/crelation.h"

#include "platform/data/datasession.h"
#include "platform/object/classregistry.h"

#include <typeinfo>

namespace {
const rt::ClassRegistration registration("core", "CRelation", "relation",
                                         [] { return new CRelation; });
} // namespace

bool CRelation::Init(CDataEnvironment*) {
    return typeid(*this) != typeid(CRelation);
}

void CRelation::open(rt::DataSession& session) const {
    session.setRelation(ParentAlias, ChildAlias, RelationalExpr);
}
