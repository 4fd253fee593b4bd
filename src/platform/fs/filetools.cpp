/*
 * Cuts and rebuilds path texts and offers the results in a table of procedures. The cutting rests
 * on one index, where the file name begins: the name follows it, the path precedes it, and the
 * stem and the driveless path are cut from those two. The table's path entries read their argument
 * through one check, so the operations behind them get a single text that is not null.
 */
#include "platform/fs/filetools.h"

#include "platform/error.h"
#include "platform/fs/paths.h"
#include "platform/object/procedureregistry.h"

#include <QApplication>
#include <QRegularExpression>
#include <QWidget>

namespace rt::fs {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/');
}

bool hasDrive(const QString& path) {
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

// Where the file name begins: after the last separator, or after the drive.
int nameStart(const QString& path) {
    // The search runs from the end, so the last separator decides; with none, "C:jex.dbf" starts
    // its name at 2, just past the drive.
    for (int i = path.size() - 1; i >= 0; --i) {
        if (isSeparator(path.at(i)))
            return i + 1;
    }
    return hasDrive(path) ? 2 : 0;
}

} // namespace

QString fileToolsLibrary() {
    return QStringLiteral("filetools.lib");
}

QString justFileName(const QString& path) {
    return path.mid(nameStart(path));
}

QString justStem(const QString& path) {
    const QString name = justFileName(path);
    // Only the last dot counts: "jex.old.dbf" gives "jex.old", and ".ini" gives an empty stem.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString justPath(const QString& path) {
    // The part cut off already ends in its own separator, "/" included, unless it is a bare drive:
    // "C:jex.dbf" gives "C:", which becomes "C:\".
    return addBackslash(path.left(nameStart(path)));
}

QString justDrive(const QString& path) {
    return hasDrive(path) ? path.left(2) : QString();
}

QString justPathNoDrive(const QString& path) {
    return justPath(path).mid(justDrive(path).size());
}

QString addBackslash(const QString& path) {
    if (path.isEmpty() || isSeparator(path.back()))
        return path;
    return path + QLatin1Char('\\');
}

QString windowsNotation(const QString& path) {
    QString text = path;
    text.replace(QLatin1Char('/'), QLatin1Char('\\'));
    QString prefix;
    if (hasDrive(text)) {
        prefix = text.left(2);
        text = text.mid(2);
    }
    const bool rooted = text.startsWith(QLatin1Char('\\'));
    const bool trailing = text.size() > 1 && text.endsWith(QLatin1Char('\\'));
    QStringList kept;
    int ups = 0; // ".." that climb above the start of a relative path stay
    for (const QString& part : text.split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            // The first ups entries are ".." themselves and must not be cancelled: "..\a\..\..\b"
            // drops a, keeps the second climb and gives "..\..\b". Under a root a surplus ".." is
            // dropped: "\..\a" gives "\a".
            if (kept.size() > ups)
                kept.removeLast();
            else if (!rooted) {
                kept.append(part);
                ++ups;
            }
            continue;
        }
        kept.append(part);
    }
    QString result = prefix + (rooted ? QStringLiteral("\\") : QString()) + kept.join(QLatin1Char('\\'));
    // With nothing kept, a rooted path is already "\", and a relative one such as "a\..\" must
    // stay empty, as a backslash would turn it into the root.
    if (trailing && !kept.isEmpty())
        result += QLatin1Char('\\');
    return result;
}

int driveType(const QString& drive) {
    static const QRegularExpression driveText(QStringLiteral("^[A-Za-z](:[\\\\/]?)?$"));
    return driveText.match(drive.trimmed()).hasMatch() ? 3 : 1;
}

namespace {

QString textArgument(const QList<Value>& args) {
    // A second argument is refused like a missing one, and so is a null of a text type.
    if (args.size() != 1 || !args.at(0).isText() || args.at(0).isNull())
        throw Error(errc::DataTypeMismatch, QStringLiteral("Data type mismatch."));
    return args.at(0).toString();
}

// The clipboard operations act on the widget that has the keyboard focus in the active window.
Value editFocused(const char* slot) {
    QWidget* widget = QApplication::focusWidget();
    if (!widget && QApplication::activeWindow())
        widget = QApplication::activeWindow()->focusWidget();
    // The slot is found by its name at run time, so a widget without it is left as it is; the
    // answer is .T. even then, and also when nothing has the focus.
    if (widget)
        QMetaObject::invokeMethod(widget, slot);
    return Value(true);
}

const ProcedureRegistration functions[] = {
    {"filetools", "justfname", [](const QList<Value>& a) { return Value(justFileName(textArgument(a))); }},
    {"filetools", "juststem", [](const QList<Value>& a) { return Value(justStem(textArgument(a))); }},
    {"filetools", "justpath", [](const QList<Value>& a) { return Value(justPath(textArgument(a))); }},
    {"filetools", "justdrive", [](const QList<Value>& a) { return Value(justDrive(textArgument(a))); }},
    {"filetools", "justpathnodrive",
     [](const QList<Value>& a) { return Value(justPathNoDrive(textArgument(a))); }},
    {"filetools", "addbs", [](const QList<Value>& a) { return Value(addBackslash(textArgument(a))); }},
    {"filetools", "cleandir",
     [](const QList<Value>& a) { return Value(windowsNotation(textArgument(a)).toUpper()); }},
    {"filetools", "isdir",
     [](const QList<Value>& a) {
         const QString path = textArgument(a);
         // A blank text is answered .F. without asking isFolder.
         return Value(!path.trimmed().isEmpty() && isFolder(path));
     }},
    {"filetools", "drivetype", [](const QList<Value>& a) { return Value(driveType(textArgument(a))); }},
    {"filetools", "cut", [](const QList<Value>&) { return editFocused("cut"); }},
    {"filetools", "copy", [](const QList<Value>&) { return editFocused("copy"); }},
    {"filetools", "paste", [](const QList<Value>&) { return editFocused("paste"); }},
};

} // namespace

} // namespace rt::fs
