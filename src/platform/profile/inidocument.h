#pragma once
// rt::profile::IniDocument: the text of one INI file, read and changed the way the Windows profile
// functions do it, with every line that a change does not touch kept byte for byte.
//
// The file is a list of lines. A line whose first non-blank character is "[" and that has a "]"
// further on is a section header; the section's name is the text between the "[" and the last
// "]", without its surrounding blanks. Inside a section, a line that holds an "=" and does not
// begin with ";" or "[" is an entry: its name is the text before the first "=", its value the
// text after it. Every other line (blank lines, ";" comments, lines without "=", lines before the
// first section) is kept as it is and is never read as an entry. Blanks are spaces, tabs, vertical
// tabs, form feeds and carriage returns. Names are matched without regard to case. When a file
// holds a section or an entry twice, the first one is read and changed; the others are kept.
//
//   [Data Settings]                   value("data settings", "USE LOCAL DATA") == "YES"
//   Use Local Data =  YES             value("Data Settings", "Path") == "C:\Q V"
//   Path="C:\Q V"                     value("Data Settings", "Missing") == std::nullopt
//   ; not an entry=really             entryNames("Data Settings") == {"Use Local Data", "Path"}
//
// Values come back raw: blanks at both ends removed, then one pair of quotes taken away when the
// value begins and ends with the same quote character (" or ') and is at least two characters
// long. Nothing else is interpreted: ' "a" ' gives a, '"a' gives "a, '"a" x "b"' gives a" x "b.
//
// Changes:
// - setValue on an existing entry keeps the line's text up to and including its "=" (the name as
//   the file spells it, the blanks before the "=") and puts the new value, as given, after it:
//   "  Use Local Data = NO" becomes "  Use Local Data =YES". (Blanks after the "=" are not kept,
//   since they cannot be told apart from blanks the value itself began with.)
// - A missing entry is added as "name=value" after the section's last entry, or right after the
//   header when the section has none, so that comments and blank lines ending a section stay
//   before the next header.
// - A missing section is added at the end of the file as "[name]" followed by "name=value".
// - removeEntry removes the entry's line; removeSection removes the header and every line up to
//   the next header.
// New lines end the way the file's first line does ("\r\n" or "\n"); a file without line breaks
// gets "\n". Values are written as given: blanks at their ends and their quotes are dropped again
// when they are read back, as with the Windows functions. The text is UTF-8; a byte-order mark is
// kept. The caller refuses names and values that cannot be written back (see isWritable).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rt::profile {

class IniDocument {
public:
    explicit IniDocument(const QByteArray& content = QByteArray());

    QByteArray toBytes() const;

    // The entry's raw value; nullopt when the section or the entry is missing.
    std::optional<QString> value(const QString& section, const QString& entry) const;
    // Names of every section, in file order, as the file spells them.
    QStringList sectionNames() const;
    // Names of every entry of the first section of that name, in file order.
    QStringList entryNames(const QString& section) const;

    void setValue(const QString& section, const QString& entry, const QString& value);
    void removeEntry(const QString& section, const QString& entry);
    void removeSection(const QString& section);

    // Whether a section name, an entry name and a value can be written so that they read back:
    // no line breaks anywhere, and names that the line written for them reads back as: not blank,
    // an entry name without "=" that does not begin with ";", "[" or a byte-order mark (which
    // the reading of the line drops). A null entry or value (a removal) passes.
    static bool isWritable(const QString& section, const QString* entry, const QString* value);

    // Blanks at both ends of a name or value removed, as the reader does.
    static QString trimBlanks(const QString& text);
    static QString trimBlanksAtEnd(const QString& text);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray text;   // the line without its ending
        QByteArray ending; // "\r\n", "\n", or empty for a last line without a break
        Kind kind = Kind::Other;
        QString name;     // section or entry name
        QString rawValue; // entry: the text after the first "="
    };
    struct Range {
        int header; // index of the header line
        int end;    // index of the next header, or the number of lines
    };

    static Line parse(const QByteArray& text, const QByteArray& ending, bool first);
    std::optional<Range> findSection(const QString& section) const;
    int findEntry(const Range& range, const QString& entry) const;
    void insertLine(int index, const QByteArray& text);

    std::vector<Line> m_lines;
    QByteArray m_eol = "\n";
};

} // namespace rt::profile
