/*
 * Reads the text of a report layout into a ReportLayout, in one pass from top to bottom. Loading
 * by path or by name ends in the same parse, which keeps the current section and one band under
 * construction. Key lines and object lines fill that band, and it goes into the layout when the
 * next section line or the end of the text closes it. The helpers share a Context that carries the
 * layout name and a line number for messages. The first fault throws, so the caller gets a whole
 * layout or none. Expressions are kept as text and are not parsed here.
 */
#include "platform/report/reportlayoutparser.h"

#include "platform/error.h"
#include "platform/fs/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace rt {

namespace {

// The place a message names. parse() moves the line on as it reads, and the helpers take the
// context by const reference, so they report the line set last.
struct Context {
    QString name;
    int line = 0;

    // Does not return, so code after a failed check can rely on the condition it tested. The
    // default argument is evaluated at the call, which makes the error carry the place of the
    // check rather than of this method.
    [[noreturn]] void fail(const QString& what, const std::source_location& where = std::source_location::current()) const {
        throw Error(errc::SyntaxError,
                    QStringLiteral("Report layout %1, line %2: %3").arg(name).arg(line).arg(what),
                    name, where);
    }
};

// Splits "field x=1 text=\"a \"\"b\"\"\"" into the object word and its key/value pairs.
QList<QPair<QString, QString>> tokens(const QString& line, const Context& ctx) {
    QList<QPair<QString, QString>> out;
    int i = 0;
    const int n = int(line.size());
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n)
            break;
        QString key;
        while (i < n && !line[i].isSpace() && line[i] != QLatin1Char('='))
            key += line[i++];
        QString value;
        if (i < n && line[i] == QLatin1Char('=')) {
            ++i;
            if (i < n && line[i] == QLatin1Char('"')) {
                ++i;
                bool closed = false;
                while (i < n) {
                    if (line[i] == QLatin1Char('"')) {
                        // The doubled quote has to be looked for before the closing one, or "a
                        // ""b""" would end after the first blank.
                        if (i + 1 < n && line[i + 1] == QLatin1Char('"')) {
                            value += QLatin1Char('"');
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    value += line[i++];
                }
                if (!closed)
                    ctx.fail(QStringLiteral("a quoted value is not closed"));
            } else {
                while (i < n && !line[i].isSpace())
                    value += line[i++];
            }
        }
        if (key.isEmpty())
            ctx.fail(QStringLiteral("a value without a key"));
        out.append({key.toLower(), value});
    }
    return out;
}

double number(const QString& text, const Context& ctx, const QString& key) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok)
        ctx.fail(QStringLiteral("%1 must be a number, not \"%2\"").arg(key, text));
    return v;
}

// Works from the end, because the family may hold blanks: in "Times New Roman 12 bold" the style
// word is taken off first, then 12 as the size, and the words left are the family. Style words may
// come in either order.
QFont parseFont(const QString& text, const Context& ctx) {
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool bold = false, italic = false;
    while (!words.isEmpty()) {
        const QString last = words.last().toLower();
        if (last == QLatin1String("bold"))
            bold = true;
        else if (last == QLatin1String("italic"))
            italic = true;
        else
            break;
        words.removeLast();
    }
    if (words.size() < 2)
        ctx.fail(QStringLiteral("a font is \"FAMILY SIZE [bold] [italic]\""));
    const double size = number(words.takeLast(), ctx, QStringLiteral("the font size"));
    // QFont does not accept a point size of 0 or less, so it is refused here with the layout's
    // line.
    if (size <= 0)
        ctx.fail(QStringLiteral("the font size must be above 0"));
    QFont font(words.join(QLatin1Char(' ')));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Stores one key of the page section; a key given again overwrites the earlier value.
void pageKey(ReportLayout& layout, const QString& key, const QString& value, const Context& ctx) {
    const QString v = value.trimmed().toLower();
    if (key == QLatin1String("size")) {
        static const QHash<QString, QPageSize::PageSizeId> sizes = {
            {QStringLiteral("a4"), QPageSize::A4},
            {QStringLiteral("letter"), QPageSize::Letter},
            {QStringLiteral("legal"), QPageSize::Legal}};
        if (!sizes.contains(v))
            ctx.fail(QStringLiteral("unknown page size \"%1\"").arg(value));
        layout.pageSize = QPageSize(sizes.value(v));
    } else if (key == QLatin1String("orientation")) {
        if (v == QLatin1String("portrait"))
            layout.orientation = QPageLayout::Portrait;
        else if (v == QLatin1String("landscape"))
            layout.orientation = QPageLayout::Landscape;
        else
            ctx.fail(QStringLiteral("orientation is portrait or landscape"));
    } else if (key == QLatin1String("margins")) {
        const QStringList parts = v.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() != 4)
            ctx.fail(QStringLiteral("margins are LEFT TOP RIGHT BOTTOM"));
        layout.margins = QMarginsF(number(parts[0], ctx, key), number(parts[1], ctx, key),
                                   number(parts[2], ctx, key), number(parts[3], ctx, key));
    } else if (key == QLatin1String("font")) {
        // Takes the value as written rather than the lowered copy, so the family name keeps its
        // case.
        layout.font = parseFont(value.trimmed(), ctx);
    } else {
        ctx.fail(QStringLiteral("unknown page key \"%1\"").arg(key));
    }
}

