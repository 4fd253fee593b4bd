/*
 * Cuts the bytes into lines, gives each a kind through parse and keeps its raw bytes beside the
 * decoded name, so that toBytes can join untouched lines back exactly. Lookups go from findSection
 * to findEntry and hand on line indexes. The changing methods do that lookup first, then edit
 * m_lines, running new text through parse so that kinds and names keep matching the bytes. An
 * index or range holds only until the next insertion or removal.
 */
#include "platform/profile/inidocument.h"

namespace rt::profile {

namespace {

const QByteArray utf8Bom("\xEF\xBB\xBF");

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\v' || c == u'\f' || c == u'\r';
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString unquote(const QString& value) {
    // The size check keeps a lone quote, whose front and back are the same character, from
    // counting as a pair.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

QString IniDocument::trimBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    // Stopping at begin makes a text of nothing but blanks come out empty instead of giving a
    // negative length.
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

QString IniDocument::trimBlanksAtEnd(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && isBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

IniDocument::IniDocument(const QByteArray& content) {
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype next = content.indexOf('\n', pos);
        QByteArray text;
        QByteArray ending;
        // A last line without "\n" keeps a trailing "\r" in its text. Content that ends in a break
        // adds no empty line, because pos then equals the size. Thus "a\r\nb" gives "a" with the
        // ending "\r\n", then "b" with none.
        if (next < 0) {
            text = content.mid(pos);
            pos = content.size();
        } else {
            text = content.mid(pos, next - pos);
            ending = "\n";
            if (text.endsWith('\r')) {
                text.chop(1);
                ending = "\r\n";
            }
            pos = next + 1;
        }
        // Only the first line can decide this, and only when it has a break; otherwise m_eol keeps
        // its default.
        if (m_lines.empty() && !ending.isEmpty()) m_eol = ending;
        m_lines.push_back(parse(text, ending, m_lines.empty()));
    }
}

IniDocument::Line IniDocument::parse(const QByteArray& text, const QByteArray& ending, bool first) {
    Line line{text, ending, Kind::Other, QString(), QString()};
    // The mark is cut from the copy to be decoded only; line.text still holds it, so toBytes
    // writes it out again.
    QByteArray bytes = first && text.startsWith(utf8Bom) ? text.mid(utf8Bom.size()) : text;
    const QString decoded = trimBlanks(QString::fromUtf8(bytes));
    if (decoded.startsWith(u'[')) {
        const qsizetype close = decoded.lastIndexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = trimBlanks(decoded.mid(1, close - 1));
        }
        // A line with "[" but no "]" leaves here as Other, so "[a=b" is not taken for an entry.
        return line;
    }
    if (decoded.startsWith(u';')) return line;
    const qsizetype equals = decoded.indexOf(u'=');
    if (equals < 0) return line;
    const QString name = trimBlanks(decoded.left(equals));
    if (name.isEmpty()) return line;
    line.kind = Kind::Entry;
    line.name = name;
    // Blanks after the "=" are still in here; value() strips them before it looks for quotes.
    line.rawValue = decoded.mid(equals + 1);
    return line;
}

QByteArray IniDocument::toBytes() const {
    QByteArray out;
    for (const Line& line : m_lines)
        out += line.text + line.ending;
    return out;
}

std::optional<IniDocument::Range> IniDocument::findSection(const QString& section) const {
    const QString wanted = trimBlanks(section);
    const int count = static_cast<int>(m_lines.size());
    for (int i = 0; i < count; ++i) {
        if (m_lines[i].kind != Kind::Section || !sameName(m_lines[i].name, wanted)) continue;
        int end = i + 1;
        while (end < count && m_lines[end].kind != Kind::Section)
            ++end;
        // The end is exclusive: with headers at indexes 0 and 3 of five lines, the first section
        // is {0, 3} and the second {3, 5}.
        return Range{i, end};
    }
    return std::nullopt;
}

int IniDocument::findEntry(const Range& range, const QString& entry) const {
    const QString wanted = trimBlanks(entry);
    for (int i = range.header + 1; i < range.end; ++i)
        if (m_lines[i].kind == Kind::Entry && sameName(m_lines[i].name, wanted)) return i;
    return -1;
}

std::optional<QString> IniDocument::value(const QString& section, const QString& entry) const {
    const auto range = findSection(section);
    if (!range) return std::nullopt;
    const int index = findEntry(*range, entry);
    if (index < 0) return std::nullopt;
    return unquote(trimBlanks(m_lines[index].rawValue));
}

QStringList IniDocument::sectionNames() const {
    QStringList names;
    for (const Line& line : m_lines)
        if (line.kind == Kind::Section) names << line.name;
    return names;
}

QStringList IniDocument::entryNames(const QString& section) const {
    QStringList names;
    const auto range = findSection(section);
    if (!range) return names;
    for (int i = range->header + 1; i < range->end; ++i)
        if (m_lines[i].kind == Kind::Entry) names << m_lines[i].name;
    return names;
}

void IniDocument::insertLine(int index, const QByteArray& text) {
    // A last line without a break gets one before anything follows it.
    if (index > 0 && m_lines[index - 1].ending.isEmpty()) m_lines[index - 1].ending = m_eol;
    // Going through parse gives the line its kind and name, so the next lookup finds it. Index 0
    // comes up only when the document has no lines yet.
    m_lines.insert(m_lines.begin() + index, parse(text, m_eol, index == 0));
}

void IniDocument::setValue(const QString& section, const QString& entry, const QString& value) {
    const QByteArray entryLine = (trimBlanks(entry) + u'=' + value).toUtf8();
    const auto range = findSection(section);
    if (!range) {
        const int end = static_cast<int>(m_lines.size());
        insertLine(end, (u'[' + trimBlanks(section) + u']').toUtf8());
        // The header took index end, so its entry belongs right behind it. The value is not
        // trimmed, only the names are.
        insertLine(end + 1, entryLine);
        return;
    }
    const int index = findEntry(*range, entry);
    if (index >= 0) {
        Line& line = m_lines[index];
        // Searching the raw bytes works because in UTF-8 the byte of "=" does not occur inside a
        // longer character. The line keeps its own ending too, so a last line without a break
        // stays that way.
        const QByteArray kept = line.text.left(line.text.indexOf('=') + 1);
        line = parse(kept + value.toUtf8(), line.ending, index == 0);
        return;
    }
    // With the header at 0, an entry at 1, a comment at 2 and the next header at 3, after ends as
    // 1 and the new line goes in at 2. Without entries it stays on the header.
    int after = range->header;
    for (int i = range->header + 1; i < range->end; ++i)
        if (m_lines[i].kind == Kind::Entry) after = i;
    insertLine(after + 1, entryLine);
}

void IniDocument::removeEntry(const QString& section, const QString& entry) {
    const auto range = findSection(section);
    if (!range) return;
    const int index = findEntry(*range, entry);
    // Only the first match goes; a later entry of the same name in this section is then the one
    // that value() finds.
    if (index >= 0) m_lines.erase(m_lines.begin() + index);
}

void IniDocument::removeSection(const QString& section) {
    const auto range = findSection(section);
    if (!range) return;
    m_lines.erase(m_lines.begin() + range->header, m_lines.begin() + range->end);
}

bool IniDocument::isWritable(const QString& section, const QString* entry, const QString* value) {
    auto hasBreak = [](const QString& text) {
        return text.contains(u'\n') || text.contains(u'\r');
    };
    // A name is writable when the line written for it reads back as that very name: no line
    // breaks, not blank, no "=" in an entry name, and nothing the reading drops or changes (an
    // entry name beginning with ";" or "[", or with a byte-order mark, which the UTF-8 decoding
    // of the line would swallow; text that is not valid UTF-16).
    const QString sectionName = trimBlanks(section);
    if (hasBreak(section) || sectionName.isEmpty()) return false;
    // The trial line is built as setValue builds it and read by parse, so writing and reading
    // cannot drift apart. A "]" in the name passes: "[a]b]" reads back as "a]b", since the last
    // bracket closes the header.
    const Line header = parse((u'[' + sectionName + u']').toUtf8(), "\n", false);
    if (header.kind != Kind::Section || header.name != sectionName) return false;
    if (entry) {
        const QString name = trimBlanks(*entry);
        if (hasBreak(name) || name.isEmpty()) return false;
        const Line line = parse((name + u'=').toUtf8(), "\n", false);
        if (line.kind != Kind::Entry || line.name != name) return false;
    }
    return !value || !hasBreak(*value);
}

} // namespace rt::profile
