/*
 * Builds one merged tree from a letter and a range of records. The letter is cloned, its closing
 * section properties are set aside, and the remaining body becomes a master that is copied for
 * each record. Each copy has its fields filled, its empty lines and repeated bookmarks dealt with
 * and a page break added, before its nodes move into the merged body.
 */
#include "platform/office/docxmerge.h"

#include "platform/office/wordfields.h"
#include "platform/office/wordtext.h"

namespace rt::office {

namespace {

XmlNode* bodyOf(XmlNode& document) {
    XmlNode* body = document.child(QLatin1StringView("body"));
    if (!body)
        throw Error(errc::DocumentServer,
                    QStringLiteral("The document is damaged: it has no body."));
    return body;
}

// The field's index in the header, by the rules above; -1 when the header does not name it.
qsizetype headerIndex(const MergeData& data, const QString& code) {
    // For the code " MERGEFIELD cname \* Upper " the header is searched for "cname", then for
    // "cname \* Upper", and last through data.indexOf() with "cname" again.
    const QString name = mergeFieldName(code);
    qsizetype i = data.names.indexOf(name);
    if (i >= 0) return i;
    QString whole = code;
    whole.remove(QStringLiteral("MERGEFIELD"), Qt::CaseInsensitive);
    i = data.names.indexOf(whole.trimmed());
    return i >= 0 ? i : data.indexOf(name);
}

void appendPageBreak(const XmlTree& tree, XmlNode& container) {
    auto run = tree.word(QStringLiteral("r"));
    auto br = tree.word(QStringLiteral("br"));
    const qsizetype colon = br->qualifiedName.indexOf(QLatin1Char(':'));
    // The attribute takes the element's own prefix: "w:br" gives "w:type", and a name without a
    // colon gives plain "type".
    br->setAttribute(br->qualifiedName.left(colon + 1) + QStringLiteral("type"),
                     QStringLiteral("page"));
    run->append(std::move(br));
    // The break joins a closing paragraph where there is one, which avoids an extra empty line.
    // After a table, or in an empty body, it needs a paragraph of its own.
    XmlNode* last = container.children.empty() ? nullptr : container.children.back().get();
    if (last && last->isWord(QLatin1StringView("p"))) {
        last->append(std::move(run));
        return;
    }
    auto paragraph = tree.word(QStringLiteral("p"));
    paragraph->append(std::move(run));
    container.append(std::move(paragraph));
}

} // namespace

MergedBody mergeRecords(const XmlTree& letter, const MergeData& data, const MergeRequest& request) {
    MergedBody merged;
    merged.tree.standalone = letter.standalone;
    merged.tree.root = letter.root->clone();
    XmlNode* body = bodyOf(*merged.tree.root);
    // The body's own section properties end the merged body, after every copy.
    std::unique_ptr<XmlNode> section;
    // Detached before the master is cloned; otherwise each copy would carry its own section
    // properties into the middle of the body.
    if (!body->children.empty() && body->children.back()->isWord(QLatin1StringView("sectPr")))
        section = body->children.back()->detach();
    const std::unique_ptr<XmlNode> master = body->clone();
    body->children.clear();

    const int first = std::max(1, request.firstRecord);
    // With 3 records, a request for 2 to 10 merges 2 and 3. A request for 5 to 10 gives last = 3,
    // so the loop does not run and the result has no records.
    const int last = int(std::min<qsizetype>(request.lastRecord, data.records.size()));
    for (int record = first; record <= last; ++record) {
        std::unique_ptr<XmlNode> copy = master->clone();
        const QList<XmlNode*> empty =
            replaceMergeFields(merged.tree, *copy, [&](const Field& f) -> std::optional<QString> {
                const qsizetype i = headerIndex(data, f.code);
                if (i < 0) {
                    const QString name = mergeFieldName(f.code);
                    if (!merged.unknownFields.contains(name)) merged.unknownFields << name;
                    return QString();
                }
                return data.value(record, i);
            });
        // Done before the page break goes in, so the break cannot be lost with a paragraph taken
        // out here.
        if (!request.keepBlankLines)
            for (XmlNode* paragraph : empty)
                if (paragraph->parent && !paragraphShowsSomething(*paragraph)) paragraph->detach();
        // Bookmark names must be unique within a document, so the later copies give theirs up.
        if (record > first) removeBookmarks(*copy);
        if (record < last) appendPageBreak(merged.tree, *copy);
        for (auto& child : copy->children)
            body->append(std::move(child));
        ++merged.records;
    }
    if (section) body->append(std::move(section));
    return merged;
}

} // namespace rt::office