// Collects the pairs after the object word in a hash and takes each one out as it is used.
// Whatever is left at the end is a key this object does not know, so a new key must be taken out
// here before it can be used in a layout.
ReportObject parseObject(const QString& line, const Context& ctx) {
    const auto parts = tokens(line, ctx);
    static const QHash<QString, ReportObjectKind> kinds = {
        {QStringLiteral("text"), ReportObjectKind::Text},
        {QStringLiteral("field"), ReportObjectKind::Field},
        {QStringLiteral("line"), ReportObjectKind::Line},
        {QStringLiteral("box"), ReportObjectKind::Box},
        {QStringLiteral("picture"), ReportObjectKind::Picture},
        {QStringLiteral("chart"), ReportObjectKind::Chart}};
    if (!parts.isEmpty() && !parts[0].second.isEmpty())
        ctx.fail(QStringLiteral("a line starts with the object's kind"));
    // parts.value(0) gives an empty pair for an empty list, where parts[0] would be out of range.
    if (parts.isEmpty() || !kinds.contains(parts[0].first))
        ctx.fail(QStringLiteral("unknown object \"%1\"").arg(parts.value(0).first));
    ReportObject obj;
    obj.kind = kinds.value(parts[0].first);
    obj.line = ctx.line;
    QHash<QString, QString> keys;
    for (int i = 1; i < parts.size(); ++i) {
        if (keys.contains(parts[i].first))
            ctx.fail(QStringLiteral("\"%1\" is given twice").arg(parts[i].first));
        keys.insert(parts[i].first, parts[i].second);
    }
    // Removes the key and returns its value. A key written with an empty value counts as present,
    // so text="" passes as required; an optional key that is absent gives an empty text.
    auto take = [&](const char* key, bool required) {
        const QString k = QString::fromLatin1(key);
        if (!keys.contains(k)) {
            if (required)
                ctx.fail(QStringLiteral("\"%1\" is missing").arg(k));
            return QString();
        }
        return keys.take(k);
    };
    auto takeNumber = [&](const char* key) {
        return number(take(key, true), ctx, QString::fromLatin1(key));
    };
    if (obj.kind == ReportObjectKind::Line) {
        const double x1 = takeNumber("x1"), y1 = takeNumber("y1");
        const double x2 = takeNumber("x2"), y2 = takeNumber("y2");
        // The corners are kept as given, so a line drawn to the left or upwards has a negative
        // width or height: from x1=50 to x2=10 the width is -40. The check on w and h therefore
        // belongs to the other branch alone.
        obj.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    } else {
        const double x = takeNumber("x"), y = takeNumber("y");
        const double w = takeNumber("w"), h = takeNumber("h");
        if (w < 0 || h < 0)
            ctx.fail(QStringLiteral("w and h must not be negative"));
        obj.rect = QRectF(x, y, w, h);
    }
    switch (obj.kind) {
    case ReportObjectKind::Text: obj.text = take("text", true); break;
    case ReportObjectKind::Field: obj.text = take("expr", true); break;
    case ReportObjectKind::Picture: obj.text = take("file", true); break;
    case ReportObjectKind::Chart: obj.text = take("name", true); break;
    default: break;
    }
    // The optional keys are looked up first so that an absent one leaves the default of
    // ReportObject, here 0.3 mm. A key that is present but empty still goes through its check and
    // fails.
    if (keys.contains(QStringLiteral("width")))
        obj.penWidth = number(take("width", false), ctx, QStringLiteral("width"));
    if (keys.contains(QStringLiteral("fill"))) {
        obj.fill = QColor(take("fill", false));
        if (!obj.fill.isValid())
            ctx.fail(QStringLiteral("fill is a colour such as #e0e0e0"));
    }
    if (keys.contains(QStringLiteral("font"))) {
        obj.font = parseFont(take("font", false), ctx);
        // Without this flag the object's font is ignored in favour of the page's.
        obj.hasFont = true;
    }
    if (keys.contains(QStringLiteral("align"))) {
        const QString a = take("align", false).toLower();
        if (a == QLatin1String("left"))
            obj.align = Qt::AlignLeft;
        else if (a == QLatin1String("center"))
            obj.align = Qt::AlignHCenter;
        else if (a == QLatin1String("right"))
            obj.align = Qt::AlignRight;
        else
            ctx.fail(QStringLiteral("align is left, center or right"));
    }
    if (obj.kind == ReportObjectKind::Field) {
        // No format leaves the picture empty, which formatReportValue takes as no picture.
        obj.format = take("format", false);
        static const QHash<QString, ReportCalc> calcs = {
            {QStringLiteral("sum"), ReportCalc::Sum}, {QStringLiteral("count"), ReportCalc::Count},
            {QStringLiteral("avg"), ReportCalc::Avg}, {QStringLiteral("min"), ReportCalc::Min},
            {QStringLiteral("max"), ReportCalc::Max}};
        static const QHash<QString, ReportReset> resets = {
            {QStringLiteral("report"), ReportReset::Report},
            {QStringLiteral("group"), ReportReset::Group},
            {QStringLiteral("page"), ReportReset::Page}};
        if (keys.contains(QStringLiteral("calc"))) {
            const QString c = take("calc", false).toLower();
            if (!calcs.contains(c))
                ctx.fail(QStringLiteral("calc is sum, count, avg, min or max"));
            obj.calc = calcs.value(c);
        }
        if (keys.contains(QStringLiteral("reset"))) {
            const QString r = take("reset", false).toLower();
            if (!resets.contains(r))
                ctx.fail(QStringLiteral("reset is report, group or page"));
            obj.reset = resets.value(r);
        }
        if (keys.contains(QStringLiteral("fit"))) {
            if (take("fit", false).toLower() != QLatin1String("grow"))
                ctx.fail(QStringLiteral("fit is grow"));
            obj.grow = true;
        }
    }
    // This has to stay after the last take(). With several keys left over, the one named is
    // arbitrary, as a QHash has no fixed order.
    if (!keys.isEmpty())
        ctx.fail(QStringLiteral("\"%1\" is not a key of this object").arg(keys.keys().first()));
    return obj;
}

