/*
 * Registers the environment by name and gives the base class an empty list, so LoadCursors leaves
 * no cursors and only the database name is set.
 */
#include "analysis/qvglobalsettingenvironment.h"

#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration registration("analysis", "QVGlobalSettingEnvironment",
                                         "CDataEnvironment",
                                         [] { return new QVGlobalSettingEnvironment; });
} // namespace

QVGlobalSettingEnvironment::QVGlobalSettingEnvironment(QObject* parent)
    : QVReferenceEnvironment({}, parent) {}
