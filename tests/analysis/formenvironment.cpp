/*
 * Opens a data environment against the run tree and puts the process-wide state back when it is
 * closed. The constructor installs the host, the folder and the class library before the loader
 * runs, because the loader's questions go to that host. Settings come from the test's overrides
 * and then from QV.ini; strings come from CSV sources that are read once and kept.
 */
#include "formenvironment.h"

#include "platform/csv/csvtable.h"
#include "platform/fs/paths.h"
#include "platform/object/modulelist.h"
#include "platform/profile/profile.h"
#include "support/paths.h"

namespace {

// Gives the string of the first row with exactly this key, or an empty string when the key or a
// column is absent.
QString lookUp(const QString& table, const QString& key) {
    static QMap<QString, rt::CsvTable> tables;
    if (!tables.contains(table))
        tables.insert(table, rt::CsvTable::read(testpaths::sourceDir() + "/data/" + table + ".csv"));
    const rt::CsvTable& t = tables[table];
    // The header declares each field with its type: "key C(30),string M".
    const auto column = [&](const QString& name) {
        for (int i = 0; i < t.header.size(); ++i)
            if (t.header[i].section(' ', 0, 0).compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    const int k = column("key"), s = column("string");
    for (const QStringList& row : t.rows)
        if (k >= 0 && s >= 0 && row[k] == key) return row[s];
    return QString();
}

} // namespace

QString RunTreeHost::getsetting(const QString& section, const QString& entry, const QString& def) {
    const QString key = section.toLower() + "/" + entry.toLower();
    // Map keys keep the test's spelling, so each is lowered for the comparison.
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        if (it.key().toLower() == key) return it.value();
    return rt::profile::readString(testpaths::runDir() + "/QV.ini", section, entry, def);
}

QString RunTreeHost::getString(const QString& key) { return lookUp("strings", key); }

QString RunTreeHost::getAppString(const QString& key) { return lookUp("appincl", key); }

// The old folder and module list are saved in the initialisers, before the body changes them.
FormEnvironment::FormEnvironment(const QString& environmentClass,
                                 const QMap<QString, QString>& overrides)
    : m_folder(rt::fs::currentFolder()),
      m_modules(rt::loadedModules(rt::ModuleKind::ClassLibrary).text()) {
    host.overrides = overrides;
    DataEnvHost::install(&host);
    rt::fs::setCurrentFolder(testpaths::runDir());
    rt::loadedModules(rt::ModuleKind::ClassLibrary).load("LIBS\\ANALYSIS.VCX");
    // Makes the private session current until the constructor ends, so the loader opens its tables
    // there.
    const rt::DataSession::Activation current(session);
    loader.cdataenvironment = environmentClass;
    loaded = loader.Init() && loader.oDataEnvironment;
}

// The views go first, as they refer to the environment the loader holds. The host stays installed
// until the loader has finished.
FormEnvironment::~FormEnvironment() {
    m_views.reset();
    loader.Destroy();
    rt::loadedModules(rt::ModuleKind::ClassLibrary).assign(m_modules);
    rt::fs::setCurrentFolder(m_folder);
    DataEnvHost::install(nullptr);
}

// Built on first use; needs loaded to be true, since env() dereferences the environment.
EnvironmentReferenceViews& FormEnvironment::views() {
    if (!m_views) m_views = std::make_unique<EnvironmentReferenceViews>(env());
    return *m_views;
}
