#include "platform/profile/profile.h"

#include "platform/fs/filestamp.h"
#include "platform/fs/paths.h"
#include "platform/profile/inidocument.h"
#include "platform/profile/settingsfile.h"

#include <QDir>
#include <QStandardPaths>
#include <memory>
#include <mutex>

namespace rt::profile {

namespace {

QString& configFolderOverride() {
    static QString folder;
    return folder;
}

// The real path of a file name written the Windows way; empty for an empty name.
QString realPath(const QString& file) {
    return file.isEmpty() ? QString() : rt::fs::resolve(file);
}

// The document of the file as it is now. The document parsed last serves again while its file
// is unchanged (FileStamp): the start-up reads the program's settings file a score of times. A
// file that has not settled, or any other file, is read, and bytes equal to those read last still
// give the document parsed then instead of a new one.
std::shared_ptr<const IniDocument> load(const QString& file) {
    struct Last {
        std::mutex guard;
        QString path;
        rt::fs::FileStamp stamp; // of path, taken before it was read; kept only when settled
        QByteArray bytes;
        std::shared_ptr<const IniDocument> document;
    };
    static Last* const last = new Last; // never destroyed: the end of the run does not wait on it
    const QString path = realPath(file);
    const rt::fs::FileStamp before = rt::fs::FileStamp::of(path);
    {
        const std::lock_guard lock(last->guard);
        if (last->document && last->path == path && last->stamp.sameAs(before)) return last->document;
    }
    QByteArray bytes = before.exists ? readSettingsFile(path).value_or(QByteArray()) : QByteArray();
    const std::lock_guard lock(last->guard);
    if (!last->document || bytes != last->bytes) {
        last->document = std::make_shared<const IniDocument>(bytes);
        last->bytes = std::move(bytes);
    }
    last->path = path;
    last->stamp = before.settled() ? before : rt::fs::FileStamp();
    return last->document;
}

} // namespace

QString configFolder() {
    if (!configFolderOverride().isEmpty()) return configFolderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

void setConfigFolder(const QString& folder) {
    configFolderOverride() = folder;
}

QString mainSettingsFile() {
    return QDir(configFolder()).filePath(QStringLiteral("WIN.INI"));
}

QString readString(const QString& file, const QString& section, const QString& entry,
                   const QString& defaultValue) {
    return load(file)->value(section, entry).value_or(IniDocument::trimBlanksAtEnd(defaultValue));
}

QStringList entryNames(const QString& file, const QString& section) {
    return load(file)->entryNames(section);
}

QStringList sectionNames(const QString& file) {
    return load(file)->sectionNames();
}

bool writeString(const QString& file, const QString& section, const std::optional<QString>& entry,
                 const std::optional<QString>& value) {
    clearWriteFailure();
    if (!IniDocument::isWritable(section, entry ? &*entry : nullptr, value ? &*value : nullptr))
        return false;
    return updateSettingsFile(realPath(file), [&](QByteArray& bytes) {
        IniDocument document(bytes);
        if (!entry)
            document.removeSection(section);
        else if (!value)
            document.removeEntry(section, *entry);
        else
            document.setValue(section, *entry, *value);
        bytes = document.toBytes();
        return true;
    });
}

QString readProfileString(const QString& section, const QString& entry,
                          const QString& defaultValue) {
    return readString(mainSettingsFile(), section, entry, defaultValue);
}

bool writeProfileString(const QString& section, const std::optional<QString>& entry,
                        const std::optional<QString>& value) {
    // The main settings file always has its folder, as the Windows folder always exists.
    if (!QDir().mkpath(configFolder())) return false;
    return writeString(mainSettingsFile(), section, entry, value);
}

} // namespace rt::profile
