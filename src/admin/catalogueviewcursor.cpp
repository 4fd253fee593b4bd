/*
 * Sets the view name and table buffering at construction and binds the module code before the base
 * Init runs. The code is trimmed and upper-cased, and is empty when goApp is not a happlication.
 */
#include "admin/catalogueviewcursor.h"

#include "core/app/happlication.h"

CatalogueViewCursor::CatalogueViewCursor(const QString& view) {
    ccursorsource = view;
    BufferModeOverride = rt::Buffering::OptimisticTable;
}

QString CatalogueViewCursor::modulecode() {
    const auto* app = qobject_cast<const happlication*>(goApp);
    return app ? app->cmodule.trimmed().toUpper() : QString();
}

bool CatalogueViewCursor::Init(CDataEnvironment* env) {
    rt::setParameter(parameters, QStringLiteral("vp_cmodule"), rt::Value(modulecode()));
    return CDynamicViewCursor::Init(env);
}
