/*
 * Builds text as WordprocessingML nodes, puts it into a document tree, and takes bookmarks and
 * prompt stretches out. Inserted text takes one path: xmlText filters the characters, textContent
 * splits them into elements, textRun wraps those in a run with copied formatting, and the insert
 * functions choose the place and the properties to copy. New elements come from the XmlTree, so
 * they carry the prefix and namespace of the part they go into. No state is kept between calls.
 */
#include "platform/office/wordtext.h"

namespace rt::office {

namespace {

bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

std::unique_ptr<XmlNode> textElement(const XmlTree& tree, const QString& text) {
    auto t = tree.word(QStringLiteral("t"));
    // Without this attribute a word processor may drop spaces at the ends of the text. It is
    // appended directly because setAttribute would record the element's own namespace for it, not
    // the one of xml.
    t->attributes.append({QStringLiteral("xml:space"),
                          QStringLiteral("http://www.w3.org/XML/1998/namespace"),
                          QStringLiteral("space"), QStringLiteral("preserve")});
    t->append(XmlTree::textNode(text));
    return t;
}

// Elements that may hold runs inside a paragraph.
bool holdsRuns(const XmlNode& n) {
    for (const char* name :
         {"p", "hyperlink", "smartTag", "customXml", "sdtContent", "fldSimple", "ins", "moveTo"})
        if (n.isWord(QLatin1StringView(name))) return true;
    return false;
}

} // namespace

QString xmlText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    // Goes by code points, so a character such as U+1F600, stored as the two units D83D DE00, is
    // tested as one. Tested by unit, both halves would fall in the excluded surrogate range.
    for (char32_t c : text.toUcs4())
        if (allowedInXml(c)) clean += QString::fromUcs4(&c, 1);
    return clean;
}

// "A\tB\r\n" gives w:t "A", w:tab, w:t "B", w:br: the carriage return is dropped and the line feed
// makes the break. Empty text gives no items.
std::vector<std::unique_ptr<XmlNode>> textContent(const XmlTree& tree, const QString& text) {
    std::vector<std::unique_ptr<XmlNode>> items;
    QString stretch;
    const auto flush = [&] {
        // Two breaks in a row, or one at the start, leave no empty w:t between them.
        if (!stretch.isEmpty()) items.push_back(textElement(tree, stretch));
        stretch.clear();
    };
    for (const QChar c : xmlText(text)) {
        if (c == u'\n' || c == u'\t') {
            flush();
            items.push_back(tree.word(c == u'\n' ? QStringLiteral("br") : QStringLiteral("tab")));
        } else if (c != u'\r') {
            stretch += c;
        }
    }
    flush();
    return items;
}

std::unique_ptr<XmlNode> textRun(const XmlTree& tree, const QString& text,
                                 const XmlNode* properties) {
    auto run = tree.word(QStringLiteral("r"));
    // The properties go in before the content, as the format wants them first in a run. They are
    // cloned, so the given node stays with its owner.
    if (properties) run->append(properties->clone());
    for (auto& item : textContent(tree, text))
        run->append(std::move(item));
    return run;
}

XmlNode* paragraphOf(XmlNode* node) {
    // The search starts at the node itself, so a paragraph is its own answer.
    for (XmlNode* n = node; n; n = n->parent)
        if (n->isWord(QLatin1StringView("p"))) return n;
    return nullptr;
}

bool paragraphShowsSomething(XmlNode& paragraph) {
    bool shows = false;
    paragraph.walk([&](XmlNode& n) {
        // White space counts as text, while field code in w:instrText does not.
        if (n.kind == XmlNode::Kind::Text && n.parent && n.parent->isWord(QLatin1StringView("t")) &&
            !n.text.isEmpty())
            shows = true;
        for (const char* name : {"tab", "br", "cr", "drawing", "pict", "object", "sym", "ptab"})
            if (n.isWord(QLatin1StringView(name))) shows = true;
    });
    return shows;
}

QStringList bookmarkNames(XmlNode& body) {
    QStringList names;
    for (XmlNode* start : body.wordElements(QLatin1StringView("bookmarkStart"))) {
        const QString name = start->attribute(QLatin1StringView("name"));
        // Names with a leading underscore are ones Word keeps for itself, such as _GoBack.
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('_'))) names << name;
    }
    return names;
}

bool insertAtBookmark(const XmlTree& tree, XmlNode& body, const QString& bookmark,
                      const QString& text) {
    XmlNode* start = nullptr;
    for (XmlNode* s : body.wordElements(QLatin1StringView("bookmarkStart")))
        if (s->attribute(QLatin1StringView("name")).compare(bookmark, Qt::CaseInsensitive) == 0) {
            start = s;
            break;
        }
    // Nothing has been changed at this point, so false means an untouched tree.
    if (!start) return false;
    if (start->parent && holdsRuns(*start->parent)) {
        XmlNode& parent = *start->parent;
        const std::size_t at = start->indexInParent() + 1;
        // The text takes the formatting of the run that follows the mark, else of the one before.
        const XmlNode* properties = nullptr;
        for (std::size_t i = at; i < parent.children.size() && !properties; ++i)
            if (parent.children[i]->isWord(QLatin1StringView("r")))
                properties = parent.children[i]->child(QLatin1StringView("rPr"));
        // Counts down without going below zero: the test comes before the decrement. With the mark
        // at index 2, i starts at 2 and the body sees 1, then 0; with the mark at index 0 the body
        // is not entered.
        for (std::size_t i = at - 1; i-- > 0 && !properties;)
            if (parent.children[i]->isWord(QLatin1StringView("r")))
                properties = parent.children[i]->child(QLatin1StringView("rPr"));
        parent.insert(at, textRun(tree, text, properties));
        return true;
    }
    // A mark between paragraphs: the text goes at the start of the next paragraph.
    bool passed = false;
    XmlNode* next = nullptr;
    // A walk cannot be stopped early, so passed and next make it keep the first paragraph after
    // the mark. That paragraph may lie deeper, for example in a table cell.
    body.walk([&](XmlNode& n) {
        if (&n == start)
            passed = true;
        else if (passed && !next && n.isWord(QLatin1StringView("p")))
            next = &n;
    });
    if (!next) {
        auto paragraph = tree.word(QStringLiteral("p"));
        next = &start->parent->insert(start->indexInParent() + 1, std::move(paragraph));
    }
    // Paragraph properties have to stay in front of the runs.
    const std::size_t at = next->child(QLatin1StringView("pPr")) ? 1 : 0;
    const XmlNode* properties = nullptr;
    for (const auto& c : next->children)
        if (c->isWord(QLatin1StringView("r")) && (properties = c->child(QLatin1StringView("rPr"))))
            break;
    next->insert(at, textRun(tree, text, properties));
    return true;
}

