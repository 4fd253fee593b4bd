/*
 * Finds the fields in a document tree and swaps merge fields for text, in two passes. The first
 * pass lists the fields, numbers the run content and asks the caller for values while the tree is
 * still untouched. The second detaches the old nodes and puts the new text in. The order matters
 * because fields and run items are held as raw pointers into the tree, and a node detached here is
 * destroyed at once.
 */
#include "platform/office/wordfields.h"

#include "platform/office/wordtext.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace rt::office {

QList<Field> fieldsOf(XmlNode& body) {
    QList<Field> fields;
    // Indexes rather than pointers, since appending to the list may move its storage. inCode grows
    // and shrinks in step with it, holding true for an open field until its separate mark.
    QList<qsizetype> open; // fields begun and not ended, innermost last
    QList<bool> inCode;
    body.walk([&](XmlNode& n) {
        if (n.isWord(QLatin1StringView("fldSimple"))) {
            fields.append(Field{n.attribute(QLatin1StringView("instr")), &n, nullptr, nullptr});
        } else if (n.isWord(QLatin1StringView("fldChar"))) {
            const QString type = n.attribute(QLatin1StringView("fldCharType"));
            if (type == QLatin1String("begin")) {
                open.append(fields.size());
                inCode.append(true);
                fields.append(Field{QString(), nullptr, &n, nullptr});
            } else if (type == QLatin1String("separate") && !open.isEmpty()) {
                inCode.last() = false;
            } else if (type == QLatin1String("end") && !open.isEmpty()) {
                fields[open.takeLast()].end = &n;
                inCode.removeLast();
            }
        } else if (n.kind == XmlNode::Kind::Text && n.parent &&
                   n.parent->isWord(QLatin1StringView("instrText")) && !open.isEmpty() &&
                   inCode.last()) {
            // Code text goes to the innermost open field, and only before that field's separate
            // mark. Once an inner field ends, further pieces go to the field around it again.
            fields[open.last()].code += n.text;
        }
    });
    return fields;
}

// For MERGEFIELD "First Name" \* MERGEFORMAT the tail starts with a quote, so the name is First
// Name and the switch is dropped. Unquoted, the name ends at the first white space.
QString mergeFieldName(const QString& code) {
    const QString text = code.trimmed();
    static const QLatin1String keyword("MERGEFIELD");
    if (!text.startsWith(keyword, Qt::CaseInsensitive)) return QString();
    const QString rest = text.mid(keyword.size());
    // White space must follow the keyword, so a longer word such as MERGEFIELDS is not taken for
    // it.
    if (!rest.isEmpty() && !rest.front().isSpace()) return QString();
    const QString tail = rest.trimmed();
    if (tail.startsWith(QLatin1Char('"'))) {
        const qsizetype close = tail.indexOf(QLatin1Char('"'), 1);
        // A quote that is never closed gives the whole rest as the name.
        return close < 0 ? tail.mid(1) : tail.mid(1, close - 1);
    }
    const qsizetype space = tail.indexOf(QRegularExpression(QStringLiteral("\\s")));
    return space < 0 ? tail : tail.left(space);
}

namespace {

// The run content between two marks of a complex field, in document order: every child of a
// run except its properties.
QList<XmlNode*> runItems(XmlNode& body) {
    QList<XmlNode*> items;
    body.walk([&](XmlNode& n) {
        if (n.parent && n.parent->isWord(QLatin1StringView("r")) &&
            !n.isWord(QLatin1StringView("rPr")) && n.kind == XmlNode::Kind::Element)
            items.append(&n);
    });
    return items;
}

bool runIsEmpty(const XmlNode& run) {
    for (const auto& c : run.children)
        if (c->kind == XmlNode::Kind::Element && !c->isWord(QLatin1StringView("rPr"))) return false;
    return true;
}

} // namespace

