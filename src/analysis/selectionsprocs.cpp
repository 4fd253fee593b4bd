/*
 * Moves the choices of a wizard between its controls and two stores: the selections cursor of a
 * page, with rows keyed by group and control path, and a text file for the whole form. Saving and
 * restoring share the walk of saveablecontrols(), so a stored path is found again as long as the
 * object names stay the same. For the file, of() gathers the values and text() writes them out; on
 * the way back load() parses the bytes and tests the values with fits() before
 * restoreqvformselections() touches a control.
 */
#include "analysis/selectionsprocs.h"

#include "analysis/aqvwizardform.h"
#include "analysis/aqvwizardpage.h"
#include "core/strings/stringtables.h"
#include "platform/data/cursor.h"
#include "platform/error.h"
#include "platform/fs/atomicwrite.h"
#include "platform/fs/paths.h"
#include "platform/object/objectproperty.h"
#include "platform/ui/services.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <cmath>

namespace {

const QByteArray kMagic = "QV selections file";
const QString kTab = QStringLiteral("\t");

void collect(QWidget* container, const QString& prefix,
             QList<std::pair<QString, SelectionsControl*>>& found) {
    for (QWidget* w : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString path = prefix.isEmpty() ? w->objectName() : prefix + QLatin1Char('.') + w->objectName();
        SelectionsControl* c = SelectionsControl::of(w);
        // The else also covers a control whose lallowsave is off: it is not saved itself, but its
        // children are still searched.
        if (c && c->lallowsave) found.append({path, c});
        else collect(w, path, found);
    }
}

QString trimmedgroup(const QString& group) { return group.trimmed(); }

// The rows of a group in a page cursor, by control path.
QHash<QString, QString> grouprows(rt::Cursor& cursor, const QString& group) {
    QHash<QString, QString> rows;
    const QString wanted = trimmedgroup(group);
    for (cursor.goTop(); !cursor.eof(); cursor.skip(1)) {
        if (cursor.isDeleted()) continue;
        // Blanks at the ends are ignored on both sides, so a field padded to its width still
        // matches its group.
        if (cursor.value(QStringLiteral("cGroup")).toString().trimmed() != wanted) continue;
        const QString name = cursor.value(QStringLiteral("mObjName")).toString();
        // The first row of a path wins and later ones are ignored.
        if (!rows.contains(name)) rows.insert(name, cursor.value(QStringLiteral("mValue")).toString());
    }
    return rows;
}

// Digits and nothing else: what a version field holds.
bool isdigits(const QString& text) {
    // An empty field has to fail here, as the loop below would let it pass.
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The reason follows the file name and comes before a new sentence, so it starts with a verb and
// ends with a full stop: "a.dt1 cannot be read. Selections cannot be restored."
QString message(const QString& path, const QString& reason) {
    return QStringLiteral("%1 %2 Selections cannot be restored.").arg(QFileInfo(path).fileName(), reason);
}

} // namespace

QList<std::pair<QString, SelectionsControl*>> saveablecontrols(QWidget* page) {
    QList<std::pair<QString, SelectionsControl*>> found;
    collect(page, QString(), found);
    return found;
}

// Rows are appended and none removed. As grouprows() takes the first row of a path, older rows of
// the same group must be gone from the cursor before this runs, or they win at the next restore.
void saveqvobjselections(aqvwizardpage& page, const QString& group) {
    rt::Cursor* cursor = page.pageselectionscursor();
    if (!cursor) return;
    for (const auto& [path, control] : saveablecontrols(&page)) {
        cursor->appendBlank();
        cursor->setValue(QStringLiteral("cGroup"), rt::Value(trimmedgroup(group)));
        cursor->setValue(QStringLiteral("mObjName"), rt::Value::memo(path));
        cursor->setValue(QStringLiteral("mValue"), rt::Value::memo(control->savevalue()));
    }
}

void restoreqvobjselections(aqvwizardpage& page, const QString& group) {
    rt::Cursor* cursor = page.pageselectionscursor();
    if (!cursor) return;
    const QHash<QString, QString> rows = grouprows(*cursor, group);
    for (const auto& [path, control] : saveablecontrols(&page)) {
        const auto it = rows.constFind(path);
        // A control without a row is still called, with nothing, so it does not keep what it
        // showed before; an empty stored text is a different case and is passed on as text.
        control->restorevalue(it == rows.constEnd() ? std::nullopt : std::optional<QString>(*it));
    }
}

void setqvobjdefaults(aqvwizardpage& page) {
    // Two flags are needed for a reset: the walk leaves out controls without lallowsave, and the
    // test here those without lallowsetdefaults.
    for (const auto& [path, control] : saveablecontrols(&page))
        if (control->lallowsetdefaults) control->setdefaultvalues();
}

bool isselectionnumber(const QString& text) {
    const QString number = text.trimmed();
    if (number.isEmpty()) return true;
    for (const QChar c : number) // decimal notation only: no "nan", "inf" or hexadecimal
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('+') &&
            c != QLatin1Char('e') && c != QLatin1Char('E'))
            return false;
    bool ok = false;
    // The characters alone do not make a number: "1-2" gets through the loop above and is refused
    // by the conversion.
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString escapeselection(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        // The backslash is doubled so that a typed backslash followed by t stays distinct from a
        // TAB: the first is written with two backslashes, the second with one.
        case '\\': out += QStringLiteral("\\\\"); break;
        case '\t': out += QStringLiteral("\\t"); break;
        case '\r': out += QStringLiteral("\\r"); break;
        case '\n': out += QStringLiteral("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

QString unescapeselection(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A backslash that ends the text has nothing to escape and is kept as it stands.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // The index moves past the escaped character, so the second backslash of a pair cannot
        // start an escape of its own. The last branch below gives that backslash back, and drops
        // the one in front of an unknown letter.
        const QChar n = text.at(++i);
        if (n == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (n == QLatin1Char('n')) out += QLatin1Char('\n');
        else out += n;
    }
    return out;
}

QString convtypelentostr(const rt::Value& value, QChar type, int, int decimals) {
    switch (type.toUpper().unicode()) {
    // Negative decimals count as 0; 12.5 with 2 decimals becomes "12.50".
    case 'N': return QString::number(value.toDouble(), 'f', std::max(decimals, 0));
    case 'L': return value.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    default: return escapeselection(value.toString());
    }
}

rt::Value convstrtotypelen(const QString& text, QChar type, int size, int decimals) {
    switch (type.toUpper().unicode()) {
    case 'N': {
        const double n = text.trimmed().toDouble();
        // Text that is no number converts to 0, and an infinity or "nan" is replaced by 0, so the
        // field gets a finite value whatever was stored.
        return rt::Value(std::isfinite(n) ? n : 0.0, std::max(decimals, 0));
    }
    // Only a capital T is true; an empty text and a small t give false.
    case 'L': return rt::Value(text.trimmed() == QLatin1String("T"));
    // A memo keeps its trailing blanks, unlike the character value below.
    case 'M': return rt::Value::memo(unescapeselection(text));
    default: {
        QString value = unescapeselection(text);
        while (value.endsWith(QLatin1Char(' '))) value.chop(1);
        return rt::Value::character(value, size);
    }
    }
}

std::optional<SelectionsFile> SelectionsFile::parse(const QByteArray& bytes, const QString& wizard,
                                                    QString* why) {
    const auto fail = [why](const QString& reason) -> std::optional<SelectionsFile> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const QString damaged = QStringLiteral("is not a selections file of this program, or it is damaged.");
    // The CR is taken off each line and empty lines at the end are dropped, so files with LF or
    // CRLF endings read the same and "end" is found as the last line.
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    for (QString& l : lines)
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Four lines keep the accesses below in range; since the wizard and single rows are both
    // required further down, the shortest file accepted has five.
    if (lines.size() < 4 || lines.first().toUtf8() != kMagic) return fail(damaged);
    const QStringList version = lines.at(1).split(kTab);
    bool ok = false;
    // A version such as "1.0", "+1" or one too large for an int leaves ok false, and the file
    // counts as damaged.
    const int number = version.size() == 2 && version[0] == QLatin1String("version") && isdigits(version[1])
                           ? version[1].toInt(&ok)
                           : 0;
    if (!ok || number < 1) return fail(damaged);
    // Tested before the other rows are read, so a newer file with rows unknown here is reported as
    // newer and not as damaged.
    if (number > kVersion) return fail(QStringLiteral("was saved by a newer version of the program."));
    // A file cut short has lost this line, even if the cut fell neatly between two rows.
    if (lines.last() != QLatin1String("end")) return fail(damaged);
    SelectionsFile file;
    bool haveWizard = false, haveSingle = false;
    for (qsizetype i = 2; i < lines.size() - 1; ++i) {
        // Escaped values hold no TAB, so the number of fields is fixed for each key; a row with
        // another count, or an "end" in the middle, refuses the file.
        const QStringList f = lines.at(i).split(kTab);
        const QString& key = f.at(0);
        if (key == QLatin1String("wizard") && f.size() == 2) {
            file.wizard = f[1].trimmed().toUpper();
            haveWizard = true;
        } else if (key == QLatin1String("single") && f.size() == 2 &&
                   (f[1] == QLatin1String("0") || f[1] == QLatin1String("1"))) {
            file.single = f[1] == QLatin1String("1");
            haveSingle = true;
        } else if (key == QLatin1String("control") && f.size() == 4) {
            file.controls.append({f[1], f[2], unescapeselection(f[3])});
        } else if (key == QLatin1String("page") && f.size() == 3) {
            file.pages.append({f[1], unescapeselection(f[2])});
        } else {
            return fail(damaged);
        }
    }
    if (!haveWizard || !haveSingle) return fail(damaged);
    // Compared last, so that a damaged file is called damaged whichever wizard it names.
    if (file.wizard != wizard.trimmed().toUpper())
        return fail(QStringLiteral("holds the selections of another wizard."));
    return file;
}

std::optional<SelectionsFile> SelectionsFile::load(const QString& path, const cWizardForm& form,
                                                   QString* why) {
    QFile f(rt::fs::resolve(path));
    if (!f.open(QIODevice::ReadOnly)) {
        if (why) *why = QStringLiteral("cannot be read.");
        return std::nullopt;
    }
    std::optional<SelectionsFile> file = parse(f.readAll(), rt::className(&form), why);
    // parse() knows only the layout of the file; whether a value suits its control can be asked
    // only with the form at hand.
    if (file && !file->fits(form)) {
        if (why) *why = QStringLiteral("is not a selections file of this program, or it is damaged.");
        return std::nullopt;
    }
    return file;
}

// Goes through the form's pages and controls, not the file's rows: a row for a page or path the
// form lacks is not judged, and the restore, which walks the same way, does not use it either.
bool SelectionsFile::fits(const cWizardForm& form) const {
    for (int n = 1; n <= form.pagecount(); ++n) {
        auto* page = qobject_cast<aqvwizardpage*>(form.page(n));
        if (!page) continue;
        const QString member = page->objectName();
        if (!page->lallowsavepageselections)
            for (const auto& [path, control] : saveablecontrols(page))
                for (const Control& c : controls)
                    if (c.page.compare(member, Qt::CaseInsensitive) == 0 && c.path == path &&
                        !control->acceptsvalue(c.value))
                        return false;
        if (page->lallowsave)
            for (const auto& [m, block] : pages)
                if (m.compare(member, Qt::CaseInsensitive) == 0 && !page->acceptsvalue(block)) return false;
    }
    return true;
}

QByteArray SelectionsFile::text() const {
    QStringList lines{QString::fromUtf8(kMagic), QStringLiteral("version\t%1").arg(kVersion),
                      QStringLiteral("wizard\t") + wizard,
                      QStringLiteral("single\t") + (single ? QLatin1Char('1') : QLatin1Char('0'))};
    // The texts go into a single arg() call, which replaces in one pass: a value that contains
    // "%2" stays as it is, where chained calls would fill it in. Page and path are written
    // unescaped, so object names must be free of TABs and line breaks.
    for (const Control& c : controls)
        lines << QStringLiteral("control\t%1\t%2\t%3").arg(c.page, c.path, escapeselection(c.value));
    for (const auto& [member, block] : pages)
        lines << QStringLiteral("page\t%1\t%2").arg(member, escapeselection(block));
    lines << QStringLiteral("end");
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

SelectionsFile SelectionsFile::of(cWizardForm& form, bool single) {
    SelectionsFile file;
    file.wizard = rt::className(&form).toUpper();
    file.single = single;
    for (int n = 1; n <= form.pagecount(); ++n) {
        auto* page = qobject_cast<aqvwizardpage*>(form.page(n));
        if (!page) continue;
        // The two flags are independent: a page may give control rows, a text block, both or
        // neither. fits() and restoreqvformselections() test the same flags and must change along
        // with this.
        if (!page->lallowsavepageselections)
            for (const auto& [path, control] : saveablecontrols(page))
                file.controls.append({page->objectName(), path, control->savevalue()});
        if (page->lallowsave) file.pages.append({page->objectName(), page->savevalue()});
    }
    return file;
}

bool saveqvformselections(const QString& extension, cWizardForm& form) {
    auto* wizard = qobject_cast<aqvwizardform*>(&form);
    // A form that is no aqvwizardform has no states to choose from and counts as single.
    const bool single = !wizard || !wizard->multistate();
    rt::ui::FileSaveRequest request;
    request.caption = QStringLiteral("Save current selections");
    request.extension = extension;
    const std::optional<QString> chosen = rt::ui::saveFile(request);
    if (!chosen) return false;
    const QString path = rt::fs::resolve(*chosen);
    try {
        // The selections are gathered after the dialog has closed, and a cancelled dialog has
        // already returned without a message.
        rt::fs::writeFileAtomically(path, SelectionsFile::of(form, single).text());
    } catch (const rt::Error& e) {
        rt::ui::messageBox(QStringLiteral("The selections could not be saved to %1: %2")
                               .arg(QFileInfo(path).fileName(), e.message()),
                           48, GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        return false;
    }
    return true;
}

void restoreqvformselections(const SelectionsFile& file, cWizardForm& form) {
    for (int n = 1; n <= form.pagecount(); ++n) {
        auto* page = qobject_cast<aqvwizardpage*>(form.page(n));
        if (!page) continue;
        const QString member = page->objectName();
        if (!page->lallowsavepageselections) {
            for (const auto& [path, control] : saveablecontrols(page)) {
                std::optional<QString> stored;
                // The search does not stop at a match, so the last of several rows for a control
                // wins, unlike in the page cursor. fits() tests all of them, so the winner has
                // been checked too.
                for (const SelectionsFile::Control& c : file.controls)
                    if (c.page.compare(member, Qt::CaseInsensitive) == 0 && c.path == path) stored = c.value;
                control->restorevalue(stored);
            }
        }
        if (page->lallowsave) {
            std::optional<QString> block;
            for (const auto& [m, text] : file.pages)
                if (m.compare(member, Qt::CaseInsensitive) == 0) block = text;
            page->restorevalue(block);
        }
    }
    // Comes after the loop, once the saved pages have their blocks back. For a file saved with
    // several states no group is loaded here.
    if (file.single)
        if (auto* wizard = qobject_cast<aqvwizardform*>(&form)) wizard->restoreformselectionsdata(QString());
}

bool restoreqvformselections(const QString& path, cWizardForm& form) {
    QString why;
    const std::optional<SelectionsFile> file = SelectionsFile::load(path, form, &why);
    if (!file) {
        rt::ui::messageBox(message(path, why), 48,
                           GetString(QStringLiteral("APPNAME_LOC"), QStringLiteral("appincl")));
        return false;
    }
    // load() has parsed and tested the file by now; no check follows that could stop the restore
    // halfway.
    restoreqvformselections(*file, form);
    return true;
}