// The check is needed because QHash::value() gives the zero enumerator for a missing word, which
// would turn an unknown band into a title.
ReportBandKind bandKind(const QString& word, const Context& ctx) {
    static const QHash<QString, ReportBandKind> kinds = {
        {QStringLiteral("title"), ReportBandKind::Title},
        {QStringLiteral("pageheader"), ReportBandKind::PageHeader},
        {QStringLiteral("groupheader"), ReportBandKind::GroupHeader},
        {QStringLiteral("detail"), ReportBandKind::Detail},
        {QStringLiteral("groupfooter"), ReportBandKind::GroupFooter},
        {QStringLiteral("summary"), ReportBandKind::Summary},
        {QStringLiteral("pagefooter"), ReportBandKind::PageFooter}};
    if (!kinds.contains(word.toLower()))
        ctx.fail(QStringLiteral("unknown band \"%1\"").arg(word));
    return kinds.value(word.toLower());
}

// Puts a finished band in its place in the layout.
void placeBand(ReportLayout& layout, const ReportBand& band, const Context& ctx) {
    // Compares without regard to case, so a footer with group = STATE finds the header with group
    // = state. The pointer leads into layout.groups and holds only until that list changes.
    auto groupOf = [&](const QString& expr) -> ReportGroup* {
        for (ReportGroup& g : layout.groups)
            if (g.expression.compare(expr, Qt::CaseInsensitive) == 0)
                return &g;
        return nullptr;
    };
    switch (band.kind) {
    case ReportBandKind::Title: layout.title = band; break;
    case ReportBandKind::PageHeader: layout.pageHeader = band; break;
    case ReportBandKind::Detail: layout.detail = band; break;
    case ReportBandKind::Summary: layout.summary = band; break;
    case ReportBandKind::PageFooter: layout.pageFooter = band; break;
    case ReportBandKind::GroupHeader: {
        if (band.group.isEmpty())
            ctx.fail(QStringLiteral("a group band needs group = EXPR"));
        if (groupOf(band.group))
            ctx.fail(QStringLiteral("the group \"%1\" has a header already").arg(band.group));
        ReportGroup g;
        g.expression = band.group;
        g.header = band;
        g.hasHeader = true;
        layout.groups.append(g);
        break;
    }
    case ReportBandKind::GroupFooter: {
        if (band.group.isEmpty())
            ctx.fail(QStringLiteral("a group band needs group = EXPR"));
        ReportGroup* g = groupOf(band.group);
        if (!g)
            ctx.fail(QStringLiteral("the footer of group \"%1\" has no header before it")
                         .arg(band.group));
        g->footer = band;
        g->hasFooter = true;
        break;
    }
    }
}

} // namespace

