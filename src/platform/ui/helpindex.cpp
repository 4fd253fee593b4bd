/*
 * Reads the index file once into lookup tables and answers later queries from memory as file URLs.
 * load checks each entry as it goes and throws at the first bad line, so a caller never gets a
 * half-filled index. The tables keep a page as written, anchor included, and urlOf joins it to the
 * folder when it is asked for.
 */
#include "platform/ui/helpindex.h"

#include "platform/error.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QFileInfo>

namespace rt {

namespace {

// The default argument is evaluated at the call, so `where` names the check that failed and not
// this helper.
[[noreturn]] void fail(const QString& path, int line, const QString& what,
                       const std::source_location& where = std::source_location::current()) {
    throw Error(errc::SyntaxError,
                QStringLiteral("Help index %1, line %2: %3").arg(path).arg(line).arg(what), path, where);
}

} // namespace

HelpIndex HelpIndex::load(const QString& folder) {
    HelpIndex index;
    index.m_folder = QDir(folder).absolutePath();
    const QString path = QDir(folder).filePath(QStringLiteral("index.txt"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(path), path);
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QSet<QString> present; // the pages found in the folder, each looked for once
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The last '=' splits the entry, so a topic may hold one itself: "topic A = B = x.html"
        // gives the topic "A = B" and the page "x.html".
        const int eq = int(line.lastIndexOf(QLatin1Char('=')));
        if (eq < 0)
            fail(path, i + 1, QStringLiteral("an entry is KEY = PAGE"));
        const QString key = line.left(eq).trimmed();
        const QString page = line.mid(eq + 1).trimmed();
        const QString file = page.section(QLatin1Char('#'), 0, 0);
        // With no slash, backslash or leading dot, the name cannot climb out of the help folder
        // through "..".
        if (file.isEmpty() || file.contains(QLatin1Char('/')) || file.contains(QLatin1Char('\\')) ||
            file.startsWith(QLatin1Char('.')))
            fail(path, i + 1, QStringLiteral("a page is a file of the help folder"));
        if (!present.contains(file)) {
            if (!QFileInfo::exists(QDir(folder).filePath(file)))
                fail(path, i + 1, QStringLiteral("the page %1 is missing").arg(file));
            present.insert(file);
        }
        if (key.compare(QLatin1String("contents"), Qt::CaseInsensitive) == 0) {
            index.m_contents = page;
        } else if (key.startsWith(QLatin1String("id "), Qt::CaseInsensitive)) {
            bool ok = false;
            // toLongLong clears `ok` for text that is no number and for one too large for 64 bits.
            const qint64 id = key.mid(3).trimmed().toLongLong(&ok);
            if (!ok || id <= 0)
                fail(path, i + 1, QStringLiteral("a context id is a number above 0"));
            if (index.m_ids.contains(id))
                fail(path, i + 1, QStringLiteral("the context id %1 is given twice").arg(id));
            index.m_ids.insert(id, page);
        } else if (key.startsWith(QLatin1String("topic "), Qt::CaseInsensitive)) {
            // Stored in lower case because pageForTopic looks up the lower-case form.
            const QString topic = key.mid(6).trimmed().toLower();
            if (topic.isEmpty() || index.m_topics.contains(topic))
                fail(path, i + 1, QStringLiteral("a topic is named once"));
            index.m_topics.insert(topic, page);
        } else {
            fail(path, i + 1, QStringLiteral("an entry starts with contents, id or topic"));
        }
    }
    // Whether the contents entry is absent is known only after the last line.
    if (index.m_contents.isEmpty())
        fail(path, int(lines.size()), QStringLiteral("the index names no contents page"));
    return index;
}

// The anchor is set apart from the path, since fromLocalFile would take a '#' as part of the file
// name.
QUrl HelpIndex::urlOf(const QString& page) const {
    QUrl url = QUrl::fromLocalFile(QDir(m_folder).filePath(page.section(QLatin1Char('#'), 0, 0)));
    const QString anchor = page.section(QLatin1Char('#'), 1);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

QUrl HelpIndex::pageForId(qint64 contextId) const {
    const auto it = m_ids.constFind(contextId);
    return it == m_ids.constEnd() ? QUrl() : urlOf(it.value());
}

QUrl HelpIndex::pageForTopic(const QString& topic) const {
    const auto it = m_topics.constFind(topic.trimmed().toLower());
    return it == m_topics.constEnd() ? QUrl() : urlOf(it.value());
}

QUrl HelpIndex::contentsPage() const { return urlOf(m_contents); }

} // namespace rt
