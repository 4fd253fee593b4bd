/*
 * Gives the environment its database name and its single cursor, and looks the database up among
 * the local ones.
 */
#include "core/data/logfileenvironment.h"

#include "core/data/dataenvhost.h"
#include "platform/object/classregistry.h"

namespace {
const rt::ClassRegistration environment("core", "LogFileEnvironment", "CDataEnvironment",
                                        [] { return new LogFileEnvironment; });
} // namespace

LogFileEnvironment::LogFileEnvironment() { cdefaultdatabasename = QStringLiteral("LOGFILE"); }

void LogFileEnvironment::LoadCursors() { aCursors = {QStringLiteral("v_logfile")}; }

QString LogFileEnvironment::GetDefaultDatabase() {
    // Without an application the base class answers, and luselocaldata stays as it was.
    if (!DataEnvHost::application()) return CDataEnvironment::GetDefaultDatabase();
    luselocaldata = true;
    return databaseInSection(true);
}