std::size_t insertInFirstParagraph(const XmlTree& tree, XmlNode& body, std::size_t at,
                                   const QString& text) {
    XmlNode* paragraph = nullptr;
    // Looks at direct children only; a paragraph inside a table is passed over.
    for (const auto& c : body.children)
        if (c->isWord(QLatin1StringView("p"))) {
            paragraph = c.get();
            break;
        }
    if (!paragraph) {
        // The body's section properties stay its last child.
        std::size_t before = body.children.size();
        if (before > 0 && body.children.back()->isWord(QLatin1StringView("sectPr"))) --before;
        paragraph = &body.insert(before, tree.word(QStringLiteral("p")));
    }
    const std::size_t first = paragraph->child(QLatin1StringView("pPr")) ? 1 : 0;
    // With properties and two runs there are three children and first is 1. Then at 1 gives index
    // 2, and at 9 is cut from 10 to 3, so the function returns 2.
    const std::size_t index = std::min(first + at, paragraph->children.size());
    const XmlNode* properties = nullptr;
    for (std::size_t i = index; i < paragraph->children.size() && !properties; ++i)
        if (paragraph->children[i]->isWord(QLatin1StringView("r")))
            properties = paragraph->children[i]->child(QLatin1StringView("rPr"));
    paragraph->insert(index, textRun(tree, text, properties));
    return index - first;
}

void removeBookmarks(XmlNode& body) {
    // Each element's marks go in one pass over its children: a letter of many marks takes no
    // longer than one of few.
    const auto dropMarks = [](XmlNode& n) {
        std::erase_if(n.children, [](const std::unique_ptr<XmlNode>& c) {
            return c->isWord(QLatin1StringView("bookmarkStart")) ||
                   c->isWord(QLatin1StringView("bookmarkEnd"));
        });
    };
    // The walk does not visit the node it starts from, so the body's own children are handled
    // here.
    dropMarks(body);
    // Removing nodes during this walk works because a visit erases only children of the visited
    // node, before the walk goes down into them. The list being iterated one level up is not
    // touched.
    body.walk(dropMarks);
}

int removePromptStretches(XmlNode& body) {
    // The body's text in one string, each character's text node beside it; a paragraph adds a
    // character that belongs to no node and matches no mark.
    QString text;
    std::vector<std::pair<XmlNode*, qsizetype>> where;
    body.walk([&](XmlNode& n) {
        if (n.isWord(QLatin1StringView("p"))) {
            // text and where must grow by the same count, since an index found in one is used in
            // the other.
            text += QChar(u'\n');
            where.push_back({nullptr, 0});
        } else if (n.kind == XmlNode::Kind::Text && n.parent &&
                   n.parent->isWord(QLatin1StringView("t"))) {
            for (qsizetype i = 0; i < n.text.size(); ++i)
                where.push_back({&n, i});
            text += n.text;
        }
    });
    std::vector<bool> gone(std::size_t(text.size()), false);
    int stretches = 0;
    for (qsizetype from = 0;;) {
        const qsizetype open = text.indexOf(QLatin1String("{<"), from);
        if (open < 0) break;
        // The first closing mark ends the stretch, with no nesting: "{<a{<b>}c>}" loses "{<a{<b>}"
        // and keeps "c>}". An opening mark with no closing one ends the search and its text stays.
        const qsizetype close = text.indexOf(QLatin1String(">}"), open + 2);
        if (close < 0) break;
        for (qsizetype i = open; i < close + 2; ++i)
            if (where[std::size_t(i)].first) gone[std::size_t(i)] = true;
        ++stretches;
        from = close + 2;
    }
    if (!stretches) return 0;
    // Each text node keeps the characters no stretch covers.
    XmlNode* node = nullptr;
    QString kept;
    // Writes a node's text back only when its last character has been read. The offsets in where
    // refer to the old text, so an earlier write would shift them. A node that is wholly covered
    // stays in the tree with empty text.
    const auto store = [&] {
        if (node) node->text = kept;
    };
    for (std::size_t i = 0; i < where.size(); ++i) {
        XmlNode* n = where[i].first;
        if (!n) continue;
        if (n != node) {
            store();
            node = n;
            kept.clear();
        }
        if (!gone[i]) kept += n->text.at(where[i].second);
    }
    // The loop stores a node when the next one begins, so the last one is still due.
    store();
    return stretches;
}

} // namespace rt::office