// A file that cannot be opened for whatever reason is reported as not found. The name loses only
// its last suffix, "a.b.qvr" giving "a.b", and the folder is made absolute.
ReportLayout ReportLayoutParser::load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw Error(errc::FileNotFound, QStringLiteral("File '%1' does not exist.").arg(path), path);
    const QFileInfo info(path);
    return parse(QString::fromUtf8(file.readAll()), info.completeBaseName(), info.absolutePath());
}

ReportLayout ReportLayoutParser::loadNamed(const QString& name, const QString& base) {
    QString file = name;
    // Only the part after the last separator of either kind decides on the suffix:
    // "old.reports\cost" gets ".qvr" although its folder has a dot, and "cost.txt" stays as it is.
    const QString last = file.section(QLatin1Char('\\'), -1).section(QLatin1Char('/'), -1);
    if (!last.contains(QLatin1Char('.')))
        file += QStringLiteral(".qvr");
    return load(base.isEmpty() ? fs::resolve(file) : fs::resolve(file, base));
}

ReportLayout ReportLayoutParser::parse(const QString& text, const QString& name,
                                       const QString& folder) {
    ReportLayout layout;
    layout.name = name;
    layout.folder = folder;
    Context ctx{name, 0};
    enum class Section { None, Page, Band } section = Section::None;
    ReportBand band;
    // A separate flag, because 0 is both the default height and a valid one.
    bool bandHasHeight = false;
    int bandLine = 0;
    // Hands the band under construction to the layout; does nothing when the section being left is
    // the page or when no section has begun.
    auto finishBand = [&]() {
        if (section != Section::Band)
            return;
        ctx.line = bandLine; // faults of a whole band are reported at its section line
        if (!bandHasHeight)
            ctx.fail(QStringLiteral("the band above has no height"));
        placeBand(layout, band, ctx);
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        ctx.line = i + 1;
        const QString line = lines[i].trimmed();
        // The marks count only at the start of a line, so a colour such as fill=#e0e0e0 is not cut
        // off as a comment.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                ctx.fail(QStringLiteral("a section line ends with ]"));
            // Must run before the section and the band are changed below, as it reads both to
            // store the band that ends here.
            finishBand();
            const QStringList words =
                line.mid(1, line.size() - 2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() == 1 && words[0].compare(QLatin1String("page"), Qt::CaseInsensitive) == 0) {
                section = Section::Page;
            } else if (words.size() == 2 &&
                       words[0].compare(QLatin1String("band"), Qt::CaseInsensitive) == 0) {
                section = Section::Band;
                // Starts from an empty band, so that no objects, height or group of the previous
                // one carry over.
                band = ReportBand();
                band.kind = bandKind(words[1], ctx);
                bandHasHeight = false;
                bandLine = ctx.line;
            } else {
                ctx.fail(QStringLiteral("unknown section %1").arg(line));
            }
            continue;
        }
        const int eq = int(line.indexOf(QLatin1Char('=')));
        // "height = 10" is a key line; "field x=1 ..." has a blank before its first '='.
        const bool isKey = eq > 0 && !line.left(eq).trimmed().contains(QLatin1Char(' '));
        if (section == Section::None)
            ctx.fail(QStringLiteral("text before the first section"));
        if (section == Section::Page) {
            if (!isKey)
                ctx.fail(QStringLiteral("the page section holds only key = value lines"));
            // The value is everything after the first '='; any further '=' belongs to it.
            pageKey(layout, line.left(eq).trimmed().toLower(), line.mid(eq + 1), ctx);
            continue;
        }
        if (isKey) {
            const QString key = line.left(eq).trimmed().toLower();
            const QString value = line.mid(eq + 1).trimmed();
            if (key == QLatin1String("height")) {
                band.height = number(value, ctx, key);
                if (band.height < 0)
                    ctx.fail(QStringLiteral("height must not be negative"));
                bandHasHeight = true;
            } else if (key == QLatin1String("group") &&
                       (band.kind == ReportBandKind::GroupHeader ||
                        band.kind == ReportBandKind::GroupFooter)) {
                band.group = value;
            } else {
                ctx.fail(QStringLiteral("unknown band key \"%1\"").arg(key));
            }
            continue;
        }
        // Objects stay in the order of the file.
        band.objects.append(parseObject(line, ctx));
    }
    // No section line follows the last band, so without this call it would be lost. A text with no
    // sections passes too and gives the default layout, Letter in portrait with margins of 15 mm.
    finishBand();
    return layout;
}

} // namespace rt
