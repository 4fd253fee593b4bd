#pragma once
// rt::HelpIndex: the index of the help pages (HELP/index.txt): which page answers a help
// context id, which a topic name, and which page holds the contents.
//
// The index file, one entry a line ('#' starts a comment line):
//   contents = contents.html
//   topic Summary Report = results.html
//   id 1578394450 = printing.html#print
// A page is a file of the help folder itself (no folder part, no "..") with an optional
// #anchor; topics are matched without regard to case. A line that breaks these rules, or names
// a page that is not there, throws rt::Error SyntaxError with its line number when the index
// is loaded.
//
//   rt::HelpIndex index = rt::HelpIndex::load("/opt/qv/HELP");
//   index.pageForId(1578394450)  // QUrl of printing.html#print, empty when the id is unknown
#include <QHash>
#include <QString>
#include <QUrl>

namespace rt {

class HelpIndex {
public:
    static HelpIndex load(const QString& folder);

    const QString& folder() const { return m_folder; }
    QUrl pageForId(qint64 contextId) const;
    QUrl pageForTopic(const QString& topic) const;
    QUrl contentsPage() const;

private:
    QUrl urlOf(const QString& page) const;

    QString m_folder;
    QHash<qint64, QString> m_ids;
    QHash<QString, QString> m_topics; // lower-case topic -> page
    QString m_contents;
};

} // namespace rt