QList<XmlNode*>
replaceMergeFields(const XmlTree& tree, XmlNode& body,
                   const std::function<std::optional<QString>(const Field&)>& valueOf) {
    const QList<Field> fields = fieldsOf(body);
    const QList<XmlNode*> items = runItems(body);
    // Numbers from the untouched tree. They stay usable in the second pass because items itself is
    // not changed when nodes are detached.
    QHash<const XmlNode*, qsizetype> position;
    for (qsizetype i = 0; i < items.size(); ++i)
        position.insert(items[i], i);
    // Where each paragraph stands: whether it had a merge field, and whether any gave text.
    QHash<XmlNode*, bool> paragraphGaveText;

    struct Replacement {
        const Field* field;
        QString text;
    };
    QList<Replacement> replacements;
    qsizetype coveredUpTo = -1; // the last run item of the field last replaced
    QSet<const XmlNode*> goneSimple;
    for (const Field& f : fields) {
        // A field inside one that is replaced goes with it.
        const XmlNode* mark = f.simple ? f.simple : f.begin;
        bool inside = false;
        for (const XmlNode* n = mark->parent; n && !inside; n = n->parent)
            inside = goneSimple.contains(n);
        // coveredUpTo moves only when a field is replaced, so a merge field within an IF field
        // that stays is still considered.
        if (!f.simple && position.value(f.begin, -1) <= coveredUpTo) inside = true;
        if (inside) continue;
        // A complex field counts only with both marks in runs, where a word processor puts them.
        if (!f.simple && (!f.end || !position.contains(f.begin) || !position.contains(f.end)))
            continue;
        if (mergeFieldName(f.code).isEmpty()) continue;
        const std::optional<QString> value = valueOf(f);
        // No value leaves the field and does not count for its paragraph; an empty string is a
        // value and removes the field.
        if (!value) continue;
        replacements.append({&f, *value});
        if (f.simple)
            goneSimple.insert(f.simple);
        else
            coveredUpTo = position.value(f.end);
        XmlNode* paragraph = paragraphOf(const_cast<XmlNode*>(mark));
        if (paragraph)
            paragraphGaveText[paragraph] = paragraphGaveText.value(paragraph) || !value->isEmpty();
    }
    for (const Replacement& r : replacements) {
        const Field& f = *r.field;
        if (f.simple) {
            const XmlNode* properties = nullptr;
            for (XmlNode* run : f.simple->wordElements(QLatin1StringView("r")))
                if ((properties = run->child(QLatin1StringView("rPr")))) break;
            // Built before the detach below, which destroys the field and with it the properties
            // that are copied here.
            std::unique_ptr<XmlNode> run = textRun(tree, r.text, properties);
            XmlNode* parent = f.simple->parent;
            const std::size_t at = f.simple->indexInParent();
            f.simple->detach();
            parent->insert(at, std::move(run));
            continue;
        }
        const qsizetype from = position.value(f.begin);
        const qsizetype to = position.value(f.end);
        QSet<XmlNode*> runs;
        XmlNode* beginRun = f.begin->parent;
        // Taken before the loop destroys the begin mark. It stays right afterwards, as the items
        // before the mark in this run are not in the range.
        const std::size_t at = f.begin->indexInParent();
        for (qsizetype i = from; i <= to; ++i) {
            runs.insert(items[i]->parent);
            items[i]->detach();
        }
        std::size_t k = at;
        for (auto& item : textContent(tree, r.text))
            beginRun->insert(k++, std::move(item));
        // With begin, code, separate, result and end in five runs, the value "Smith" leaves the
        // first run holding the text and takes out the other four. An empty value takes out the
        // first as well, if nothing else is in it.
        for (XmlNode* run : runs)
            if (run->parent && runIsEmpty(*run)) run->detach();
    }
    // The hash has no document order, so neither has this list.
    QList<XmlNode*> emptyParagraphs;
    for (auto it = paragraphGaveText.cbegin(); it != paragraphGaveText.cend(); ++it)
        if (!it.value()) emptyParagraphs.append(it.key());
    return emptyParagraphs;
}

} // namespace rt::office
