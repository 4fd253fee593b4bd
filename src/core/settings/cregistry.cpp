/*
 * Keeps settings as registry values, reached through one key at a time. get and set run the same
 * cycle: open the key, which closes one left open, use its handle, close it. A key the caller
 * opened itself is therefore gone once either has opened its own.
 */
#include "core/settings/cregistry.h"

#include "platform/object/classregistry.h"

namespace {

const rt::ClassRegistration registration("core", "CRegistry", "CSystemSetting",
                                         [] { return new CRegistry; });

qint64 mainKeyOf(const rt::Value& tnMainKey) {
    return tnMainKey.isNumber() && !tnMainKey.isNull() ? tnMainKey.toInt()
                                                       : rt::profile::HKEY_CURRENT_USER;
}

} // namespace

CRegistry::CRegistry(QObject* parent)
    : CSystemSetting(parent), m_registry(rt::profile::Registry::userFile()) {}

CRegistry::~CRegistry() {
    Destroy();
}

bool CRegistry::Init() {
    // The open handle came from the old m_registry, so it is closed before that object is
    // replaced.
    closekey();
    m_registry = rt::profile::Registry(rt::profile::Registry::userFile());
    return true;
}

void CRegistry::Destroy() {
    // The test lets Destroy run twice, as when the destructor follows an explicit call.
    if (ncurrentkeyhandle != 0) closekey();
}

// Without a handle both fields become 0, so a failed open leaves the same state as closekey.
bool CRegistry::keepOpen(const std::optional<qint64>& handle, qint64 mainKey) {
    ncurrentkeyhandle = handle.value_or(0);
    nmainkey = handle ? mainKey : 0;
    return handle.has_value();
}

bool CRegistry::openkey(const QString& tcSubKey, bool tlCreateKey, qint64 tnMainKey) {
    if (ncurrentkeyhandle != 0) closekey();
    if (tlCreateKey) return createkey(tcSubKey, tnMainKey);
    return keepOpen(m_registry.openKey(tnMainKey, tcSubKey), tnMainKey);
}

bool CRegistry::createkey(const QString& tcSubKey, qint64 tnMainKey) {
    if (ncurrentkeyhandle != 0) closekey();
    return keepOpen(m_registry.createKey(tnMainKey, tcSubKey), tnMainKey);
}

void CRegistry::closekey() {
    m_registry.closeKey(ncurrentkeyhandle);
    ncurrentkeyhandle = 0;
    nmainkey = 0;
}

QString CRegistry::get(const QString& tcSection, const QString& tcEntryName,
                       const QString& tuDefault, const rt::Value& tnMainKey) {
    if (!openkey(tcSection, false, mainKeyOf(tnMainKey))) return tuDefault;
    const QString text = m_registry.queryValue(ncurrentkeyhandle, tcEntryName).value_or(QString());
    closekey();
    return text.isEmpty() ? tuDefault : text;
}

bool CRegistry::set(const QString& tcSection, const QString& tcEntryName, const rt::Value& tuValue,
                    const rt::Value& tnMainKey) {
    const auto text = storedText(tuValue);
    // The value is tested first: without a stored form no key is created, and one already open
    // stays open.
    if (!text || !openkey(tcSection, true, mainKeyOf(tnMainKey))) return false;
    const bool stored = m_registry.setValue(ncurrentkeyhandle, tcEntryName, *text);
    closekey();
    return stored;
}
